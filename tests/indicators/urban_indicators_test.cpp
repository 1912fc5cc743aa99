#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using kab::Coefficients;

Coefficients coefficients(float alfabeta, std::initializer_list<float> mu) {
  Coefficients coef;
  coef.alfabeta = alfabeta;
  int v = 0;
  for (float m : mu) coef.mu[v++] = m;
  return coef;
}

Block surpAtt(const Block& a, const Block& b, int zones, int arts, const Coefficients& coef) {
  Blocks m{a, b, Block(zones, 0.0f), {}};
  kab::SurpAtt(m, zones, arts, coef);
  return m[2];
}

TEST(Surplus, ExpectedSurplusExamples) {
  // Three zones, two articulations of costs.
  const Block costs{1, 2, 3, 10, 20, 30,  //
                    4, 5, 6, 40, 50, 60,  //
                    7, 8, 9, 70, 80, 90};
  const Block positive{1, 2, 3};
  EXPECT_TRUE(sameFloats({0, 0, 0}, surpAtt(positive, costs, 3, 2, coefficients(0, {}))));
  // alfabeta 0: minus the mu-weighted costs, 1 × c0 + 0.5 × c1 summed over j.
  EXPECT_TRUE(sameFloats({-36, -90, -144}, surpAtt(positive, costs, 3, 2, coefficients(0, {1, 0.5f}))));
  // a negative quantity leaves its whole term out, cost included
  const float twoLn4 = float(2 * std::log(4.0));
  EXPECT_EQ(twoLn4, 2.7725887f);
  EXPECT_TRUE(sameFloats({twoLn4, twoLn4, twoLn4}, surpAtt({1, 4, -3}, costs, 3, 2, coefficients(2, {}))));
  EXPECT_TRUE(sameFloats({-3, -9, -15}, surpAtt({1, 4, -3}, costs, 3, 2, coefficients(0, {1}))));
}

// Seven zones of one articulation, so that zones and destinations run four
// at a time and a few after, with quantities left out among them.
TEST(Surplus, ExpectedSurplusMatchesStraightforwardSum) {
  const int Z = 7;
  MixedValues value(3);
  Block a(Z), b(Z * Z);
  for (float& x : a) x = value();
  for (float& x : b) x = value();
  a[1] = -a[1], a[4] = 0;
  const Coefficients coef = coefficients(0.7f, {0.3f});
  Block expected(Z);
  for (int i = 0; i < Z; ++i) {
    float s = 0;
    for (int j = 0; j < Z; ++j) {
      const float G = float(0.0f + double(coef.mu[0]) * b[i * Z + j]);
      if (a[j] > 0) s = float(s + (double(coef.alfabeta) * std::log(double(a[j])) - G));
    }
    expected[i] = s;
  }
  EXPECT_TRUE(sameFloats(expected, surpAtt(a, b, Z, 1, coef)));
}

// A quantity of exactly 0 has no logarithm: its whole term is left out, like
// a negative one.
TEST(Surplus, ZeroQuantityLeavesItsTermOut) {
  const Block costs{1, 2, 3, 4};  // two zones, one articulation
  const Coefficients coef = coefficients(1, {1});
  EXPECT_TRUE(sameFloats({-1, -3}, surpAtt({1, 0}, costs, 2, 1, coef)));
  EXPECT_TRUE(sameFloats({-1, -3}, surpAtt({1, -0.0f}, costs, 2, 1, coef)));

  Blocks perCapita{Block{1, 0}, costs, Block{1, 1}, Block(2, 0.0f)};
  kab::SurpPro(perCapita, 2, 1, coef);
  EXPECT_TRUE(sameFloats({-1, -3}, perCapita[3]));

  Blocks total{Block{1, 0}, costs, Block{1, 1, 1, 1}, Block(2, 0.0f)};
  kab::SurpTot(total, 2, 1, coef);
  EXPECT_TRUE(sameFloats({-1, -3}, total[3]));
}

