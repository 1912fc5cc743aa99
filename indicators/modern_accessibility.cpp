// The accessibility measures of today's planning practice: opportunities
// within a limit, gravity accessibility with further decay functions, the
// floating-catchment ratios of supply to demand, and the inequality of
// access over the zones, weighted by their population.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {

namespace {

using zone_sums::rel;

// R[i][v] = Σ over j ascending of w[i][v][j] × B[j], a float sum per zone
// and articulation, where w = weight(v, A[i][v][j]) rounded to float: the
// decay matrix, as a decay command would make it, then the simple
// accessibility of it, whose kernels sum it.
template <class Weight>
void decayedSums(Blocks& dataMatrix, int numRows, int numArt, Weight weight) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  Blocks m;
  m[0] = blockToFill(A.size());
  parallelFor(Z, leastRows(static_cast<long long>(Z) * N), [&](int first, int last) {
    for (int i = first; i < last; ++i)
      for (int v = 0; v < N; ++v)
        for (int j = 0; j < Z; ++j) m[0][rel(i, v, j, Z, N)] = static_cast<float>(weight(v, A[rel(i, v, j, Z, N)]));
  });
  m[1] = dataMatrix[1];
  m[2] = std::move(dataMatrix[2]);
  AccSempl(m, Z, N);
  dataMatrix[2] = std::move(m[2]);
}

// The sums of K rows side by side, each its own chain with j ascending:
// s[k] = Σ j weight(rows[k][j]) × b[j].
template <int K, class Weight>
void rowChains(const float* const* rows, const float* b, int z, float* s, Weight weight) {
  float t[K] = {};
  for (int j = 0; j < z; ++j) {
    const double bj = b[j];
    for (int k = 0; k < K; ++k) t[k] = static_cast<float>(t[k] + weight(rows[k][j]) * bj);
  }
  std::copy(t, t + K, s);
}

// The weight of the enhanced catchment: three bands of a third of the limit
// each, weighted as Luo and Qi (2009) weigh their bands of 10, 20 and 30
// minutes by a gaussian decay; nothing beyond the limit.
double bandWeight(double d, double limit) {
  if (d <= limit / 3) return 1.00;
  if (d <= 2 * limit / 3) return 0.68;
  if (d <= limit) return 0.22;
  return 0.0;
}

// Supply over the demand it reaches, then the ratios each zone reaches:
//   r[j] = B[j] / Σ k w(A[k][j]) C[k] (0 when it reaches no demand),
//   R[i] = Σ j w(A[i][j]) r[j],
// A one Z × Z matrix, B the supply, C the demand; R is dataMatrix[3].
template <class Weight>
void catchmentRatios(Blocks& dataMatrix, int numRows, Weight weight) {
  const int Z = numRows;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  const Block& C = dataMatrix[2];
  Block& R = dataMatrix[3];
  auto a = [&](int i, int j) { return A[static_cast<std::size_t>(i) * Z + j]; };
  // The demand of each supply zone j, its terms with k ascending; the
  // destinations in ranges side by side, each walking the rows in order.
  std::vector<float> ratio(Z, 0.0f);
  parallelFor(Z, leastRows(Z), [&](int first, int last) {
    std::vector<float> demand(last - first, 0.0f);
    for (int k = 0; k < Z; ++k)
      for (int j = first; j < last; ++j)
        demand[j - first] = static_cast<float>(demand[j - first] + weight(a(k, j)) * C[k]);
    for (int j = first; j < last; ++j)
      ratio[j] = demand[j - first] == 0.0f ? 0.0f : static_cast<float>(double(B[j]) / demand[j - first]);
  });
  constexpr int kSide = 8;
  parallelFor(Z, std::max(kSide, leastRows(Z)), [&](int first, int last) {
    for (int i = first; i < last; i += kSide) {
      const int n = std::min(kSide, last - i);
      const float* rows[kSide];
      for (int k = 0; k < n; ++k) rows[k] = &A[static_cast<std::size_t>(i + k) * Z];
      if (n == kSide)
        rowChains<kSide>(rows, ratio.data(), Z, &R[i], weight);
      else
        for (int k = 0; k < n; ++k) rowChains<1>(rows + k, ratio.data(), Z, &R[i + k], weight);
    }
  });
}

}  // namespace

