/*
 * Checks the functions that cut values into map classes and the colour ramps for those classes.
 * Hand-computed tables run through `expectCases`. Natural breaks are also measured against two
 * independent optimisers: `classOf` turns the limits back into classes and the sums of squared
 * deviations are compared, not the limits, because different cuts can be equally good. A list of
 * limits has one entry per class: the lower edge first, then the upper limit of each class but the
 * last, which is open above.
 */
#include "commands/class_breaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "commands/color_ramps.h"

namespace {

struct BreaksCase {
  const char* name;
  std::vector<double> values;
  int classes;
  // For 1..10 in 4 the limits 1, 2, 5, 7 mean the classes 1-2, 3-5, 6-7 and 8-10.
  std::vector<double> limits;
};

using Breaks = std::function<std::vector<double>(const std::vector<double>&, int)>;

// A wrong number of limits ends the rest of the table: the fatal assertion returns from here
// before the loop could index past the shorter list.
void expectCases(const Breaks& breaks, const std::vector<BreaksCase>& cases) {
  for (const BreaksCase& c : cases) {
    const std::vector<double> got = breaks(c.values, c.classes);
    ASSERT_EQ(got.size(), c.limits.size()) << c.name;
    for (std::size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(got[j], c.limits[j], 1e-9) << c.name << " [" << j << "]";
  }
}

// The class of a value under the limits, as the map classifies: the first
// upper limit not below the value; above them all, the last class.
std::size_t classOf(const std::vector<double>& limits, double v) {
  // Starts at 1 because `limits[0]` is the lower edge, not an upper limit. Under 1, 2, 5, 7 the
  // value 5 passes 2, stops at 5 (k = 2) and is in class 1.
  std::size_t k = 1;
  while (k < limits.size() && !(limits[k] >= v)) ++k;
  return k - 1;
}

// Uses the identity: sum of squares minus squared sum over count. For 5, 5, 9 that is 131 - 361 /
// 3 = 10.67. Values need at least one limit, or there is no class to add them to.
double withinClassSquares(const std::vector<double>& values, const std::vector<double>& limits) {
  std::vector<double> sum(limits.size()), squares(limits.size()), count(limits.size());
  for (double v : values) {
    const std::size_t k = classOf(limits, v);
    sum[k] += v;
    squares[k] += v * v;
    count[k] += 1;
  }
  double total = 0;
  // A class that no value fell into is skipped, as its mean would divide by zero.
  for (std::size_t k = 0; k < limits.size(); ++k)
    if (count[k] > 0) total += squares[k] - sum[k] * sum[k] / count[k];
  return total;
}

// The least sum of squared deviations over every way of cutting the sorted
// values into `classes` runs (equal values may be cut apart here).
double bruteForceOptimum(std::vector<double> v, int classes) {
  // Sorting first is what makes runs enough: in one dimension some best grouping consists of
  // neighbours in sorted order.
  std::sort(v.begin(), v.end());
  const int n = static_cast<int>(v.size());
  // Covers `first` up to but not including `last`; the run must hold a value, since its length is
  // the divisor.
  auto cost = [&](int first, int last) {
    double s = 0, q = 0;
    for (int i = first; i < last; ++i) s += v[i], q += v[i] * v[i];
    return q - s * s / (last - first);
  };
  // The least cost of cutting everything from `first` on into exactly `left` runs: try each end
  // for the first run and recurse on the rest. A `std::function` lets the lambda call itself.
  std::function<double(int, int)> best = [&](int first, int left) {
    if (left == 1) return cost(first, n);
    double b = std::numeric_limits<double>::infinity();
    // The upper bound leaves one value for each remaining run: with 5 values, `first` 0 and 3
    // runs, the cut goes from 1 to 3.
    for (int cut = first + 1; cut <= n - left + 1; ++cut) b = std::min(b, cost(first, cut) + best(cut, left - 1));
    return b;
  };
  // There cannot be more non-empty runs than values; at that limit each value stands alone and the
  // cost is 0.
  return best(0, std::min(classes, n));
}

// The least sum of squared deviations by the plain dynamic programme over
// the start of the last class, O(classes * n^2), for inputs too large to
// try every cut.
double plainOptimum(std::vector<double> v, int classes) {
  // Expects at least as many values as classes; with fewer, the result stays infinite.
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  std::vector<double> s(n + 1), q(n + 1);
  // Prefix sums: `s[i]` and `q[i]` cover the first i values, so the cost of a run is two
  // subtractions whatever its length.
  for (std::size_t i = 0; i < n; ++i) s[i + 1] = s[i] + v[i], q[i + 1] = q[i] + v[i] * v[i];
  auto cost = [&](std::size_t first, std::size_t last) {  // [first, last)
    const double sum = s[last] - s[first];
    return q[last] - q[first] - sum * sum / static_cast<double>(last - first);
  };
  std::vector<double> best(n + 1, std::numeric_limits<double>::infinity());
  // After the round for c classes, `best[j]` is the least cost of the first j values in exactly c
  // classes; this is the round for one.
  for (std::size_t j = 1; j <= n; ++j) best[j] = cost(0, j);
  for (int c = 2; c <= classes; ++c) {
    // A separate row, because `best[cut]` must still mean one class fewer while this round is
    // filled in.
    std::vector<double> next(n + 1, std::numeric_limits<double>::infinity());
    // c non-empty classes need c values, so shorter prefixes stay infinite, and the last class
    // starts no earlier than position c - 1.
    for (std::size_t j = static_cast<std::size_t>(c); j <= n; ++j)
      for (std::size_t cut = static_cast<std::size_t>(c) - 1; cut < j; ++cut)
        next[j] = std::min(next[j], best[cut] + cost(cut, j));
    best = next;
  }
  return best[n];
}

}  // namespace

// The expected limits are the sorted values at rank j * n / classes, rounded down: for ten values
// in 4 the ranks 2.5, 5 and 7.5 give the 2nd, 5th and 7th. A limit equal to the maximum is
// dropped, since nothing would lie above it.
TEST(ClassBreaks, QuantilesTakeEqualCountsAndNeverPartEqualValues) {
  expectCases(kab::QuantileBreaks,
              {{"1..10 in 4: counts 2, 3, 2, 3", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 4, {1, 2, 5, 7}},
               {"1..8 in 4: counts 2 each", {1, 2, 3, 4, 5, 6, 7, 8}, 4, {1, 2, 4, 6}},
               {"ties: the second limit repeats the first and goes", {1, 1, 1, 1, 2, 3}, 3, {1, 1}},
               {"ties at the top: no empty last class", {1, 2, 3, 9, 9, 9, 9, 9}, 4, {1, 2}},
               {"all values equal: one class", {4, 4, 4}, 3, {4}},
               {"fewer values than classes: one class each", {3, 1, 2}, 5, {1, 1, 2}},
               {"negative values", {-5, -3, -1, 0, 2, 4}, 3, {-5, -3, 0}},
               {"one value", {7}, 4, {7}},
               {"no value", {}, 4, {}}});
}

// With fewer distinct values than classes, each distinct value gets its own class: 1, 2, 2, 3 in 5
// gives three classes.
TEST(ClassBreaks, NaturalBreaksOnHandComputedCases) {
  expectCases(kab::NaturalBreaks, {{"three clusters", {1, 2, 3, 10, 11, 12, 20, 21, 22}, 3, {1, 3, 12}},
                                   // {1,1,1 | 5,5,9} leaves 10.67; {1,1,1,5,5 | 9} leaves 19.2.
                                   {"ties stay together", {1, 9, 1, 5, 1, 5}, 2, {1, 1}},
                                   {"all values equal: one class", {4, 4, 4}, 3, {4}},
                                   {"fewer distinct values than classes", {1, 2, 2, 3}, 5, {1, 1, 2}},
                                   {"negative values", {-10, -9, -8, 0, 1, 2}, 2, {-10, -8}},
                                   {"one class", {5, 1, 3}, 1, {1}},
                                   {"one value", {7}, 4, {7}},
                                   {"no value", {}, 4, {}}});
}

TEST(ClassBreaks, NaturalBreaksReachTheBruteForceOptimum) {
  std::mt19937 gen(14);
  // Small on purpose: ten values in five classes already have 126 ways to be cut, and all are
  // tried.
  std::uniform_int_distribution<int> size(1, 10), classes(1, 5), small(-6, 6);
  std::lognormal_distribution<double> heavy(3.0, 1.5);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<double> values(static_cast<std::size_t>(size(gen)));
    // Half the inputs are small integers, full of ties; half heavy-tailed.
    for (double& v : values) v = trial % 2 ? small(gen) : std::round(heavy(gen) * 100) / 100;
    const int k = classes(gen);
    const std::vector<double> limits = kab::NaturalBreaks(values, k);
    const double optimum = bruteForceOptimum(values, k);
    // The tolerance has an absolute part because the optimum is 0 when there are at least as many
    // classes as distinct values.
    EXPECT_NEAR(withinClassSquares(values, limits), optimum, 1e-9 * (1 + optimum)) << "trial " << trial;
    // Fewer classes are allowed, but more are not: extra classes could lower the sum without being
    // a valid answer.
    EXPECT_LE(limits.size(), static_cast<std::size_t>(k)) << "trial " << trial;
  }
}

