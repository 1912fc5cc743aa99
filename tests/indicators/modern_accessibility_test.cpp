#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/vector_width.h"
#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using Routine = void (*)(Blocks&, int, int, const kab::Coefficients&, double);

// Three zones on a line: 0 -- 10 -- 1 -- 15 -- 2, zone 0 to 2 at 20.
const Block kDistances{0, 10, 20, 10, 0, 15, 20, 15, 0};

void expectNear(const std::vector<double>& expected, const Block& got, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], expected[k], 1e-6 * std::fabs(expected[k]) + 1e-9) << what << " [" << k << "]";
}

TEST(ModernAccessibility, DecaysOnThreeZonesWorkedByHand) {
  const Block opportunities{100, 200, 300};
  kab::Coefficients coef;
  coef.beta[0] = 0.01f;
  const double e = std::exp(1.0);
  auto logistic = [](double d) { return 1 / (1 + std::exp(0.5 * (d - 10))); };
  struct Case {
    const char* name;
    Routine routine;
    float beta;
    double limit;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"cumulative within 15", kab::OppCumulative, 0, 15, {300, 600, 500}},
      {"cumulative within 9", kab::OppCumulative, 0, 9, {100, 200, 300}},
      {"linear to 20", kab::AccLinear, 0, 20, {100 + 200 * 0.5, 100 * 0.5 + 200 + 300 * 0.25, 200 * 0.25 + 300}},
      {"linear to 0 weighs nothing", kab::AccLinear, 0, 0, {0, 0, 0}},
      {"gaussian, beta 0.01",
       kab::AccGaussian,
       0.01f,
       0,
       {100 + 200 / e + 300 / std::pow(e, 4), 100 / e + 200 + 300 / std::pow(e, 2.25),
        100 / std::pow(e, 4) + 200 / std::pow(e, 2.25) + 300}},
      {"logistic, beta 0.5, half at 10",
       kab::AccLogistic,
       0.5f,
       10,
       {100 * logistic(0) + 200 * 0.5 + 300 * logistic(20), 100 * 0.5 + 200 * logistic(0) + 300 * logistic(15),
        100 * logistic(20) + 200 * logistic(15) + 300 * logistic(0)}},
  };
  for (const Case& c : cases) {
    coef.beta[0] = c.beta;
    Blocks m{kDistances, opportunities, Block(3, 0.0f)};
    c.routine(m, 3, 1, coef, c.limit);
    expectNear(c.expected, m[2], c.name);
  }
}

TEST(ModernAccessibility, EachArticulationHasItsOwnDistancesAndBeta) {
  // Two zones, two articulations: row i holds articulation 0 then 1.
  const Block a{0, 4, 0, 1,  // origin 0
                4, 0, 1, 0};
  kab::Coefficients coef;
  coef.beta[0] = 0.5f;
  coef.beta[1] = 2;
  Blocks m{a, Block{10, 1}, Block(4, 0.0f)};
  kab::AccGaussian(m, 2, 2, coef, 0);
  expectNear({10 + std::exp(-8.0), 10 + std::exp(-2.0), 10 * std::exp(-8.0) + 1, 10 * std::exp(-2.0) + 1}, m[2],
             "gaussian");
  m[2].assign(4, 0.0f);
  kab::OppCumulative(m, 2, 2, coef, 2);
  expectNear({10, 11, 1, 11}, m[2], "cumulative");
}

// Supply S = (10, 0, 5), demand P = (1000, 3000, 500) on the three zones.
TEST(FloatingCatchment, TwoStepAndEnhancedWorkedByHand) {
  const Block supply{10, 0, 5}, demand{1000, 3000, 500};
  // Within 12 zones 0 and 1 share their supply, zone 2 is alone:
  // r = (10 / 4000, 0, 5 / 500).
  // In bands of 10, 20 and 30 the weights are (1 1 .68 / 1 1 .68 / .68 .68 1):
  // r0 = 10 / (1000 + 3000 + .68 × 500), r2 = 5 / (.68 × 1000 + .68 × 3000 + 500).
  const double r0 = 10 / 4340.0, r2 = 5 / 3220.0;
  struct Case {
    const char* name;
    Routine routine;
    double limit;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"2SFCA within 12", kab::Catchment2SFCA, 12, {0.0025, 0.0025, 0.01}},
      {"2SFCA within 0: each zone its own", kab::Catchment2SFCA, 0, {0.01, 0, 0.01}},
      {"E2SFCA within 30", kab::CatchmentE2SFCA, 30, {r0 + 0.68 * r2, r0 + 0.68 * r2, 0.68 * r0 + r2}},
  };
  for (const Case& c : cases) {
    Blocks m{kDistances, supply, demand, Block(3, 0.0f)};
    c.routine(m, 3, 1, {}, c.limit);
    expectNear(c.expected, m[3], c.name);
  }
  // A supply that no demand reaches adds nothing, where its ratio would divide by 0.
  Blocks m{kDistances, supply, Block{1000, 3000, 0}, Block(3, 0.0f)};
  kab::Catchment2SFCA(m, 3, 1, {}, 12);
  expectNear({0.0025, 0.0025, 0}, m[3], "no demand within reach of zone 2");
}

