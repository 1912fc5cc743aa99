#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "indicators/indicators.h"

namespace {

using kab::Block;
using kab::DecayForm;

// Three zones whose flows are exactly a doubly-constrained model, worked by
// hand: exp(−β c) with β = ln 2 on the costs (1 2 3 / 2 1 2 / 3 2 1) halves
// the flow at each step of cost, 64 × (1/2 1/4 1/8 / ...); c^−β with β = 1 on
// the costs (1 2 4 / 2 1 2 / 4 2 1) gives 64 / c. The observed mean cost of
// the first is (32·1·3 + 16·2·4 + 8·3·2) / (32·3 + 16·4 + 8·2) = 272 / 176.
TEST(DecayCalibration, ThreeZonesWorkedByHandRecoverTheirBeta) {
  struct Case {
    const char* name;
    Block flows, costs;
    DecayForm form;
    bool logCost;
    double beta, mean;
  };
  const double meanLog = (64 * 0 * 3 + 32 * std::log(2.0) * 4 + 16 * std::log(4.0) * 2) / (64 * 3 + 32 * 4 + 16 * 2);
  const Case cases[] = {
      {"exponential",
       {32, 16, 8, 16, 32, 16, 8, 16, 32},
       {1, 2, 3, 2, 1, 2, 3, 2, 1},
       DecayForm::Exponential,
       false,
       std::log(2.0),
       272.0 / 176},
      {"power by the mean cost",
       {64, 32, 16, 32, 64, 32, 16, 32, 64},
       {1, 2, 4, 2, 1, 2, 4, 2, 1},
       DecayForm::Power,
       false,
       1,
       (64 * 3 + 32 * 2 * 4 + 16 * 4 * 2) / 352.0},
      {"power by the likelihood",
       {64, 32, 16, 32, 64, 32, 16, 32, 64},
       {1, 2, 4, 2, 1, 2, 4, 2, 1},
       DecayForm::Power,
       true,
       1,
       meanLog},
  };
  for (const Case& c : cases) {
    const kab::DecayCalibration got = kab::calibrateDecay(c.flows, c.costs, 3, c.form, c.logCost, 0);
    EXPECT_TRUE(got.converged) << c.name;
    EXPECT_NEAR(got.beta, c.beta, 1e-4) << c.name;
    EXPECT_NEAR(got.observedMean, c.mean, 1e-9) << c.name;
    EXPECT_NEAR(got.modelMean, c.mean, 1e-5 * c.mean) << c.name;
    EXPECT_LT(got.srmse, 1e-4) << c.name;
    EXPECT_GT(got.r2, 0.9999) << c.name;
    EXPECT_LE(got.iterations, kab::kCalibrationIterations) << c.name;
    EXPECT_EQ(got.excluded, 0) << c.name;
  }
}

// Random regions whose flows are a balanced gravity model of known β: the
// calibration finds it again, and its model meets the observed mean.
TEST(DecayCalibration, RandomGravityModelsGiveBackTheirBeta) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> cost(1, 40), mass(10, 1000);
  for (const int z : {4, 30})
    for (const DecayForm form : {DecayForm::Exponential, DecayForm::Power}) {
      const double beta = form == DecayForm::Exponential ? 0.12 : 1.7;
      std::vector<double> o(z), d(z);
      for (int i = 0; i < z; ++i) o[i] = mass(gen), d[i] = mass(gen);
      Block flows(z * z), costs(z * z);
      for (int i = 0; i < z; ++i)
        for (int j = 0; j < z; ++j) {
          const double c = cost(gen);
          costs[i * z + j] = static_cast<float>(c);
          const double f = form == DecayForm::Exponential ? std::exp(-beta * costs[i * z + j])
                                                          : std::pow(double(costs[i * z + j]), -beta);
          flows[i * z + j] = static_cast<float>(o[i] * d[j] * f);
        }
      for (const bool logCost : {false, true}) {
        const kab::DecayCalibration got = kab::calibrateDecay(flows, costs, z, form, logCost, 0);
        SCOPED_TRACE(std::to_string(z) + " zones, form " + std::to_string(int(form)) + (logCost ? ", ln" : ""));
        EXPECT_TRUE(got.converged);
        EXPECT_NEAR(got.beta, beta, 1e-3 * beta);
        EXPECT_NEAR(got.modelMean, got.observedMean, 1e-5 * got.observedMean);
      }
    }
}

// The power decay holds only positive costs; a target the model cannot
// reach in its models is told as such, with the models made.
TEST(DecayCalibration, PairsLeftOutAndATargetOutOfReach) {
  const Block flows{10, 5, 5, 10}, costs{0, 2, 2, 0};
  const kab::DecayCalibration power = kab::calibrateDecay(flows, costs, 2, DecayForm::Power, false, 0);
  EXPECT_EQ(power.excluded, 2);
  EXPECT_NEAR(power.observedMean, 2, 1e-12);
  EXPECT_TRUE(power.converged);
  // A cost added to every pair holds the diagonal too: the flows 64 / c of
  // the costs (1 2 4 / ...) given as (0 1 3 / ...) plus 1.
  const kab::DecayCalibration added = kab::calibrateDecay({64, 32, 16, 32, 64, 32, 16, 32, 64},
                                                          {0, 1, 3, 1, 0, 1, 3, 1, 0}, 3, DecayForm::Power, true, 1);
  EXPECT_EQ(added.excluded, 0);
  EXPECT_NEAR(added.beta, 1, 1e-4);

  // Every flow on the diagonal of cost 0: only an infinite β gives a model mean of 0.
  const kab::DecayCalibration out =
      kab::calibrateDecay({10, 0, 0, 10}, {0, 1, 1, 0}, 2, DecayForm::Exponential, false, 0);
  EXPECT_FALSE(out.converged);
  EXPECT_EQ(out.iterations, kab::kCalibrationIterations);
  EXPECT_GT(out.beta, 5);
}

TEST(DecayCalibration, ListLinesTellBetaMeansFitAndConvergence) {
  const Block flows{32, 16, 8, 16, 32, 16, 8, 16, 32}, costs{1, 2, 3, 2, 1, 2, 3, 2, 1};
  const std::vector<std::string> lines = kab::CalibraEsponenziale(flows, costs, 3);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "<Esponenziale: lunghezza media (Hyman) e massima verosimiglianza>");
  EXPECT_EQ(lines[1].substr(0, 15), "   Beta: 0.6931") << lines[1];  // ln 2 within the tolerance
  EXPECT_EQ(lines[2], "   Lunghezza media osservata: 1.545455");
  EXPECT_NE(lines[6].find("tolleranza relativa 1e-05), convergente"), std::string::npos) << lines[6];
  const std::vector<std::string> power = kab::CalibraPotenza(flows, costs, 3, 0);
  EXPECT_EQ(power[0], "<Potenza: lunghezza media (Hyman)>");
  EXPECT_EQ(power[8], "<Potenza: massima verosimiglianza>");
  EXPECT_EQ(power[10], "   Media di ln(costo) osservata: " +
                           std::to_string((32 * 0 * 3 + 16 * std::log(2.0) * 4 + 8 * std::log(3.0) * 2) / 176));
}

}  // namespace