TEST(ClassBreaks, NaturalBreaksMatchThePlainDynamicProgrammeOnLargerInputs) {
  std::mt19937 gen(7);
  std::lognormal_distribution<double> heavy(5.0, 1.0);
  for (int classes : {2, 5, 9, 16}) {
    std::vector<double> values(300);
    for (double& v : values) v = std::round(heavy(gen));  // distinct but for a few ties
    // This is the optimum for exactly `classes` runs, which serves for "at most" too, because
    // cutting a run further never raises the sum.
    const double optimum = plainOptimum(values, classes);
    EXPECT_NEAR(withinClassSquares(values, kab::NaturalBreaks(values, classes)), optimum, 1e-9 * optimum) << classes;
  }
}

TEST(ClassBreaks, NaturalBreaksKeepSmallDifferencesAmongLargeValues) {
  // Values in the millions whose clusters differ by units: cancellation in
  // plain sums of squares would blur them.
  std::vector<double> values;
  // The squares add up to about 9e14, where neighbouring doubles are 0.125 apart, while the
  // squared deviations within one cluster total only about 33.
  for (int i = 0; i < 50; ++i) values.push_back(3e6 + i % 3);
  for (int i = 0; i < 50; ++i) values.push_back(3e6 + 10 + i % 3);
  EXPECT_EQ(kab::NaturalBreaks(values, 2), (std::vector<double>{3e6, 3e6 + 2}));
}