void OppCumulative(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit) {
  if (const auto kernel = kernels().OppCumulative) return kernel(dataMatrix, numRows, numArt, coef, limit);
  decayedSums(dataMatrix, numRows, numArt, [limit](int, float d) { return d <= limit ? 1.0 : 0.0; });
}

void AccGaussian(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit) {
  if (const auto kernel = kernels().AccGaussian) return kernel(dataMatrix, numRows, numArt, coef, limit);
  decayedSums(dataMatrix, numRows, numArt, [&coef](int v, float d) {
    // Below −746 exp gives +0, which it takes long to find.
    const double x = -double(coef.beta[v]) * (double(d) * d);
    return x < -746 ? 0.0 : std::exp(x);
  });
}

void AccLogistic(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit) {
  if (const auto kernel = kernels().AccLogistic) return kernel(dataMatrix, numRows, numArt, coef, limit);
  decayedSums(dataMatrix, numRows, numArt,
              [&coef, limit](int v, float d) { return 1.0 / (1.0 + std::exp(double(coef.beta[v]) * (d - limit))); });
}

void AccLinear(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit) {
  if (const auto kernel = kernels().AccLinear) return kernel(dataMatrix, numRows, numArt, coef, limit);
  decayedSums(dataMatrix, numRows, numArt,
              [limit](int, float d) { return limit > 0 && d < limit ? 1.0 - d / limit : 0.0; });
}

void Catchment2SFCA(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit) {
  if (const auto kernel = kernels().Catchment2SFCA) return kernel(dataMatrix, numRows, numArt, coef, limit);
  catchmentRatios(dataMatrix, numRows, [limit](float d) { return d <= limit ? 1.0 : 0.0; });
}

void CatchmentE2SFCA(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit) {
  if (const auto kernel = kernels().CatchmentE2SFCA) return kernel(dataMatrix, numRows, numArt, coef, limit);
  catchmentRatios(dataMatrix, numRows, [limit](float d) { return bandWeight(d, limit); });
}

AccessInequality accessInequality(const float* values, int stride, const float* population, int numRows) {
  // The zones that hold residents and a value of access that is one.
  std::vector<int> zones;
  for (int i = 0; i < numRows; ++i)
    if (population[i] > 0.0f && values[static_cast<std::size_t>(i) * stride] >= 0.0f) zones.push_back(i);
  auto x = [&](int i) { return double(values[static_cast<std::size_t>(i) * stride]); };
  std::stable_sort(zones.begin(), zones.end(), [&](int p, int q) { return x(p) < x(q); });
  AccessInequality out;
  out.zones = static_cast<int>(zones.size());
  double w = 0, wx = 0;
  for (const int i : zones) {
    w += population[i];
    wx += population[i] * x(i);
  }
  if (w == 0 || wx == 0) return out;
  out.mean = wx / w;
  // Gini from the Lorenz curve of the zones in ascending order of access.
  double lorenz = 0, before = 0;
  for (const int i : zones) {
    const double after = before + population[i] * x(i);
    lorenz += population[i] / w * (before + after) / wx;
    before = after;
  }
  out.gini = 1 - lorenz;
  for (const int i : zones) {
    const double share = x(i) / out.mean;
    if (share > 0) out.theil += population[i] / w * share * std::log(share);
  }
  return out;
}

std::vector<std::string> AccessInequalityLines(const Block& a, const Block& population, int numRows, int numArt,
                                               const std::vector<std::string>& dataNames) {
  std::vector<std::string> lines;
  char line[128];
  for (int v = 0; v < numArt; ++v) {
    const AccessInequality q = accessInequality(a.data() + v, numArt, population.data(), numRows);
    std::snprintf(line, sizeof line, "<%s>", dataNames[v].c_str());
    lines.push_back(line);
    std::snprintf(line, sizeof line, "   Media ponderata: %.7g", q.mean);
    lines.push_back(line);
    std::snprintf(line, sizeof line, "   Gini: %f", q.gini);
    lines.push_back(line);
    std::snprintf(line, sizeof line, "   Theil: %f", q.theil);
    lines.push_back(line);
    std::snprintf(line, sizeof line, "   Zone considerate: %d di %d", q.zones, numRows);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kab
