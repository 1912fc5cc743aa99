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

// What the rows of the observed flows give, each row summed on its own,
// side by side on the pool: the origin totals, the flows the decay holds and
// their sums by g, the nearest pair's cost and the pairs left out.
struct Observed {
  std::vector<double> flows, byG, nearest;
  std::vector<long long> excluded;
};

Observed observe(const Problem& p, Block& origins, Block& destinations) {
  const int z = p.z;
  Observed o{std::vector<double>(z), std::vector<double>(z), std::vector<double>(z), std::vector<long long>(z)};
  parallelFor(z, leastRows(z), [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      float total = 0;
      double flows = 0, byG = 0, nearest = HUGE_VAL;
      long long excluded = 0;
      for (std::size_t k = std::size_t(i) * z; k < std::size_t(i + 1) * z; ++k) {
        if (!p.holds(k)) {
          ++excluded;
          continue;
        }
        total = static_cast<float>(total + double(p.flows[k]));
        flows += p.flows[k];
        byG += p.flows[k] * p.g(k);
        nearest = std::fmin(nearest, p.cost(k));
      }
      origins[i] = total;
      o.flows[i] = flows, o.byG[i] = byG, o.nearest[i] = nearest, o.excluded[i] = excluded;
    }
  });
  // The destination totals, i ascending, by ranges of columns.
  parallelFor(z, leastRows(z), [&](int first, int last) {
    std::fill(destinations.begin() + first, destinations.begin() + last, 0.0f);
    for (int i = 0; i < z; ++i)
      for (int j = first; j < last; ++j) {
        const std::size_t k = std::size_t(i) * z + j;
        if (p.holds(k)) destinations[j] = static_cast<float>(destinations[j] + double(p.flows[k]));
      }
  });
  return o;
}

// Σ of the rows' values, the rows in order.
template <class T>
T inOrder(const std::vector<T>& rows) {
  T sum = 0;
  for (const T x : rows) sum += x;
  return sum;
}

// The decay of the pairs of rows first..last, each row divided by the decay
// of its nearest pair: exp(−β (c − nearest)) or (c / nearest)^−β.
void seedRows(const Problem& p, const std::vector<double>& nearestOf, double beta, Block& seed, int first, int last) {
  const int z = p.z;
  for (int i = first; i < last; ++i) {
    const double nearest = nearestOf[i];
    for (int j = 0; j < z; ++j) {
      const std::size_t k = std::size_t(i) * z + j;
      const double c = p.cost(k);
      seed[k] = !p.holds(k)                        ? 0.0f
                : p.form == DecayForm::Exponential ? static_cast<float>(std::exp(-beta * (c - nearest)))
                                                   : static_cast<float>(std::pow(c / nearest, -beta));
    }
  }
}

// One walk of the model's flows m by rows: how far the rows are from their
// totals, and the mean of g over the pairs the decay holds, weighted by m.
struct Check {
  double gap, mean;
};

Check check(const Problem& p, const Block& m, const Block& origins) {
  const int z = p.z;
  std::vector<double> gaps(z), sums(z), weights(z);
  parallelFor(z, leastRows(z), [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      double row = 0, sum = 0, weight = 0;
      for (std::size_t k = std::size_t(i) * z; k < std::size_t(i + 1) * z; ++k) {
        row += m[k];
        if (p.holds(k)) {
          sum += m[k] * p.g(k);
          weight += m[k];
        }
      }
      gaps[i] = std::fabs(row - origins[i]), sums[i] = sum, weights[i] = weight;
    }
  });
  const double weight = inOrder(weights);
  return {inOrder(gaps), weight == 0 ? 0 : inOrder(sums) / weight};
}

