// Potential levels of use and of production, and the efficacy ratio.
// A Relazionale (flows) and B Puntuale, both with N articulations; R is
// dataMatrix[2].
#include <algorithm>
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {

using zone_sums::rel;

// R[i][v] = Σ over j of safeDiv(A[i][v][j], D(v, j)) × B[j][v], where
// D(v, j) = Σ over h of A[h][v][j], the flows reaching j (computed once).
void PotenzFruiz(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().PotenzFruiz) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> D =
      zone_sums::perDestinationByArt(Z, N, [&](int h, int v, int j) { return double(A[rel(h, v, j, Z, N)]); });
  // The N sums of a zone run side by side, each over j ascending.
  std::vector<float> S(N);
  for (int i = 0; i < Z; ++i) {
    S.assign(N, 0.0f);
    for (int j = 0; j < Z; ++j)
      for (int v = 0; v < N; ++v) {
        const float share = safeDiv(A[rel(i, v, j, Z, N)], D[j * N + v]);
        S[v] = static_cast<float>(S[v] + double(share) * B[j * N + v]);
      }
    for (int v = 0; v < N; ++v) R[i * N + v] = S[v];
  }
}

// R[j][v] = Σ over i of safeDiv(A[i][v][j], O(i, v)) × B[i][v], where
// O(i, v) = Σ over k of A[i][v][k], the flows leaving i (computed once).
// The sums of all destinations run side by side, i ascending for each.
void PotenzProd(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().PotenzProd) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> O =
      zone_sums::perOriginByArt(Z, N, [&](int i, int v, int k) { return double(A[rel(i, v, k, Z, N)]); });
  const std::vector<float> S = zone_sums::perDestinationByArt(
      Z, N, [&](int i, int v, int j) { return double(safeDiv(A[rel(i, v, j, Z, N)], O[i * N + v])) * B[i * N + v]; });
  std::copy(S.begin(), S.end(), R.begin());
}

// R[j][v] = safeDiv(A[j][v], B[j][v]), articulations in the outer loop.
void Efficacia(Blocks& dataMatrix, int numRows, int numArt) {
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  for (int v = 0; v < numArt; ++v)
    for (int j = 0; j < numRows; ++j) R[j * numArt + v] = safeDiv(A[j * numArt + v], B[j * numArt + v]);
}

}  // namespace kab