TEST(Surplus, PerCapitaDividesBySafeDiv) {
  // Two zones, two columns of A; B one articulation; C = (2, 0).
  const Block a{1, 4, 1, 4}, b{1, 2, 3, 4}, c{2, 0};
  Blocks m{a, b, c, Block(4, 0.0f)};
  kab::SurpPro(m, 2, 2, coefficients(0, {}));
  EXPECT_TRUE(sameFloats({-1.5f, -1.5f, 1.0e8f, 1.0e8f}, m[3]));
  Blocks zero{a, Block(4, 0.0f), c, Block(4, 0.0f)};
  kab::SurpPro(zero, 2, 2, coefficients(0, {}));
  EXPECT_TRUE(sameFloats({0, 0, 0, 0}, zero[3]));  // zero surplus over zero population
  Blocks logs{Block{1, 4, 1, 4}, Block(4, 0.0f), Block{1, 1}, Block(4, 0.0f)};
  kab::SurpPro(logs, 2, 2, coefficients(2, {}));
  const float twoLn4 = float(2 * std::log(4.0)), fourLn4 = float(double(twoLn4) + 2 * std::log(4.0));
  EXPECT_TRUE(sameFloats({0, fourLn4, 0, fourLn4}, logs[3]));
}

// Zones in groups and one short, the destinations in blocks of eight and a
// few left, one to ten articulations, quantities left out.
TEST(Surplus, PerCapitaMatchesStraightforwardSum) {
  for (const auto& [Z, N] : {std::pair{5, 3}, {37, 1}, {37, 2}, {37, 6}, {37, 10}, {70, 5}}) {
    SCOPED_TRACE(std::to_string(Z) + " zones, " + std::to_string(N) + " articulations");
    MixedValues value(4);
    Block a(Z * N), b(Z * Z), c(Z);
    for (float& x : a) x = value();
    for (float& x : b) x = value();
    for (float& x : c) x = value();
    a[1] = -a[1], a[N] = 0, c[3] = 0;
    const Coefficients coef = coefficients(0.7f, {});
    Block expected(Z * N);
    for (int i = 0; i < Z; ++i)
      for (int v = 0; v < N; ++v) {
        float s = 0;
        for (int j = 0; j < Z; ++j)
          if (a[j * N + v] > 0) s = float(s + (double(coef.alfabeta) * std::log(double(a[j * N + v])) - b[i * Z + j]));
        expected[i * N + v] = kab::safeDiv(s, c[i]);
      }
    Blocks m{a, b, c, Block(Z * N, 0.0f)};
    kab::SurpPro(m, Z, N, coef);
    EXPECT_TRUE(sameFloats(expected, m[3]));
  }
}

TEST(Surplus, TotalWeighsEachArticulation) {
  const Block a{1, 4, -3};
  const Block costs{1, 2, 3, 10, 20, 30, 4, 5, 6, 40, 50, 60, 7, 8, 9, 70, 80, 90};
  const Coefficients coef = coefficients(2, {0.25f, 1});
  // C equal to 1 everywhere: each articulation equals the expected surplus.
  Blocks ones{a, costs, Block(18, 1.0f), Block(6, 0.0f)};
  kab::SurpTot(ones, 3, 2, coef);
  const Block expected = surpAtt(a, costs, 3, 2, coef);
  EXPECT_TRUE(sameFloats({expected[0], expected[0], expected[1], expected[1], expected[2], expected[2]}, ones[3]));
  // articulation 1 of C weighs only destination 1
  Block c(18, 1.0f);
  for (int i = 0; i < 3; ++i) c[(i * 2 + 1) * 3 + 0] = 0, c[(i * 2 + 1) * 3 + 2] = 0;
  Blocks weighted{a, costs, c, Block(6, 0.0f)};
  kab::SurpTot(weighted, 3, 2, coef);
  const float row0 = float(2 * std::log(4.0) - float(0.25 * 2 + 20));
  EXPECT_EQ(weighted[3][1], row0);
}

TEST(Revenue, IndicesOverInflows) {
  // Two zones, two articulations of flows B = origin 0: (1, 2 / 3, 0),
  // origin 1: (5, 0 / 4, 0). Destination 1 receives 2 in articulation 0 only.
  const Block quantities{6, 7, 0, 0}, flows{1, 2, 3, 0, 5, 0, 4, 0};
  Blocks tot{quantities, flows, Block(2, 0.0f), {}};
  kab::RicavoPotTot(tot, 2, 2);
  EXPECT_TRUE(sameFloats({1, 0}, tot[2]));  // 13 / 13, 0 / 2
  Blocks art{Block{6, 7, 3, 5}, flows, Block(4, 0.0f), {}};
  kab::RicavoPotArt(art, 2, 2);
  EXPECT_TRUE(sameFloats({1, 1, 1.5f, 1.0e8f}, art[2]));  // 6/6, 7/7, 3/2, 5/0
  Blocks unit{flows, Block{13, 0}, Block(2, 0.0f), {}};
  kab::RicavoUnit(unit, 2, 2);
  EXPECT_TRUE(sameFloats({1, 1.0e8f}, unit[2]));
}

}  // namespace