// Random regions: the ratios against a plain reading of the two steps, and
// their mean weighted by the demand is the total supply over the total demand.
TEST(FloatingCatchment, RandomRegionsMatchThePlainReadingAndShareTheSupply) {
  std::mt19937 gen(29);
  std::uniform_real_distribution<float> distance(1, 60), amount(0, 1000);
  for (const int z : {5, 40, 120})
    for (const Routine routine : {kab::Catchment2SFCA, kab::CatchmentE2SFCA}) {
      const bool bands = routine == kab::CatchmentE2SFCA;
      Block d(z * z), s(z), p(z);
      for (int i = 0; i < z; ++i) {
        s[i] = i % 3 == 0 ? amount(gen) : 0;
        p[i] = amount(gen) + 1;
        for (int j = 0; j < z; ++j) d[i * z + j] = i == j ? 0 : distance(gen);
      }
      const double limit = 25;
      auto w = [&](double x) {
        if (!bands) return x <= limit ? 1.0 : 0.0;
        return x <= limit / 3 ? 1.0 : x <= 2 * limit / 3 ? 0.68 : x <= limit ? 0.22 : 0.0;
      };
      Blocks m{d, s, p, Block(z, 0.0f)};
      routine(m, z, 1, {}, limit);
      double supply = 0, demand = 0, weighted = 0;
      for (int i = 0; i < z; ++i) {
        double reached = 0;
        for (int j = 0; j < z; ++j) {
          double shared = 0;
          for (int k = 0; k < z; ++k) shared += w(d[k * z + j]) * p[k];
          reached += w(d[i * z + j]) * s[j] / shared;
        }
        EXPECT_NEAR(m[3][i], reached, 1e-5 * reached + 1e-12) << z << " zones, zone " << i;
        supply += s[i];
        demand += p[i];
        weighted += p[i] * m[3][i];
      }
      EXPECT_NEAR(weighted / demand, supply / demand, 1e-5 * supply / demand) << z << " zones";
    }
}

// Distances on either side of a limit that lies between two floats, or
// beyond the floats, cut on every width of vectors as the plain reading
// cuts them: the kernels compare the floats with the limit rounded down.
// Seventy zones, so that whole vectors, whole bands and their ends all take
// some of them.
TEST(ModernAccessibility, LimitsBetweenFloatsCutAsThePlainReadingOnEveryWidth) {
  using kab::vectors::Width;
  const int z = 70;
  std::mt19937 gen(406);
  std::uniform_real_distribution<float> amount(1, 1000);
  for (const double limit : {1.5, 0.1, 0.3, 1e39, -1e39, 0.0})
    for (const Routine routine : {kab::OppCumulative, kab::AccLinear, kab::Catchment2SFCA, kab::CatchmentE2SFCA}) {
      std::vector<float> near{0.0f, HUGE_VALF, std::nanf("")};
      for (const double edge : {limit, limit / 3, 2 * limit / 3}) {
        const float f = static_cast<float>(edge);
        near.insert(near.end(), {std::nextafter(f, -HUGE_VALF), f, std::nextafter(f, HUGE_VALF)});
      }
      std::uniform_int_distribution<std::size_t> pick(0, near.size() - 1);
      Block d(z * z), b(z), c(z);
      for (float& x : d) x = near[pick(gen)];
      for (int i = 0; i < z; ++i) b[i] = amount(gen), c[i] = amount(gen);
      auto run = [&](Width width) {
        const kab::vectors::UseWidth use(width);
        Blocks m{d, b, c, Block(z, 0.0f)};
        routine(m, z, 1, {}, limit);
        return routine == kab::Catchment2SFCA || routine == kab::CatchmentE2SFCA ? m[3] : m[2];
      };
      const Block expected = run(Width::plain);
      for (const Width width : {Width::base, Width::fourDoubles, Width::eightDoubles})
        if (width <= kab::vectors::widest())
          EXPECT_TRUE(sameBits(expected, run(width))) << "limit " << limit << " on " << kab::vectors::name(width);
    }
}

