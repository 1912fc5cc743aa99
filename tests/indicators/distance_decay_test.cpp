/*
 * Checks six distance decay routines against formulas written out in the tests. Dist1 and Dist4
 * keep one result per articulation, while the others combine the articulations into one value per
 * origin-destination pair. Comparisons are mostly exact, so the expected values repeat the order
 * of double arithmetic and narrowing to float. Later tests cover zero coefficients, block layout,
 * infinite or undefined results, and a matrix large enough to be split among threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "indicators/indicators.h"

using kab::Block;
using kab::Blocks;
using kab::Coefficients;

namespace {

using Routine = void (*)(Blocks&, int, int, const Coefficients&);

// Fills only the front of each array; entries not listed keep their default. The lists must not be
// longer than the arrays.
Coefficients coefficients(std::initializer_list<float> beta, std::initializer_list<float> mu) {
  Coefficients c;
  std::copy(beta.begin(), beta.end(), c.beta);
  std::copy(mu.begin(), mu.end(), c.mu);
  return c;
}

// One origin-destination pair (one zone) with one distance per articulation.
float onePair(Routine routine, const Block& distances, const Coefficients& c, bool articulated = false) {
  const int n = static_cast<int>(distances.size());
  // An articulated routine writes n cells even for one zone, so the result block must have room
  // for them. Only the first cell is returned.
  Blocks m{distances, Block(articulated ? n : 1)};
  routine(m, 1, n, c);
  return m[1][0];
}

}  // namespace

TEST(DistanceDecay, FormulasOnOnePair) {
  const Coefficients c12 = coefficients({0.1f, 0.2f}, {0.5f, 0.5f});
  const Coefficients ones = coefficients({1, 1}, {1, 2});
  // The exponent is formed in double from the float beta: exp(-1.0000000149).
  const float e1 = static_cast<float>(std::exp(-double(0.1f) * 10));
  struct Case {
    const char* name;
    Routine routine;
    Block distances;
    Coefficients coef;
    float expected;
  };
  // Dist2 takes one exponential of the weighted sum, -0.5 - 0.5 = -1, whereas Dist3 sums weighted
  // exponentials. Dist5 gives 1/2 + 1/(2 * 4) = 0.625, and Dist6 gives 1/2 + 2 * 1/4 = 1.
  const Case cases[] = {
      {"Dist1", kab::Dist1, {10}, c12, e1},
      {"Dist2",
       kab::Dist2,
       {10, 5},
       c12,
       static_cast<float>(std::exp(double(
           static_cast<float>(double(static_cast<float>(-0.5 * double(0.1f) * 10)) + -0.5 * double(0.2f) * 5))))},
      {"Dist3",
       kab::Dist3,
       {10, 5},
       c12,
       static_cast<float>(double(static_cast<float>(0.5 * std::exp(-double(0.1f) * 10))) +
                          0.5 * std::exp(-double(0.2f) * 5))},
      {"Dist4", kab::Dist4, {4}, coefficients({2}, {}), 0.0625f},
      {"Dist5 weights the distance", kab::Dist5, {2, 4}, ones, 0.625f},
      {"Dist6 weights the value", kab::Dist6, {2, 4}, ones, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(onePair(c.routine, c.distances, c.coef), c.expected) << c.name;
  EXPECT_NEAR(e1, 0.3678794, 1e-7);
  // At a distance of 12 the double exponent and the float one part.
  const float e12 = static_cast<float>(std::exp(-double(0.1f) * 12));
  // Makes sure this distance can tell a double exponent from a float one; otherwise the next check
  // would prove nothing.
  ASSERT_NE(e12, std::exp(-0.1f * 12.0f));
  EXPECT_EQ(onePair(kab::Dist1, {12}, c12, true), e12);
}

TEST(DistanceDecay, ZeroCoefficients) {
  // Relies on default coefficients being zero. A zero beta turns each exponential or power into 1,
  // and a zero mu then removes the terms of Dist3 and Dist6.
  const Coefficients zero;
  const Block d = {3, 7};
  EXPECT_EQ(onePair(kab::Dist1, d, zero, true), 1);
  EXPECT_EQ(onePair(kab::Dist2, d, zero), 1);
  EXPECT_EQ(onePair(kab::Dist3, d, zero), 0);
  EXPECT_EQ(onePair(kab::Dist4, d, zero, true), 1);
  EXPECT_EQ(onePair(kab::Dist5, d, zero), 2);  // (0 d)^0 is 1 per articulation
  EXPECT_EQ(onePair(kab::Dist6, d, zero), 0);
}

TEST(DistanceDecay, LayoutOfArticulatedAndTotalResults) {
  // Two zones, two articulations; origin 0: (1 2 | 3 4), origin 1: (5 6 | 7 8).
  const Block a = {1, 2, 3, 4, 5, 6, 7, 8};
  const Coefficients c = coefficients({1, 2}, {1, 1});
  Blocks art{a, Block(8)};
  // Beta is 1 for the first articulation and 2 for the second, so origin 0 gives 1 and 1/2, then
  // 1/9 and 1/16.
  kab::Dist4(art, 2, 2, c);
  EXPECT_EQ(art[1], (Block{1, 0.5f, 1.0f / 9, 1.0f / 16, 0.2f, 1.0f / 6, 1.0f / 49, 1.0f / 64}));
  Blocks total{a, Block(4)};
  // The total has one cell per pair: cell (0, 0) is 1 + 1/9. The running sum is narrowed to float
  // after each articulation, hence the float 0.2 and 1/6 in the expected values.
  kab::Dist6(total, 2, 2, c);
  // Cell (i, j) totals A[i][0][j]^-1 and A[i][1][j]^-2; the diagonal too.
  EXPECT_EQ(total[1],
            (Block{static_cast<float>(1 + 1.0 / 9), static_cast<float>(0.5 + 1.0 / 16),
                   static_cast<float>(double(0.2f) + 1.0 / 49), static_cast<float>(double(1.0f / 6) + 1.0 / 64)}));
}

TEST(DistanceDecay, UnboundedAndUndefinedImpedances) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(onePair(kab::Dist4, {0}, coefficients({2}, {}), true), inf);
  // One zero distance makes the whole pair infinite, whatever the other articulation adds.
  EXPECT_EQ(onePair(kab::Dist6, {0, 4}, coefficients({2, 1}, {1, 1})), inf);
  // A negative base with a fractional exponent gives NaN, which equals nothing, itself included,
  // so isnan is needed.
  EXPECT_TRUE(std::isnan(onePair(kab::Dist4, {-4}, coefficients({0.5f}, {}), true)));
  // exp(100) fits a double but not a float.
  EXPECT_EQ(onePair(kab::Dist1, {10}, coefficients({-10}, {}), true), inf);
}

TEST(DistanceDecay, LargeMatricesMatchTheCellFormulas) {
  // Large matrices run their origins side by side on several threads; every
  // cell must still be its formula, bit for bit.
  const int z = 203, n = 2;
  const Coefficients c = coefficients({0.3f, 1.5f}, {0.5f, 2.0f});
  Block d(static_cast<std::size_t>(z) * n * z);
  // Distances run from 0.5 to about 14.2 and are never 0, so the powers stay finite. As 203 leaves
  // 9 over 97, each row starts 9 steps further along the cycle, and swapped rows would show.
  for (std::size_t k = 0; k < d.size(); ++k) d[k] = 0.5f + static_cast<float>(k % 97) / 7.0f;
  auto at = [&](int i, int v, int j) { return double(d[(static_cast<std::size_t>(i) * n + v) * z + j]); };

  Blocks art{d, Block(d.size())}, total{d, Block(static_cast<std::size_t>(z) * z)};
  kab::Dist4(art, z, n, c);
  kab::Dist3(total, z, n, c);
  for (int i = 0; i < z; ++i)
    for (int j = 0; j < z; ++j) {
      float s = 0;
      for (int v = 0; v < n; ++v) {
        // ASSERT stops at the first wrong cell instead of reporting thousands.
        ASSERT_EQ(art[1][(static_cast<std::size_t>(i) * n + v) * z + j],
                  static_cast<float>(std::pow(at(i, v, j), -double(c.beta[v]))));
        // Narrowing after every articulation is part of the expected result; a sum kept in double
        // could differ in the last bit.
        s = static_cast<float>(double(s) + c.mu[v] * std::exp(-double(c.beta[v]) * at(i, v, j)));
      }
      ASSERT_EQ(total[1][static_cast<std::size_t>(i) * z + j], s);
    }
}
