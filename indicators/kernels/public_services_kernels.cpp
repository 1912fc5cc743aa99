// The kernels of indicators/public_services.cpp: its formulas run side by side
// in vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Public-service indicators. The flows A[i][v][j] of the users go from the
// residence zone i to the service zone j in articulation v. The conditioned
// indicators count only the flows whose time B[i][v][j] is within tLim
// (a time equal to tLim is within). R is dataMatrix[2].
#include <algorithm>
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/kernels/quotient_sums.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {
namespace {

using zone_sums::rel;

// All flows reaching each zone j: Σ over v, then over origins i.
std::vector<float> inflows(const Block& A, int Z, int N) {
  return zone_sums::perDestination(Z, N, [&](int i, int v, int j) { return A[rel(i, v, j, Z, N)]; });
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
  // The flows within the limit and all flows, from one reading of the blocks.
  auto withinAndAll = [&](int i, int v, int j) {
    const std::size_t e = rel(i, v, j, Z, N);
    const float flow = A[e];
    return zone_sums::Terms<float, 2>{{B[e] <= tLim ? flow : 0.0f, flow}};
  };
  zone_sums::Sums<2> sums;
  if (byService && general)
    sums = zone_sums::perDestination(Z, N, withinAndAll);
  else if (byService)
    sums = zone_sums::perDestinationByArt(Z, N, withinAndAll);
  else if (general)
    sums = zone_sums::perOrigin(Z, N, withinAndAll);
  else
    sums = zone_sums::perOriginByArt(Z, N, withinAndAll);
  const std::vector<float>& numerator = sums[0];
  const std::vector<float>& denominator = sums[1];
  for (std::size_t k = 0; k < numerator.size(); ++k) dataMatrix[2][k] = safeDiv(numerator[k], denominator[k]);
}

}  // namespace

// R[i][v] = Σ over j of safeDiv(A[i][v][j], D[j]) × B[j], with
// D[j] = Σ over h, then over articulations w, of A[h][w][j] (summed once).
void SpesaTotArt(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  auto row = [&](int r) { return &A[static_cast<std::size_t>(r) * Z]; };
  const std::vector<float> D = quotient_sums::columnTotals(Z * N, Z, row);  // rows in memory order
  quotient_sums::allRows(Z * N, Z, row, D, dataMatrix[1].data(), dataMatrix[2].data());
}

// R[j] = safeDiv(Σ v Σ i A[i][v][j], B[j]).
void UtOffEsist(Blocks& dataMatrix, int numRows, int numArt) {
  const std::vector<float> users = inflows(dataMatrix[0], numRows, numArt);
  for (int j = 0; j < numRows; ++j) dataMatrix[2][j] = safeDiv(users[j], dataMatrix[1][j]);
}

// R[j] = safeDiv(A[j], Σ v Σ i B[i][v][j]); numArt is that of B.
void CostoUnitFruitEff(Blocks& dataMatrix, int numRows, int numArt) {
  const std::vector<float> users = inflows(dataMatrix[1], numRows, numArt);
  for (int j = 0; j < numRows; ++j) dataMatrix[2][j] = safeDiv(dataMatrix[0][j], users[j]);
}

void AutoSoddisfTot(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  conditionedShare(dataMatrix, numRows, numArt, coef, false, true);
}

void AutoSoddisfArt(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  conditionedShare(dataMatrix, numRows, numArt, coef, false, false);
}

void AutoContTotForn(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  conditionedShare(dataMatrix, numRows, numArt, coef, true, true);
}

void AutoContArtForn(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  conditionedShare(dataMatrix, numRows, numArt, coef, true, false);
}

}  // namespace kab::CORVANA_KERNELS