// The gaussian and logistic decays on rows longer than the pieces the
// kernels lay their weights in, with distances whose gaussian exponent falls
// below −746 and some that do not: every width of vectors as the plain reading.
TEST(ModernAccessibility, ExpDecaysOnLongRowsAsThePlainReadingOnEveryWidth) {
  using kab::vectors::Width;
  const int z = 300, arts = 2;
  std::mt19937 gen(409);
  std::uniform_real_distribution<float> distance(0, 120), amount(1, 1000);
  Block d(z * arts * z), b(z);
  for (float& x : d) x = distance(gen);
  for (float& x : b) x = amount(gen);
  kab::Coefficients coef{};
  coef.beta[0] = 0.02f, coef.beta[1] = 0.3f;
  for (const Routine routine : {kab::AccGaussian, kab::AccLogistic}) {
    auto run = [&](Width width) {
      const kab::vectors::UseWidth use(width);
      Blocks m{d, b, Block(z * arts, 0.0f)};
      routine(m, z, arts, coef, 40);
      return m[2];
    };
    const Block expected = run(Width::plain);
    for (const Width width : {Width::base, Width::fourDoubles, Width::eightDoubles})
      if (width <= kab::vectors::widest()) EXPECT_TRUE(sameBits(expected, run(width))) << kab::vectors::name(width);
  }
}

TEST(AccessInequality, GiniAndTheilWorkedByHand) {
  struct Case {
    const char* name;
    std::vector<float> values, population;
    double mean, gini, theil;
    int zones;
  };
  const Case cases[] = {
      {"equal access", {4, 4, 4}, {10, 20, 30}, 4, 0, 0, 3},
      {"half the residents without access", {0, 1}, {1, 1}, 0.5, 0.5, std::log(2.0), 2},
      // mean (3 + 5) / 4 = 2; Gini = Σ Σ Pi Pj |xi − xj| / (2 (ΣP)² mean) = 2·3·1·4 / 64.
      {"weighted by residents", {1, 5}, {3, 1}, 2, 0.375, 0.75 * 0.5 * std::log(0.5) + 0.25 * 2.5 * std::log(2.5), 2},
      {"no residents, a negative value: left out",
       {1, 9, -3, 5},
       {3, 0, 2, 1},
       2,
       0.375,
       0.75 * 0.5 * std::log(0.5) + 0.25 * 2.5 * std::log(2.5),
       2},
      {"no access anywhere", {0, 0}, {5, 5}, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    const kab::AccessInequality q =
        kab::accessInequality(c.values.data(), 1, c.population.data(), static_cast<int>(c.values.size()));
    EXPECT_NEAR(q.mean, c.mean, 1e-12) << c.name;
    EXPECT_NEAR(q.gini, c.gini, 1e-12) << c.name;
    EXPECT_NEAR(q.theil, c.theil, 1e-12) << c.name;
    EXPECT_EQ(q.zones, c.zones) << c.name;
  }
}

// The Gini of the Lorenz curve against its definition over every pair, on random regions.
TEST(AccessInequality, RandomRegionsMatchTheGiniOfEveryPair) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> value(0, 50), residents(1, 5000);
  for (const int z : {2, 17, 300}) {
    std::vector<float> x(z), p(z);
    for (int i = 0; i < z; ++i) x[i] = i % 5 == 0 ? 0 : value(gen), p[i] = residents(gen);
    double w = 0, wx = 0, pairs = 0;
    for (int i = 0; i < z; ++i) {
      w += p[i], wx += double(p[i]) * x[i];
      for (int j = 0; j < z; ++j) pairs += double(p[i]) * p[j] * std::fabs(double(x[i]) - x[j]);
    }
    const kab::AccessInequality q = kab::accessInequality(x.data(), 1, p.data(), z);
    EXPECT_NEAR(q.gini, pairs / (2 * w * w * (wx / w)), 1e-9) << z;
    EXPECT_NEAR(q.mean, wx / w, 1e-9 * wx / w) << z;
  }
}

TEST(AccessInequality, ListLinesPerArticulation) {
  const Block a{0, 4, 1, 4};  // two zones, two articulations
  const Block population{1, 1};
  EXPECT_EQ(kab::AccessInequalityLines(a, population, 2, 2, {"Auto", "Bus"}),
            (std::vector<std::string>{"<Auto>", "   Media ponderata: 0.5", "   Gini: 0.500000", "   Theil: 0.693147",
                                      "   Zone considerate: 2 di 2", "<Bus>", "   Media ponderata: 4",
                                      "   Gini: 0.000000", "   Theil: 0.000000", "   Zone considerate: 2 di 2"}));
}

}  // namespace