// The model's flows for β: the decay of each pair balanced to the observed
// margins of the pairs it holds. The balancing takes back the division of a
// row by its nearest pair's decay, which keeps the far pairs from vanishing.
// m: the decay, the origin and destination totals, the balanced flows.
// Returns the iterations of the balancing and sets the model's mean.
int modelFlows(const Problem& p, const std::vector<double>& nearest, double beta, Blocks& m, double& mean) {
  const int z = p.z;
  parallelFor(z, leastRows(z), [&](int first, int last) { seedRows(p, nearest, beta, m[0], first, last); });
  // The balancing in rounds, until the rows meet their totals as the columns do.
  double total = 0;
  for (int i = 0; i < z; ++i) total += std::fabs(m[1][i]);
  for (int done = kBalancingRound;; done += kBalancingRound) {
    Redistr(m, z, kBalancingRound);
    const Check c = check(p, m[3], m[1]);
    mean = c.mean;
    if (!(c.gap > kBalancingTolerance * total) || done >= kBalancingIterations) return done;
    std::swap(m[0], m[3]);  // the next round starts where this one ended
  }
}

// The fit of the model's flows m to the observed ones over the pairs the
// decay holds, each row summed on its own, then the rows in order.
void fit(const Problem& p, const Block& m, double pairs, double flows, DecayCalibration& out) {
  const int z = p.z;
  const double mean = pairs == 0 ? 0 : flows / pairs;
  std::vector<double> squares(z), spreads(z);
  parallelFor(z, leastRows(z), [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      double square = 0, spread = 0;
      for (std::size_t k = std::size_t(i) * z; k < std::size_t(i + 1) * z; ++k) {
        if (!p.holds(k)) continue;
        const double e = double(p.flows[k]) - m[k];
        square += e * e;
        spread += (p.flows[k] - mean) * (p.flows[k] - mean);
      }
      squares[i] = square, spreads[i] = spread;
    }
  });
  const double square = inOrder(squares), spread = inOrder(spreads);
  out.srmse = mean == 0 ? 0 : std::sqrt(square / pairs) / mean;
  out.r2 = spread == 0 ? 0 : 1 - square / spread;
}

// The decay and the model's flows, Z x Z, and the margins.
Blocks workBlocks(int z) {
  const std::size_t cells = std::size_t(z) * z;
  return {blockToFill(cells), makeBlock(z), makeBlock(z), blockToFill(cells)};
}

// β with model and observed means within the tolerance: Hyman's first step
// β1 = β0 × model mean / observed mean, then secants, bisecting within the
// bracket of a change of sign once there is one.
// m: the blocks it works in (workBlocks), which the power's two
// calibrations share.
DecayCalibration solve(const Problem& p, Blocks& m) {
  const std::size_t cells = std::size_t(p.z) * p.z;
  const Observed observed = observe(p, m[1], m[2]);
  DecayCalibration out;
  out.tolerance = kCalibrationTolerance;
  const double flows = inOrder(observed.flows);
  out.observedMean = flows == 0 ? 0 : inOrder(observed.byG) / flows;
  out.excluded = inOrder(observed.excluded);
  const double target = out.observedMean;
  auto evaluate = [&](double beta) {
    const int balancing = modelFlows(p, observed.nearest, beta, m, out.modelMean);
    out.balancing = balancing;
    out.allBalancing += balancing;
    out.beta = beta;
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
  fit(p, m[3], double(cells - out.excluded), flows, out);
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
  Blocks m = workBlocks(numRows);
  return solve(Problem{flows, costs, numRows, form, logCost && form == DecayForm::Power, added}, m);
}

std::vector<std::string> CalibraEsponenziale(const Block& flows, const Block& costs, int numRows) {
  std::vector<std::string> lines;
  addLines(lines, "Esponenziale: lunghezza media (Hyman) e massima verosimiglianza", "Lunghezza media",
           calibrateDecay(flows, costs, numRows, DecayForm::Exponential, false, 0));
  return lines;
}

std::vector<std::string> CalibraPotenza(const Block& flows, const Block& costs, int numRows, double added) {
  std::vector<std::string> lines;
  Blocks m = workBlocks(numRows);
  addLines(lines, "Potenza: lunghezza media (Hyman)", "Lunghezza media",
           solve(Problem{flows, costs, numRows, DecayForm::Power, false, added}, m));
  addLines(lines, "Potenza: massima verosimiglianza", "Media di ln(costo)",
           solve(Problem{flows, costs, numRows, DecayForm::Power, true, added}, m));
  return lines;
}

}  // namespace kab
