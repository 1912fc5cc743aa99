#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using Routine = void (*)(Blocks&, int, int);

Block run(Routine routine, const Block& a, const Block& b, int zones, int arts, int columns) {
  Blocks m{a, b, Block(zones * columns, 0.0f), {}};
  routine(m, zones, arts);
  return m[2];
}

// Three zones, two articulations; nobody uses zone 2 and zone 2 sends nobody.
const Block kFlows{1, 1, 0, 0, 2, 0,   // from 0: v0, v1
                   1, 0, 0, 2, 2, 0,   // from 1
                   0, 0, 0, 0, 0, 0};  // from 2

TEST(PrivateServices, PotentialSupplyShares) {
  // Inflows D = (4, 5, 0): zone 0 gets 1/4 of 8 and 3/5 of 10, zone 1 the
  // rest; the 1000 of the unused zone goes to nobody.
  EXPECT_TRUE(sameFloats({8, 10, 0}, run(kab::PotenzFruizTot, kFlows, {8, 10, 1000}, 3, 2, 1)));
  EXPECT_TRUE(sameFloats({20, 10}, run(kab::PotenzFruizTot, {1, 3, 1, 1}, {10, 20}, 2, 1, 1)));
}

TEST(PrivateServices, PotentialSupplyMatchesStraightforwardSum) {
  // Seven zones, so that zones and destinations run four at a time and a few
  // after; destination 1's inflows cancel to zero beside nonzero flows (the
  // sentinel), destination 2 receives nothing. One articulation and two.
  for (const int N : {1, 2}) {
    const int Z = 7;
    MixedValues value(9);
    Block a(Z * N * Z), b(Z);
    for (float& x : a) x = value();
    for (float& x : b) x = value();
    for (int r = 0; r < Z * N; ++r) a[r * Z + 1] = a[r * Z + 2] = 0;
    a[0 * Z + 1] = 3, a[(Z * N - 1) * Z + 1] = -3;
    Block expected(Z);
    for (int i = 0; i < Z; ++i) {
      float s = 0;
      for (int j = 0; j < Z; ++j) {
        float O = 0, D = 0;
        for (int v = 0; v < N; ++v) {
          O = O + a[(i * N + v) * Z + j];
          for (int h = 0; h < Z; ++h) D = D + a[(h * N + v) * Z + j];
        }
        s = float(s + double(kab::safeDiv(O, D)) * b[j]);
      }
      expected[i] = s;
    }
    EXPECT_TRUE(sameFloats(expected, run(kab::PotenzFruizTot, a, b, Z, N, 1))) << N << " articulations";
  }
}

TEST(PrivateServices, RatesByResidenceAndByService) {
  // residents per zone and category; zone 1 has no residents of category 1.
  const Block residents{2, 4, 3, 0, 0, 0};
  struct Case {
    const char* name;
    Routine routine;
    Block b;
    int columns;
    Block expected;
  };
  const Case cases[] = {
      {"TassoFruiz1", kab::TassoFruiz1, residents, 2, {1, 0.5f, 0.33333334f, 1.0e8f, 0, 0}},
      {"TassoFruiz2", kab::TassoFruiz2, residents, 1, {4.0f / 6, 5.0f / 3, 0}},
      // supply per service zone and category
      {"TassoUtilizzo1", kab::TassoUtilizzo1, {4, 0, 1, 5, 0, 1}, 2, {0.5f, 1.0e8f, 1, 0.8f, 0, 0}},
      {"TassoUtilizzo2", kab::TassoUtilizzo2, {4, 0, 1, 5, 0, 1}, 1, {1, 5.0f / 6, 0}},
      // prices per residence zone and category: 1×(1·1 + 1·3) + 2×(0 + 2·4)
      {"RicavoTot", kab::RicavoTot, {1, 2, 3, 4, 5, 6}, 1, {4 + 8, 1 + 2 * 2 + 2 * 4, 0}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(sameFloats(c.expected, run(c.routine, kFlows, c.b, 3, 2, c.columns))) << c.name;
}

TEST(PrivateServices, DistributiveIndices) {
  EXPECT_TRUE(sameFloats({2}, run(kab::EfficienzaDistr, {6}, {1, 2}, 1, 2, 1)));
  EXPECT_TRUE(sameFloats({6, 3}, run(kab::EfficaciaDistr, {6}, {1, 2}, 1, 2, 2)));
  EXPECT_TRUE(sameFloats({1.0e8f, 0}, run(kab::EfficienzaDistr, {6, 0}, {0, 0, 0, 0}, 2, 2, 1)));
}

TEST(PrivateServices, ExpectedRevenue) {
  EXPECT_TRUE(sameFloats({3, 9}, run(kab::RicavoAtt, {1, 3}, {2, 4}, 2, 1, 1)));
  // Each term is divided by Z before it is added: with M = 0.3000000119 the
  // row (1, 16) gives 1.7f; dividing the sum once would give 1.7000002f.
  const Block a{1, 16, 0, 0, 2, 2};
  EXPECT_EQ(run(kab::RicavoAtt, a, Block(6, 0.1f), 3, 2, 1)[0], 1.7f);
}

Block surpServ(const Block& a, const Block& b, const Block& c, int zones, int arts) {
  Blocks m{a, b, c, Block(zones, 0.0f)};
  kab::SurpServ(m, zones, arts);
  return m[3];
}

TEST(PrivateServices, ServicesSurplus) {
  EXPECT_TRUE(sameFloats({10, -20}, surpServ({1, 2, 3, 4}, {10, 20}, {1, 2}, 2, 1)));
  // A service zone with C = 0 adds 1.0e8 per priced flow to Q (here twice),
  // and its own result keeps its priced inflows.
  const float Q = float(float(70 + 1.0e8) + 1.0e8);
  EXPECT_TRUE(sameFloats({float(70 - double(Q) / 2), 100}, surpServ({1, 2, 3, 4}, {10, 20}, {1, 0}, 2, 1)));
}

// Q is one accumulator over service zones, residence zones and articulations;
// it is gathered a few service zones at a time and must round exactly like
// the sum written out in its order.
TEST(PrivateServices, ServicesSurplusMatchesStraightforwardSum) {
  const int Z = 37, N = 3;
  MixedValues value(21);
  Block a(Z * N * Z), b(Z * N), c(Z);
  for (float& x : a) x = value();
  for (float& x : b) x = value();
  for (float& x : c) x = value();
  c[5] = 0;
  float Q = 0;
  for (int k = 0; k < Z; ++k)
    for (int i = 0; i < Z; ++i)
      for (int v = 0; v < N; ++v)
        Q = float(Q + double(kab::safeDiv(float(double(a[(i * N + v) * Z + k]) * b[i * N + v]), c[k])));
  Block expected(Z);
  for (int j = 0; j < Z; ++j) {
    float V = 0;
    for (int v = 0; v < N; ++v)
      for (int i = 0; i < Z; ++i) V = float(V + double(a[(i * N + v) * Z + j]) * b[i * N + v]);
    expected[j] = float(V - double(Q) * c[j] / Z);
  }
  EXPECT_TRUE(sameFloats(expected, surpServ(a, b, c, Z, N)));
}

}  // namespace
