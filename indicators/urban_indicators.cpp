// Urban indicators: the surplus that the zones offer to each zone, measured
// with the logarithm of a zone quantity and the costs of reaching the zone,
// and revenue indices relating a zone quantity to the flows reaching it.
#include <cmath>
#include <cstddef>
#include <vector>

#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {
namespace {

using zone_sums::rel;

using steps::LogTerms;

LogTerms logTerms(const Block& x, float alfabeta) {
  LogTerms terms{std::vector<double>(x.size(), 0.0), std::vector<char>(x.size(), 0)};
  for (std::size_t k = 0; k < x.size(); ++k)
    if (x[k] > 0.0f) {
      terms.value[k] = double(alfabeta) * std::log(double(x[k]));
      terms.counts[k] = 1;
    }
  return terms;
}

// G[j] = Σ over v ascending of mu[v] × B[i][v][j], for every j of row zone i.
void weightedCosts(const Block& B, int Z, int N, int i, const Coefficients& coef, std::vector<float>& G) {
  G.assign(Z, 0.0f);
  for (int v = 0; v < N; ++v) {
    const float* b = &B[rel(i, v, 0, Z, N)];
    const double mu = coef.mu[v];
    for (int j = 0; j < Z; ++j) G[j] = static_cast<float>(G[j] + mu * b[j]);
  }
}

}  // namespace

// R[i] = Σ over j with A[j] > 0 of (alfabeta × ln A[j] − G), G the
// mu-weighted costs from i to j over the N articulations of B.
void SurpAtt(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().SurpAtt) return kernel(dataMatrix, numRows, numArt, coef);
  const int Z = numRows, N = numArt;
  const LogTerms ln = logTerms(dataMatrix[0], coef.alfabeta);
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  std::vector<float> G;
  for (int i = 0; i < Z; ++i) {
    weightedCosts(B, Z, N, i, coef, G);
    float S = 0;
    for (int j = 0; j < Z; ++j)
      if (ln.counts[j]) S = static_cast<float>(S + (ln.value[j] - G[j]));
    R[i] = S;
  }
}

// R[i][m] = Σ over j with A[j] > 0 of (alfabeta × ln A[j] − G) × C[i][m][j],
// G as in SurpAtt (the same for every m); R is dataMatrix[3].
void SurpTot(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().SurpTot) return kernel(dataMatrix, numRows, numArt, coef);
  const int Z = numRows, N = numArt;
  const LogTerms ln = logTerms(dataMatrix[0], coef.alfabeta);
  const Block& B = dataMatrix[1];
  const Block& C = dataMatrix[2];
  Block& R = dataMatrix[3];
  std::vector<float> G;
  for (int i = 0; i < Z; ++i) {
    weightedCosts(B, Z, N, i, coef, G);
    for (int m = 0; m < N; ++m) {
      const float* c = &C[rel(i, m, 0, Z, N)];
      float S = 0;
      for (int j = 0; j < Z; ++j)
        if (ln.counts[j]) S = static_cast<float>(S + (ln.value[j] - G[j]) * c[j]);
      R[static_cast<std::size_t>(i) * N + m] = S;
    }
  }
}

// R[i][v] = safeDiv(Σ over j with A[j][v] > 0 of (alfabeta × ln A[j][v] −
// B[i][j]), C[i]); B has one articulation, its cost is not weighted by mu.
void SurpPro(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().SurpPro) return kernel(dataMatrix, numRows, numArt, coef);
  const int Z = numRows, N = numArt;
  const LogTerms ln = logTerms(dataMatrix[0], coef.alfabeta);
  const Block& B = dataMatrix[1];
  const Block& C = dataMatrix[2];
  Block& R = dataMatrix[3];
  std::vector<float> S(N);
  for (int i = 0; i < Z; ++i) {
    S.assign(N, 0.0f);  // the N sums of a zone run side by side, j ascending
    for (int j = 0; j < Z; ++j) {
      const double cost = B[static_cast<std::size_t>(i) * Z + j];
      for (int v = 0; v < N; ++v) {
        const std::size_t k = static_cast<std::size_t>(j) * N + v;
        if (ln.counts[k]) S[v] = static_cast<float>(S[v] + (ln.value[k] - cost));
      }
    }
    for (int v = 0; v < N; ++v) R[static_cast<std::size_t>(i) * N + v] = safeDiv(S[v], C[i]);
  }
}

// R[j] = safeDiv(Σ v A[j][v], Σ v Σ i B[i][v][j]).
void RicavoPotTot(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().RicavoPotTot) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> inflow =
      zone_sums::perDestination(Z, N, [&](int i, int v, int j) { return double(B[rel(i, v, j, Z, N)]); });
  for (int j = 0; j < Z; ++j) {
    float total = 0;
    for (int v = 0; v < N; ++v) total = static_cast<float>(total + double(A[static_cast<std::size_t>(j) * N + v]));
    R[j] = safeDiv(total, inflow[j]);
  }
}

// R[j][v] = safeDiv(A[j][v], Σ i B[i][v][j]).
void RicavoPotArt(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().RicavoPotArt) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> inflow =
      zone_sums::perDestinationByArt(Z, N, [&](int i, int v, int j) { return double(B[rel(i, v, j, Z, N)]); });
  for (std::size_t k = 0; k < inflow.size(); ++k) R[k] = safeDiv(A[k], inflow[k]);
}

// R[j] = safeDiv(Σ v Σ i A[i][v][j], B[j]).
void RicavoUnit(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().RicavoUnit) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> inflow =
      zone_sums::perDestination(Z, N, [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); });
  for (int j = 0; j < Z; ++j) R[j] = safeDiv(inflow[j], B[j]);
}

}  // namespace kab
