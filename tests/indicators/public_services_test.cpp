#include <gtest/gtest.h>

#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using kab::Coefficients;

Block run(void (*routine)(Blocks&, int, int), const Block& a, const Block& b, int zones, int arts, int columns) {
  Blocks m{a, b, Block(zones * columns, 0.0f), {}};
  routine(m, zones, arts);
  return m[2];
}

using Conditioned = void (*)(Blocks&, int, int, const Coefficients&);

Block run(Conditioned routine, const Block& a, const Block& b, int zones, int arts, int columns, float tLim) {
  Coefficients coef;
  coef.tLim = tLim;
  Blocks m{a, b, Block(zones * columns, 0.0f), {}};
  routine(m, zones, arts, coef);
  return m[2];
}

TEST(PublicServices, SpendingSharedByFlows) {
  EXPECT_TRUE(sameFloats({20, 10}, run(kab::SpesaTotArt, {1, 3, 1, 1}, {10, 20}, 2, 1, 1)));
  // Two articulations: D pools both (D = (4, 8, 0)); service zone 2 has no
  // users and its 1000 goes to nobody.
  const Block flows{1, 2, 0, 1, 2, 0,  // from 0: v0, v1
                    2, 4, 0, 0, 0, 0,  // from 1
                    0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(sameFloats({2 + 4, 2 + 4, 4 + 8, 0, 0, 0}, run(kab::SpesaTotArt, flows, {8, 16, 1000}, 3, 2, 2)));
}

TEST(PublicServices, SpendingMatchesStraightforwardSum) {
  // Seven zones: the destinations and rows run four at a time and a few
  // after. Destination 1's flows cancel to a zero total beside nonzero
  // flows (the sentinel), destination 2 receives nothing (0 / 0).
  const int Z = 7, N = 2;
  MixedValues value(5);
  Block a(Z * N * Z), b(Z);
  for (float& x : a) x = value();
  for (float& x : b) x = value();
  for (int r = 0; r < Z * N; ++r) a[r * Z + 1] = a[r * Z + 2] = 0;
  a[0 * Z + 1] = 3, a[5 * Z + 1] = -3;
  Block expected(Z * N);
  for (int r = 0; r < Z * N; ++r) {
    float s = 0;
    for (int j = 0; j < Z; ++j) {
      float D = 0;
      for (int h = 0; h < Z * N; ++h) D = D + a[h * Z + j];
      s = float(s + double(kab::safeDiv(a[r * Z + j], D)) * b[j]);
    }
    expected[r] = s;
  }
  EXPECT_TRUE(sameFloats(expected, run(kab::SpesaTotArt, a, b, Z, N, N)));
}

TEST(PublicServices, SupplyUseAndUnitCost) {
  const Block flows{1, 2, 0, 3};  // two zones, one articulation
  EXPECT_TRUE(sameFloats({0.5f, 1.0e8f}, run(kab::UtOffEsist, flows, {2, 0}, 2, 1, 1)));
  EXPECT_TRUE(sameFloats({6, 0.2f}, run(kab::CostoUnitFruitEff, {6, 1}, flows, 2, 1, 1)));
  EXPECT_TRUE(sameFloats({0, 1.0e8f}, run(kab::CostoUnitFruitEff, {0, 7}, Block(4, 0.0f), 2, 1, 1)));
}

TEST(PublicServices, ConditionedShares) {
  // Two zones, two articulations; zone 1 sends nothing in articulation 1.
  const Block flows{1, 3, 2, 2,      // from 0: v0 (1, 3), v1 (2, 2)
                    4, 4, 0, 0};     // from 1: v0 (4, 4), v1 none
  const Block times{5,  10, 10, 20,  // a time of 10 is within tLim = 10
                    15, 5,  5,  5};
  struct Case {
    const char* name;
    Conditioned routine;
    int columns;
    float tLim;
    Block expected;
  };
  const Case cases[] = {
      {"satisfaction total", kab::AutoSoddisfTot, 1, 10, {6.0f / 8, 0.5f}},
      {"satisfaction art.", kab::AutoSoddisfArt, 2, 10, {1, 0.5f, 0.5f, 0}},
      {"containment total", kab::AutoContTotForn, 1, 10, {3.0f / 7, 7.0f / 9}},
      {"containment art.", kab::AutoContArtForn, 2, 10, {0.2f, 1, 1, 0}},
      {"tLim 0", kab::AutoSoddisfTot, 1, 0, {0, 0}},
      {"tLim 0 art.", kab::AutoContArtForn, 2, 0, {0, 0, 0, 0}},
      {"tLim above all", kab::AutoSoddisfArt, 2, 20, {1, 1, 1, 0}},
      {"tLim above all", kab::AutoContTotForn, 1, 20, {1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(sameFloats(c.expected, run(c.routine, flows, times, 2, 2, c.columns, c.tLim))) << c.name;
}

}  // namespace
