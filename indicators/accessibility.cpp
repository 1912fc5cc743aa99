// Accessibility, influence and independence of every zone: a Relazionale
// operand A of weights between zones combined with a Puntuale operand B of
// zone quantities. R is dataMatrix[2].
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {
namespace {
using zone_sums::rel;
}  // namespace

// R[i][v] = Σ over j ascending of A[i][v][j] × B[j] (byDestination) or
// × B[i], skipping j = i when net. The N sums of a zone run side by side.
void weightedRowSums(Blocks& dataMatrix, int numRows, int numArt, bool byDestination, bool net) {
  if (const auto kernel = kernels().weightedRowSums) return kernel(dataMatrix, numRows, numArt, byDestination, net);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  std::vector<float> s(N);
  for (int i = 0; i < Z; ++i) {
    s.assign(N, 0.0f);
    for (int j = 0; j < Z; ++j) {
      if (net && j == i) continue;
      const double weight = byDestination ? B[j] : B[i];
      for (int v = 0; v < N; ++v) s[v] = static_cast<float>(s[v] + A[rel(i, v, j, Z, N)] * weight);
    }
    for (int v = 0; v < N; ++v) R[static_cast<std::size_t>(i) * N + v] = s[v];
  }
}

// Independence of zone i in column v of B (A is one Z × Z matrix):
//   S1 = Σ j≠i A[i][j] × B[i][v], S2 = Σ j≠i A[j][i] × B[j][v],
//   S3 = Σ j≠i A[j][j] × B[j][v]; a zero S2 or S3 becomes 1;
//   R[i][v] = safeDiv(safeDiv(A[i][i] × B[i][v] × S1, S2), S3).
void independence(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().independence) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  auto a = [&](int i, int j) { return A[static_cast<std::size_t>(i) * Z + j]; };
  auto b = [&](int i, int v) { return B[static_cast<std::size_t>(i) * N + v]; };

  // S2 of every zone, from the rows of A in order (j ascending for each zone).
  std::vector<float> s2(static_cast<std::size_t>(Z) * N, 0.0f);
  for (int j = 0; j < Z; ++j)
    for (int i = 0; i < Z; ++i) {
      if (i == j) continue;
      const double aji = a(j, i);
      float* s = &s2[static_cast<std::size_t>(i) * N];
      for (int v = 0; v < N; ++v) s[v] = static_cast<float>(s[v] + aji * b(j, v));
    }

  std::vector<float> s1(N), s3(N);
  for (int i = 0; i < Z; ++i) {
    s1.assign(N, 0.0f);
    s3.assign(N, 0.0f);
    for (int j = 0; j < Z; ++j) {
      if (j == i) continue;
      const double aij = a(i, j), ajj = a(j, j);
      for (int v = 0; v < N; ++v) {
        s1[v] = static_cast<float>(s1[v] + aij * b(i, v));
        s3[v] = static_cast<float>(s3[v] + ajj * b(j, v));
      }
    }
    for (int v = 0; v < N; ++v) {
      float S2 = s2[static_cast<std::size_t>(i) * N + v];
      float S3 = s3[v];
      if (S2 == 0.0f) S2 = 1.0f;
      if (S3 == 0.0f) S3 = 1.0f;
      const double numerator = static_cast<double>(a(i, i)) * b(i, v) * s1[v];
      R[static_cast<std::size_t>(i) * N + v] = safeDiv(safeDiv(static_cast<float>(numerator), S2), S3);
    }
  }
}

void AccSempl(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums(dataMatrix, numRows, numArt, true, false);
}

void AccSemplNetta(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums(dataMatrix, numRows, numArt, true, true);
}

void InfSempl(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums(dataMatrix, numRows, numArt, false, false);
}

void InfSemplNetta(Blocks& dataMatrix, int numRows, int numArt) {
  weightedRowSums(dataMatrix, numRows, numArt, false, true);
}

void Indipendenza(Blocks& dataMatrix, int numRows, int numArt) {
  independence(dataMatrix, numRows, numArt);
}

// The same computation as Indipendenza: its three sums already leave out j = i.
void IndipendenzaNetta(Blocks& dataMatrix, int numRows, int numArt) {
  independence(dataMatrix, numRows, numArt);
}

}  // namespace kab
