// The calibration of a distance decay on observed flows: the β of the
// exponential or power decay of a doubly-constrained model, balanced to the
// observed margins by the marginal redistribution, that gives the observed
// mean of the cost (Hyman's method) or of its logarithm (the power decay's
// maximum likelihood; for the exponential the two coincide).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"

namespace kab {

namespace {

// What a calibration compares: the observed flows, the costs, the pairs the
// decay holds and the cost's function whose mean the model matches.
struct Problem {
  const Block& flows;
  const Block& costs;
  int z;
  DecayForm form;
  bool logCost;  // match the mean of ln(cost) in place of the cost
  double added;  // to every cost
  double cost(std::size_t k) const { return double(costs[k]) + added; }
  bool holds(std::size_t k) const { return form == DecayForm::Exponential || cost(k) > 0; }
  double g(std::size_t k) const { return logCost ? std::log(cost(k)) : cost(k); }
};

// The mean of g over the pairs the decay holds, weighted by the flows m:
// each row summed on its own, side by side, then the rows in order.
double meanOf(const Problem& p, const Block& m) {
  const int z = p.z;
  std::vector<double> sums(z), weights(z);
  parallelFor(z, leastRows(z), [&](int first, int last) {
    for (int i = first; i < last; ++i)
      for (std::size_t k = std::size_t(i) * z; k < std::size_t(i + 1) * z; ++k)
        if (p.holds(k)) {
          sums[i] += m[k] * p.g(k);
          weights[i] += m[k];
        }
  });
  double sum = 0, weight = 0;
  for (int i = 0; i < z; ++i) sum += sums[i], weight += weights[i];
  return weight == 0 ? 0 : sum / weight;
}

// The decay of the pairs of rows first..last, each row divided by the decay
// of its nearest pair: exp(−β (c − nearest)) or (c / nearest)^−β.
void seedRows(const Problem& p, double beta, Block& seed, int first, int last) {
  const int z = p.z;
  for (int i = first; i < last; ++i) {
    double nearest = HUGE_VAL;
    for (int j = 0; j < z; ++j)
      if (p.holds(std::size_t(i) * z + j)) nearest = std::fmin(nearest, p.cost(std::size_t(i) * z + j));
    for (int j = 0; j < z; ++j) {
      const std::size_t k = std::size_t(i) * z + j;
      const double c = p.cost(k);
      seed[k] = !p.holds(k)                        ? 0.0f
                : p.form == DecayForm::Exponential ? static_cast<float>(std::exp(-beta * (c - nearest)))
                                                   : static_cast<float>(std::pow(c / nearest, -beta));
    }
  }
}

// The model's flows for β: the decay of each pair balanced to the observed
// margins of the pairs it holds. The balancing takes back the division of a
// row by its nearest pair's decay, which keeps the far pairs from vanishing. dataMatrix: the decay, the origin and
// destination totals, the balanced flows. Returns the iterations of the balancing.
int modelFlows(const Problem& p, double beta, Blocks& m) {
  const int z = p.z;
  Block& seed = m[0];
  parallelFor(z, leastRows(z), [&](int first, int last) { seedRows(p, beta, seed, first, last); });
  // The balancing in rounds, until the rows meet their totals as the columns do.
  double total = 0;
  for (int i = 0; i < z; ++i) total += std::fabs(m[1][i]);
  for (int done = kBalancingRound;; done += kBalancingRound) {
    Redistr(m, z, kBalancingRound);
    std::vector<double> rowGap(z);
    parallelFor(z, leastRows(z), [&](int first, int last) {
      for (int i = first; i < last; ++i) {
        double row = 0;
        for (int j = 0; j < z; ++j) row += m[3][std::size_t(i) * z + j];
        rowGap[i] = std::fabs(row - m[1][i]);
      }
    });
    double gap = 0;
    for (int i = 0; i < z; ++i) gap += rowGap[i];
    if (!(gap > kBalancingTolerance * total) || done >= kBalancingIterations) return done;
    std::swap(m[0], m[3]);  // the next round starts where this one ended
  }
}

// β with model and observed means within the tolerance: Hyman's first step
// β1 = β0 × model mean / observed mean, then secants, bisecting within the
// bracket of a change of sign once there is one.
DecayCalibration solve(const Problem& p) {
  const std::size_t cells = std::size_t(p.z) * p.z;
  Blocks m;
  for (Block& b : m) b = makeBlock(cells);
  // The observed totals of the pairs the decay holds.
  for (int i = 0; i < p.z; ++i)
    for (int j = 0; j < p.z; ++j) {
      const std::size_t k = std::size_t(i) * p.z + j;
      if (!p.holds(k)) continue;
      m[1][i] = static_cast<float>(m[1][i] + double(p.flows[k]));
      m[2][j] = static_cast<float>(m[2][j] + double(p.flows[k]));
    }
  const Block origins(m[1].begin(), m[1].begin() + p.z), destinations(m[2].begin(), m[2].begin() + p.z);
  DecayCalibration out;
  out.tolerance = kCalibrationTolerance;
  out.observedMean = meanOf(p, p.flows);
  for (std::size_t k = 0; k < cells; ++k) out.excluded += p.holds(k) ? 0 : 1;
  const double target = out.observedMean;
  auto evaluate = [&](double beta) {
    std::copy(origins.begin(), origins.end(), m[1].begin());
    std::copy(destinations.begin(), destinations.end(), m[2].begin());
    out.balancing = modelFlows(p, beta, m);
    out.beta = beta;
    out.modelMean = meanOf(p, m[3]);
    ++out.iterations;
    return out.modelMean - target;  // falls as β grows
  };
  double b0 = p.form == DecayForm::Exponential && target > 0 ? 1 / target : 1;
  double h0 = evaluate(b0);
  double lo = NAN, hi = NAN;  // β of a model mean above and below the observed one
  auto bracket = [&](double b, double h) { (h > 0 ? lo : hi) = b; };
  bracket(b0, h0);
  double b1 = out.modelMean > 0 && target > 0 ? b0 * out.modelMean / target : b0 + (h0 > 0 ? 1 : -1);
  for (;;) {
    const double h1 = evaluate(b1);
    if (std::fabs(h1) <= kCalibrationTolerance * std::fabs(target)) {
      out.converged = true;
      break;
    }
    bracket(b1, h1);
    if (out.iterations >= kCalibrationIterations || h1 == h0 || !std::isfinite(h1)) break;
    double next = b1 - h1 * (b1 - b0) / (h1 - h0);
    const bool bracketed = !std::isnan(lo) && !std::isnan(hi);
    if (bracketed && !(next > std::fmin(lo, hi) && next < std::fmax(lo, hi))) next = (lo + hi) / 2;
    b0 = b1, h0 = h1, b1 = next;
  }
  // The fit of the model's flows to the observed ones over the pairs it holds.
  const double pairs = double(cells - out.excluded);
  double sum = 0;
  for (std::size_t k = 0; k < cells; ++k) sum += p.holds(k) ? p.flows[k] : 0.0f;
  const double mean = pairs == 0 ? 0 : sum / pairs;
  double squares = 0, spread = 0;
  for (std::size_t k = 0; k < cells; ++k) {
    if (!p.holds(k)) continue;
    const double e = double(p.flows[k]) - m[3][k];
    squares += e * e;
    spread += (p.flows[k] - mean) * (p.flows[k] - mean);
  }
  out.srmse = mean == 0 ? 0 : std::sqrt(squares / pairs) / mean;
  out.r2 = spread == 0 ? 0 : 1 - squares / spread;
  return out;
}

void addLines(std::vector<std::string>& lines, const char* title, const char* meanName, const DecayCalibration& c) {
  char line[160];
  auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof line, format, values...);
    lines.push_back(line);
  };
  add("<%s>", title);
  add("   Beta: %f", c.beta);
  add("   %s osservata: %f", meanName, c.observedMean);
  add("   %s del modello: %f", meanName, c.modelMean);
  add("   SRMSE dei flussi: %f", c.srmse);
  add("   R2 dei flussi: %f", c.r2);
  add("   Iterazioni: %d (tolleranza relativa %g), %s", c.iterations, c.tolerance,
      c.converged ? "convergente" : "NON convergente");
  add("   Bilanciamento (Ridistribuzione Marginali): %d iterazioni", c.balancing);
  if (c.excluded > 0) add("   Coppie escluse (costo non positivo): %lld", c.excluded);
}

}  // namespace

DecayCalibration calibrateDecay(const Block& flows, const Block& costs, int numRows, DecayForm form, bool logCost,
                                double added) {
  return solve(Problem{flows, costs, numRows, form, logCost && form == DecayForm::Power, added});
}

std::vector<std::string> CalibraEsponenziale(const Block& flows, const Block& costs, int numRows) {
  std::vector<std::string> lines;
  addLines(lines, "Esponenziale: lunghezza media (Hyman) e massima verosimiglianza", "Lunghezza media",
           calibrateDecay(flows, costs, numRows, DecayForm::Exponential, false, 0));
  return lines;
}

std::vector<std::string> CalibraPotenza(const Block& flows, const Block& costs, int numRows, double added) {
  std::vector<std::string> lines;
  addLines(lines, "Potenza: lunghezza media (Hyman)", "Lunghezza media",
           calibrateDecay(flows, costs, numRows, DecayForm::Power, false, added));
  addLines(lines, "Potenza: massima verosimiglianza", "Media di ln(costo)",
           calibrateDecay(flows, costs, numRows, DecayForm::Power, true, added));
  return lines;
}

}  // namespace kab
