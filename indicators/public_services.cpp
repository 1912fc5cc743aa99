// Public-service indicators. The flows A[i][v][j] of the users go from the
// residence zone i to the service zone j in articulation v. The conditioned
// indicators count only the flows whose time B[i][v][j] is within tLim
// (a time equal to tLim is within). R is dataMatrix[2].
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {
namespace {

using zone_sums::rel;

// All flows reaching each zone j: Σ over v, then over origins i.
std::vector<float> inflows(const Block& A, int Z, int N) {
  return zone_sums::perDestination(Z, N, [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); });
}

// safeDiv(flows within the limit, all flows), per zone of the side and per
// articulation or over all of them. A flow beyond the limit adds 0 to the
// numerator, which leaves a float sum as it was.
void conditionedShare(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, bool byService,
                      bool general) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  const float tLim = coef.tLim;
  auto within = [&](int i, int v, int j) {
    const std::size_t e = rel(i, v, j, Z, N);
    const float flow = A[e];
    const float counted[2] = {0.0f, flow};  // a select, not a branch on random times
    return double(counted[B[e] <= tLim]);
  };
  auto all = [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); };
  std::vector<float> numerator, denominator;
  if (byService && general) {
    numerator = zone_sums::perDestination(Z, N, within);
    denominator = zone_sums::perDestination(Z, N, all);
  } else if (byService) {
    numerator = zone_sums::perDestinationByArt(Z, N, within);
    denominator = zone_sums::perDestinationByArt(Z, N, all);
  } else if (general) {
    numerator = zone_sums::perOrigin(Z, N, within);
    denominator = zone_sums::perOrigin(Z, N, all);
  } else {
    numerator = zone_sums::perOriginByArt(Z, N, within);
    denominator = zone_sums::perOriginByArt(Z, N, all);
  }
  for (std::size_t k = 0; k < numerator.size(); ++k) dataMatrix[2][k] = safeDiv(numerator[k], denominator[k]);
}

}  // namespace

// R[i][v] = Σ over j of safeDiv(A[i][v][j], D[j]) × B[j], with
// D[j] = Σ over h, then over articulations w, of A[h][w][j] (summed once).
void SpesaTotArt(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().SpesaTotArt) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  std::vector<float> D(Z, 0.0f);
  for (int h = 0; h < Z; ++h)  // rows in memory order: h, then w
    for (int w = 0; w < N; ++w) {
      const float* a = &A[rel(h, w, 0, Z, N)];
      for (int j = 0; j < Z; ++j) D[j] = static_cast<float>(D[j] + double(a[j]));
    }
  const std::vector<float> spending = zone_sums::perOriginByArt(
      Z, N, [&](int i, int v, int j) { return double(safeDiv(A[rel(i, v, j, Z, N)], D[j])) * B[j]; });
  for (std::size_t k = 0; k < spending.size(); ++k) dataMatrix[2][k] = spending[k];
}

// R[j] = safeDiv(Σ v Σ i A[i][v][j], B[j]).
void UtOffEsist(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().UtOffEsist) return kernel(dataMatrix, numRows, numArt);
  const std::vector<float> users = inflows(dataMatrix[0], numRows, numArt);
  for (int j = 0; j < numRows; ++j) dataMatrix[2][j] = safeDiv(users[j], dataMatrix[1][j]);
}

// R[j] = safeDiv(A[j], Σ v Σ i B[i][v][j]); numArt is that of B.
void CostoUnitFruitEff(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().CostoUnitFruitEff) return kernel(dataMatrix, numRows, numArt);
  const std::vector<float> users = inflows(dataMatrix[1], numRows, numArt);
  for (int j = 0; j < numRows; ++j) dataMatrix[2][j] = safeDiv(dataMatrix[0][j], users[j]);
}

void AutoSoddisfTot(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().AutoSoddisfTot) return kernel(dataMatrix, numRows, numArt, coef);
  conditionedShare(dataMatrix, numRows, numArt, coef, false, true);
}

void AutoSoddisfArt(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().AutoSoddisfArt) return kernel(dataMatrix, numRows, numArt, coef);
  conditionedShare(dataMatrix, numRows, numArt, coef, false, false);
}

void AutoContTotForn(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().AutoContTotForn) return kernel(dataMatrix, numRows, numArt, coef);
  conditionedShare(dataMatrix, numRows, numArt, coef, true, true);
}

void AutoContArtForn(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().AutoContArtForn) return kernel(dataMatrix, numRows, numArt, coef);
  conditionedShare(dataMatrix, numRows, numArt, coef, true, false);
}

}  // namespace kab
