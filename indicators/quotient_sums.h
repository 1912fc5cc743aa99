// Row sums of quotients: s = Σ over destinations j ascending of
// double(safeDiv(x[j], y[j])) × w[j], a float sum rounded after each
// addition, for many rows x against the same y and w. Four destinations of
// four rows are divided at once in vector lanes, then turned so that each
// lane holds one row's sum; each sum still takes its terms in ascending j,
// so the result is that of one plain loop.
#pragma once

#include <algorithm>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/thread_pool.h"
#include "indicators/vector_terms.h"
#include "indicators/zone_sums.h"

namespace kab::quotient_sums {

// out[q] for the four rows x[q] over Z destinations; yZero: whether any y
// is 0, which asks for the sentinel of safeDiv.
template <bool yZero>
void fourRows(const float* const* x, const float* y, const float* w, int Z, float* out) {
  int j = 0;
  float s[4] = {};
#if defined(__SSE2__)
  using namespace vector_terms;
  __m128d lo = _mm_setzero_pd(), hi = _mm_setzero_pd();  // rows 0, 1 and 2, 3
  for (; j + 4 <= Z; j += 4) {
    // The four rows lie far apart, more streams than the machine fetches
    // ahead by itself.
    if (j % 16 == 0)
      for (int q = 0; q < 4; ++q) __builtin_prefetch(x[q] + j + 128);
    const __m128 y4 = _mm_loadu_ps(y + j);
    __m128 q0 = _mm_loadu_ps(x[0] + j), q1 = _mm_loadu_ps(x[1] + j);
    __m128 q2 = _mm_loadu_ps(x[2] + j), q3 = _mm_loadu_ps(x[3] + j);
    if constexpr (yZero) {
      q0 = safeDiv4(q0, y4), q1 = safeDiv4(q1, y4), q2 = safeDiv4(q2, y4), q3 = safeDiv4(q3, y4);
    } else {
      q0 = _mm_div_ps(q0, y4), q1 = _mm_div_ps(q1, y4), q2 = _mm_div_ps(q2, y4), q3 = _mm_div_ps(q3, y4);
    }
    _MM_TRANSPOSE4_PS(q0, q1, q2, q3);  // qk: the four rows at destination j + k
    const __m128 qk[4] = {q0, q1, q2, q3};
    for (int k = 0; k < 4; ++k) {
      const __m128d wk = _mm_set1_pd(w[j + k]);
      lo = addRounded(lo, _mm_mul_pd(low2(qk[k]), wk));
      hi = addRounded(hi, _mm_mul_pd(high2(qk[k]), wk));
    }
  }
  _mm_storeu_ps(s, toFloat4(lo, hi));
#endif
  for (; j < Z; ++j)
    for (int q = 0; q < 4; ++q) s[q] = static_cast<float>(s[q] + double(safeDiv(x[q][j], y[j])) * w[j]);
  std::copy(s, s + 4, out);
}

// The sums of four rows from r0 (fewer at the end), row(r) giving row r.
template <class Row>
void group(int r0, int rows, int Z, Row row, bool yZero, const float* y, const float* w, float* out) {
  // A group short of rows repeats its last row.
  const float* x[4];
  float s[4];
  for (int q = 0; q < 4; ++q) x[q] = row(std::min(rows - 1, r0 + q));
  (yZero ? fourRows<true> : fourRows<false>)(x, y, w, Z, s);
  std::copy(s, s + std::min(4, rows - r0), out + r0);
}

// The destinations of one range of a column sum that runs before the sums
// of quotients: about four ranges a thread, at least 64 destinations wide,
// so that the rows' pieces are read by many threads at once.
inline int columnWidth(int Z) {
  if (poolSplitsFinest()) return 1;
  const int ranges = 4 * poolThreads();
  return std::min(zone_sums::kMaxWidth, std::max(64, ((Z + ranges - 1) / ranges + 15) / 16 * 16));
}

inline bool anyZero(const std::vector<float>& y) {
  return std::find(y.begin(), y.end(), 0.0f) != y.end();
}

// out[r] for every row r of `rows`, the groups on the pool: the last groups
// first, whose rows a pass over the block in order leaves in cache.
template <class Row>
void allRows(int rows, int Z, Row row, const std::vector<float>& y, const float* w, float* out) {
  const bool yZero = anyZero(y);
  const int groups = (rows + 3) / 4;
  parallelFor(groups, leastRows(static_cast<long long>(Z) * 4), [&](int first, int last) {
    for (int g = groups - 1 - first; g > groups - 1 - last; --g) group(g * 4, rows, Z, row, yZero, y.data(), w, out);
  });
}

}  // namespace kab::quotient_sums
