// Potential levels of use and of production, and the efficacy ratio.
// A Relazionale (flows) and B Puntuale, both with N articulations; R is
// dataMatrix[2].
#include <algorithm>
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/thread_pool.h"
#include "indicators/vector_terms.h"
#include "indicators/zone_sums.h"

namespace kab {

using zone_sums::rel;

// R[i][v] = Σ over j of safeDiv(A[i][v][j], D(v, j)) × B[j][v], where
// D(v, j) = Σ over h of A[h][v][j], the flows reaching j (computed once).
void PotenzFruiz(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> D =
      zone_sums::perDestinationByArt(Z, N, [&](int h, int v, int j) { return A[rel(h, v, j, Z, N)]; });
  const std::vector<float> S = zone_sums::perOriginByArt(
      Z, N, [&](int i, int v, int j) { return double(safeDiv(A[rel(i, v, j, Z, N)], D[j * N + v])) * B[j * N + v]; });
  std::copy(S.begin(), S.end(), R.begin());
}

namespace {

// How many rows ahead the sums over the rows of a range fetch their
// elements: the rows of a range lie far apart, beyond what the machine
// fetches ahead by itself.
constexpr int kAhead = 16;

// For each row r of `rows` in order, s[k] += double(safeDiv(x[r][k], y[r]))
// × w[r] for k in [0, n), each sum rounded to float after its addition;
// `ahead` are the rows to fetch meanwhile.
template <int rows>
void addShares(float* s, const float* const* x, [[maybe_unused]] const float* const* ahead, int n, const float* y,
               const float* w) {
  int k = 0;
#if defined(__SSE2__)
  using namespace vector_terms;
  __m128 y4[rows];
  __m128d w2[rows];
  for (int r = 0; r < rows; ++r) y4[r] = _mm_set1_ps(y[r]), w2[r] = _mm_set1_pd(w[r]);
  for (; k + 4 <= n; k += 4) {
    if (k % 16 == 0)
      for (int r = 0; r < rows; ++r) _mm_prefetch(reinterpret_cast<const char*>(ahead[r] + k), _MM_HINT_T0);
    const __m128 s4 = _mm_loadu_ps(s + k);
    __m128d lo = low2(s4), hi = high2(s4);
    for (int r = 0; r < rows; ++r) {
      const __m128 x4 = _mm_loadu_ps(x[r] + k);
      // A zero total is rare: its row is one test.
      const __m128 q = y[r] != 0.0f ? _mm_div_ps(x4, y4[r]) : safeDiv4(x4, y4[r]);
      lo = addRounded(lo, _mm_mul_pd(low2(q), w2[r]));
      hi = addRounded(hi, _mm_mul_pd(high2(q), w2[r]));
    }
    _mm_storeu_ps(s + k, toFloat4(lo, hi));
  }
#endif
  for (; k < n; ++k)
    for (int r = 0; r < rows; ++r) s[k] = static_cast<float>(s[k] + double(safeDiv(x[r][k], y[r])) * w[r]);
}

// O[i * N + v] = Σ over k ascending of A[i][v][k], eight rows side by side,
// the last rows first: the first rows are then still in cache when the sums
// over the rows in order begin.
std::vector<float> rowTotalsLastFirst(const Block& A, int Z, int N) {
  constexpr int K = zone_sums::kSide;
  const int rows = Z * N, groups = (rows + K - 1) / K;
  std::vector<float> O(rows);
  const auto element = [&](int i, int v, int k) { return A[rel(i, v, k, Z, N)]; };
  parallelFor(groups, leastRows(static_cast<long long>(Z) * K), [&](int first, int last) {
    for (int task = first; task < last; ++task) {
      const int r0 = (groups - 1 - task) * K, count = std::min(K, rows - r0);
      int i[K], v[K];
      for (int q = 0; q < count; ++q) i[q] = (r0 + q) / N, v[q] = (r0 + q) % N;
      float* out[] = {&O[r0]};
      if (count == K) {
        zone_sums::rowSums<K>(i, v, 1, Z, element, out);
        continue;
      }
      for (int q = 0; q < count; ++q) {
        float* one[] = {&O[r0 + q]};
        zone_sums::rowSums<1>(i + q, v + q, 1, Z, element, one);
      }
    }
  });
  return O;
}

}  // namespace

// R[j][v] = Σ over i of safeDiv(A[i][v][j], O(i, v)) × B[i][v], where
// O(i, v) = Σ over k of A[i][v][k], the flows leaving i (computed once).
// Each articulation's destinations are cut in ranges; a range's sums take
// the rows in order, side by side across its destinations, four rows a pass
// (each sum still takes them one after another).
void PotenzProd(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> O = rowTotalsLastFirst(A, Z, N);
  const int width = zone_sums::columnWidth(Z, N);
  const int perArt = (Z + width - 1) / width;
  parallelFor(N * perArt, leastRows(static_cast<long long>(Z) * width), [&](int first, int last) {
    float s[zone_sums::kMaxWidth];
    for (int task = first; task < last; ++task) {
      const int v = task / perArt, j0 = task % perArt * width, n = std::min(Z, j0 + width) - j0;
      std::fill(s, s + n, 0.0f);
      int i = 0;
      const auto pass = [&]<int rows>() {
        const float *x[rows], *ahead[rows];
        float y[rows], w[rows];
        for (int r = 0; r < rows; ++r) {
          x[r] = &A[rel(i + r, v, j0, Z, N)], y[r] = O[(i + r) * N + v], w[r] = B[(i + r) * N + v];
          ahead[r] = &A[rel(std::min(i + r + kAhead, Z - 1), v, j0, Z, N)];
        }
        addShares<rows>(s, x, ahead, n, y, w);
        i += rows;
      };
      while (i + 4 <= Z) pass.template operator()<4>();
      while (i < Z) pass.template operator()<1>();
      for (int k = 0; k < n; ++k) R[(j0 + k) * N + v] = s[k];
    }
  });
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
