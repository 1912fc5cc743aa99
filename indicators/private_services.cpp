// Private-service indicators. The flows A[i][v][j] of the users go from the
// residence zone i to the service zone j in articulation v; B holds a zone
// quantity (supply, residents, prices). R is dataMatrix[2], except for
// SurpServ (dataMatrix[3]).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {
namespace {

using zone_sums::rel;

using steps::rowTotals;

// All flows reaching each zone j: Σ over v, then over origins i.
std::vector<float> inflows(const Block& A, int Z, int N) {
  return zone_sums::perDestination(Z, N, [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); });
}

// The priced flows reaching each zone j: Σ over v, then i, of A[i][v][j] × B[i][v].
std::vector<float> pricedInflows(const Block& A, const Block& B, int Z, int N) {
  return zone_sums::perDestination(Z, N, [&](int i, int v, int j) {
    return double(A[rel(i, v, j, Z, N)]) * B[static_cast<std::size_t>(i) * N + v];
  });
}

// Q = Σ over service zones k, then residence zones i, then articulations v,
// of safeDiv(A[i][v][k] × B[i][v], C[k]), in one accumulator. The terms of a
// few service zones are gathered from the rows in memory order, then added in
// the order of the sum.
float servicesSurplusTotal(const Block& A, const Block& B, const Block& C, int Z, int N) {
  constexpr int kSide = 16;
  std::vector<float> terms(static_cast<std::size_t>(kSide) * Z * N);
  const std::size_t perZone = static_cast<std::size_t>(Z) * N;
  float Q = 0;
  for (int k0 = 0; k0 < Z; k0 += kSide) {
    const int count = std::min(kSide, Z - k0);
    for (int i = 0; i < Z; ++i)
      for (int v = 0; v < N; ++v) {
        const float* a = &A[rel(i, v, k0, Z, N)];
        const double price = B[static_cast<std::size_t>(i) * N + v];
        const std::size_t at = static_cast<std::size_t>(i) * N + v;
        for (int q = 0; q < count; ++q) terms[q * perZone + at] = safeDiv(static_cast<float>(a[q] * price), C[k0 + q]);
      }
    // A float sum of two floats rounds exactly as their double sum does.
    for (std::size_t t = 0; t < count * perZone; ++t) Q = Q + terms[t];
  }
  return Q;
}

}  // namespace

// R[i] = Σ over j of safeDiv(O, D) × B[j], with O = Σ v A[i][v][j] and
// D = Σ v Σ h A[h][v][j] (the same for every i, summed once).
void PotenzFruizTot(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().PotenzFruizTot) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> D = inflows(A, Z, N);
  std::vector<float> O(Z);
  for (int i = 0; i < Z; ++i) {
    O.assign(Z, 0.0f);  // the flows from i to every j, v ascending
    for (int v = 0; v < N; ++v) {
      const float* a = &A[rel(i, v, 0, Z, N)];
      for (int j = 0; j < Z; ++j) O[j] = static_cast<float>(O[j] + double(a[j]));
    }
    float S = 0;
    for (int j = 0; j < Z; ++j) S = static_cast<float>(S + double(safeDiv(O[j], D[j])) * B[j]);
    R[i] = S;
  }
}

// R[i][v] = safeDiv(Σ j A[i][v][j], B[i][v]).
void TassoFruiz1(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().TassoFruiz1) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const std::vector<float> out =
      zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); });
  for (std::size_t k = 0; k < out.size(); ++k) dataMatrix[2][k] = safeDiv(out[k], dataMatrix[1][k]);
}

// R[i] = safeDiv(Σ v Σ j A[i][v][j], Σ v B[i][v]).
void TassoFruiz2(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().TassoFruiz2) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const std::vector<float> out =
      zone_sums::perOrigin(Z, N, [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); });
  const std::vector<float> residents = rowTotals(dataMatrix[1], Z, N);
  for (int i = 0; i < Z; ++i) dataMatrix[2][i] = safeDiv(out[i], residents[i]);
}

// R[i][v] = safeDiv(A[i], B[i][v]); numArt is the column count of B.
void EfficaciaDistr(Blocks& dataMatrix, int numRows, int numArt) {
  for (int i = 0; i < numRows; ++i)
    for (int v = 0; v < numArt; ++v) {
      const std::size_t k = static_cast<std::size_t>(i) * numArt + v;
      dataMatrix[2][k] = safeDiv(dataMatrix[0][i], dataMatrix[1][k]);
    }
}

// R[j][v] = safeDiv(Σ i A[i][v][j], B[j][v]).
void TassoUtilizzo1(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().TassoUtilizzo1) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const std::vector<float> in =
      zone_sums::perDestinationByArt(Z, N, [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); });
  for (std::size_t k = 0; k < in.size(); ++k) dataMatrix[2][k] = safeDiv(in[k], dataMatrix[1][k]);
}

// R[j] = safeDiv(Σ v Σ i A[i][v][j], Σ v B[j][v]).
void TassoUtilizzo2(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().TassoUtilizzo2) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const std::vector<float> in = inflows(dataMatrix[0], Z, N);
  const std::vector<float> supply = rowTotals(dataMatrix[1], Z, N);
  for (int j = 0; j < Z; ++j) dataMatrix[2][j] = safeDiv(in[j], supply[j]);
}

// R[j] = safeDiv(A[j], Σ v B[j][v]); numArt is the column count of B.
void EfficienzaDistr(Blocks& dataMatrix, int numRows, int numArt) {
  const std::vector<float> total = rowTotals(dataMatrix[1], numRows, numArt);
  for (int j = 0; j < numRows; ++j) dataMatrix[2][j] = safeDiv(dataMatrix[0][j], total[j]);
}

// R[j] = Σ v Σ i A[i][v][j] × B[i][v]: each flow at the price of its
// residence zone and category.
void RicavoTot(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().RicavoTot) return kernel(dataMatrix, numRows, numArt);
  const std::vector<float> revenue = pricedInflows(dataMatrix[0], dataMatrix[1], numRows, numArt);
  std::copy(revenue.begin(), revenue.end(), dataMatrix[2].begin());
}

// R[j] = Σ v (A[j][v] × M(v)) / Z, M(v) = Σ i B[i][v]: each term formed and
// divided in double, then added to the float accumulator.
void RicavoAtt(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  std::vector<float> M(N, 0.0f);
  for (int i = 0; i < Z; ++i)
    for (int v = 0; v < N; ++v) M[v] = static_cast<float>(M[v] + double(B[static_cast<std::size_t>(i) * N + v]));
  const double zones = static_cast<float>(Z);
  for (int j = 0; j < Z; ++j) {
    float S = 0;
    for (int v = 0; v < N; ++v)
      S = static_cast<float>(S + double(A[static_cast<std::size_t>(j) * N + v]) * M[v] / zones);
    dataMatrix[2][j] = S;
  }
}

// R[j] = V − (Q × C[j]) / Z, V the priced inflows of j (as RicavoTot) and Q
// the priced flows over the C of their service zone, summed once.
void SurpServ(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().SurpServ) return kernel(dataMatrix, numRows, numArt);
  const int Z = numRows, N = numArt;
  const Block& C = dataMatrix[2];
  const float Q = servicesSurplusTotal(dataMatrix[0], dataMatrix[1], C, Z, N);
  const std::vector<float> V = pricedInflows(dataMatrix[0], dataMatrix[1], Z, N);
  for (int j = 0; j < Z; ++j) dataMatrix[3][j] = static_cast<float>(V[j] - double(Q) * C[j] / Z);
}

}  // namespace kab