TEST(ClassBreaks, PrettyLimitsStepByOneTwoOrFive) {
  // The table's `values` hold the minimum and maximum here, not the data.
  auto pretty = [](const std::vector<double>& range, int classes) {
    return kab::PrettyBreaks(range[0], range[1], classes);
  };
  // The step is the smallest of the 1, 2, 5 series that needs no more classes than asked. For
  // -37..52 in 4, steps of 20 from -40 to 60 would need 5, so steps of 50 from -50 give 3.
  expectCases(pretty, {{"0..10 in 4: steps of 2 need 5 classes, so 5", {0, 10}, 4, {0, 5}},
                       {"0..10 in 16: steps of 1", {0, 10}, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                       {"3..97 in 5: steps of 20 from 0", {3, 97}, 5, {0, 20, 40, 60, 80}},
                       {"negative values: from -50", {-37, 52}, 4, {-50, 0, 50}},
                       {"decimals land on round numbers", {0.05, 0.42}, 4, {0, 0.2, 0.4}},
                       {"population", {2, 2.8e6}, 5, {0, 1e6, 2e6}},
                       {"all values 7 (the map's max becomes 8)", {7, 8}, 4, {7, 7.5}},
                       {"one class starts at a round number", {3, 97}, 1, {0}},
                       {"no width: one class", {5, 5}, 4, {5}}});
}

// Each split is at the mean, and the values above it are the head, which is split again while it
// is a small share. The cases place the threshold between 30%, which goes on, and 50%, which
// stops.
TEST(ClassBreaks, HeadTailBreaksSplitTheHeadWhileItIsSmall) {
  std::vector<double> zipf;
  for (int r = 1; r <= 10; ++r) zipf.push_back(1.0 / r);
  // The second argument is the cap on classes, fixed at 16 here, so the table's own class count is
  // ignored and left 0.
  const auto sixteen = [](const std::vector<double>& v, int) { return kab::HeadTailBreaks(v, 16); };
  expectCases(sixteen,
              {// Means 0.2929 (head of 3 in 10) and 0.6111 (head of 1: no further split).
               {"ten values of 1/r", zipf, 0, {0.1, 2.9289682539682538 / 10, 1.8333333333333333 / 3}},
               {"heads of 20% then 50%", {1, 1, 1, 1, 1, 1, 2, 3, 10, 20}, 0, {1, 4.1, 15}},
               {"uniform values: the head holds half, one split", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, {1, 5.5}},
               {"a head of a single value is not split", {1, 1, 1, 1, 1, 1, 1, 1, 1, 100}, 0, {1, 10.9}},
               {"negative values", {-10, -10, -10, -10, -10, -10, -10, -10, 0, 10}, 0, {-10, -7, 5}},
               {"all values equal: one class", {4, 4}, 0, {4}},
               {"one value", {5}, 0, {5}},
               {"no value", {}, 0, {}}});
  // A cap of 2 stops the same values before the split at 15.
  EXPECT_EQ(kab::HeadTailBreaks({1, 1, 1, 1, 1, 1, 2, 3, 10, 20}, 2), (std::vector<double>{1, 4.1}));
}

TEST(ClassBreaks, ValuesThatAreNotNumbersAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Leaves 1, 2, 3, 4: the halves meet at 2 and the mean is 2.5. Infinities go as well as NaN.
  const std::vector<double> values{3, nan, 1, inf, 2, -inf, 4};
  EXPECT_EQ(kab::QuantileBreaks(values, 2), (std::vector<double>{1, 2}));
  EXPECT_EQ(kab::NaturalBreaks(values, 2), (std::vector<double>{1, 2}));
  EXPECT_EQ(kab::HeadTailBreaks(values, 16), (std::vector<double>{1, 2.5}));
  EXPECT_TRUE(kab::NaturalBreaks({nan, nan}, 3).empty());
  EXPECT_EQ(kab::PrettyBreaks(1, inf, 4), (std::vector<double>{1}));
}

TEST(ColorRamps, SequentialRampsDarkenInDistinctGreyStepsAtEveryClassCount) {
  for (int ramp : {kab::RAMP_BLU, kab::RAMP_ROSSO_GIALLO, kab::RAMP_VERDE, kab::RAMP_GRIGIO}) {
    for (int n = 2; n <= 16; ++n) {
      const std::vector<kab::Rgb> colors = kab::RampColors(ramp, n);
      ASSERT_EQ(colors.size(), static_cast<std::size_t>(n));
      // The difference is signed, so it checks the direction, light to dark, as well as the
      // distance.
      for (int j = 1; j < n; ++j)
        EXPECT_GE(kab::GreyLevel(colors[j - 1]) - kab::GreyLevel(colors[j]), 7)
            << kab::ColorRampNames()[ramp] << " " << n << " classes, step " << j;
    }
  }
  // The ends of a ramp are its anchors, whatever the count.
  EXPECT_EQ(kab::RampColors(kab::RAMP_BLU, 2), (std::vector<kab::Rgb>{{239, 243, 255}, {8, 48, 107}}));
  EXPECT_EQ(kab::RampColors(kab::RAMP_GRIGIO, 16).back(), (kab::Rgb{30, 30, 30}));
  EXPECT_EQ(kab::RampColors(kab::RAMP_GRIGIO, 3)[1], (kab::Rgb{138, 138, 138}));
}

TEST(ColorRamps, TheDivergingRampGoesFromRedThroughWhiteToBlueInDistinctSteps) {
  for (int n = 2; n <= 16; ++n) {
    const std::vector<kab::Rgb> colors = kab::RampColors(kab::RAMP_ROSSO_BLU, n);
    EXPECT_GT(colors.front().r, colors.front().b) << n;
    EXPECT_GT(colors.back().b, colors.back().r) << n;
    // Absolute, because grey rises towards the white middle and falls again after it; with an even
    // count the two middle colours must differ as well.
    for (int j = 1; j < n; ++j)
      EXPECT_GE(std::abs(kab::GreyLevel(colors[j - 1]) - kab::GreyLevel(colors[j])), 3) << n << " classes, step " << j;
  }
  EXPECT_EQ(kab::RampColors(kab::RAMP_ROSSO_BLU, 3)[1], (kab::Rgb{247, 247, 247}));
  EXPECT_EQ(kab::ToGrey({255, 0, 0}), (kab::Rgb{76, 76, 76}));
}
