// Accessibility, influence and independence of every zone: a Relazionale
// operand A of weights between zones combined with a Puntuale operand B of
// zone quantities. R is dataMatrix[2].
#include <algorithm>
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/zone_sums.h"

namespace kab {
namespace {

using zone_sums::rel;

// R[i][v] = Σ over j ascending of A[i][v][j] × B[j] (byDestination) or
// × B[i], skipping j = i when net. A skipped term adds +0, which leaves a
// float sum as it was (the sum starts at +0 and is never -0).
// The choices are constants, so that the loops test nothing but j = i.
template <bool byDestination, bool net>
void weightedRowSums(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  const std::vector<float> s = zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) {
    const double term = double(A[rel(i, v, j, Z, N)]) * (byDestination ? B[j] : B[i]);
    return net && j == i ? 0.0 : term;
  });
  std::copy(s.begin(), s.end(), dataMatrix[2].begin());
}

// Independence of zone i in column v of B (A is one Z × Z matrix):
//   S1 = Σ j≠i A[i][j] × B[i][v], S2 = Σ j≠i A[j][i] × B[j][v],
//   S3 = Σ j≠i A[j][j] × B[j][v]; a zero S2 or S3 becomes 1;
//   R[i][v] = safeDiv(safeDiv(A[i][i] × B[i][v] × S1, S2), S3).
// Each sum runs over j ascending; a left-out term adds +0.
void independence(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  auto a = [&](int i, int j) { return A[static_cast<std::size_t>(i) * Z + j]; };
  auto b = [&](int i, int v) { return B[static_cast<std::size_t>(i) * N + v]; };
  std::vector<float> diagonal(Z);
  for (int j = 0; j < Z; ++j) diagonal[j] = a(j, j);

  const std::vector<float> s1 = zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) {
    const double term = double(a(i, j)) * b(i, v);
    return j == i ? 0.0 : term;
  });
  // The sums over the origins j of each destination i, from the rows in order.
  const std::vector<float> s2 = zone_sums::perDestinationByArt(Z, N, [&](int j, int v, int i) {
    const double term = double(a(j, i)) * b(j, v);
    return j == i ? 0.0 : term;
  });
  const std::vector<float> s3 = zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) {
    const double term = double(diagonal[j]) * b(j, v);
    return j == i ? 0.0 : term;
  });
  for (int i = 0; i < Z; ++i)
    for (int v = 0; v < N; ++v) {
      const std::size_t k = static_cast<std::size_t>(i) * N + v;
      const float S2 = s2[k] == 0.0f ? 1.0f : s2[k];
      const float S3 = s3[k] == 0.0f ? 1.0f : s3[k];
      const double numerator = static_cast<double>(a(i, i)) * b(i, v) * s1[k];
      R[k] = safeDiv(safeDiv(static_cast<float>(numerator), S2), S3);
    }
}

}  // namespace

void AccSempl(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums<true, false>(dataMatrix, numRows, numArt);
}

void AccSemplNetta(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums<true, true>(dataMatrix, numRows, numArt);
}

void InfSempl(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums<false, false>(dataMatrix, numRows, numArt);
}

void InfSemplNetta(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums<false, true>(dataMatrix, numRows, numArt);
}

void Indipendenza(Blocks& dataMatrix, int numRows, int numArt) {
  independence(dataMatrix, numRows, numArt);
}

// The same computation as Indipendenza: its three sums already leave out j = i.
void IndipendenzaNetta(Blocks& dataMatrix, int numRows, int numArt) {
  independence(dataMatrix, numRows, numArt);
}

}  // namespace kab
