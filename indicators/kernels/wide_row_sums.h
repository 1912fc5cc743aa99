// Float sums of many rows side by side on processors with vectors of eight
// doubles: kRows rows, eight to a vector, four chains of additions at once.
// Each sum takes its row's terms over the destinations ascending, each
// added in double and rounded to float, so it is that of one plain loop.
#pragma once

#include <immintrin.h>

#include <algorithm>

#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS::wide_row_sums {

inline constexpr int kRows = 32;

// The values themselves, for sums whose terms take them as they are.
struct Values {
  __attribute__((target("avx512f"))) __m256 operator()(__m256 x8, int) const { return x8; }
};

// Continues the sums s[q] of the kRows rows x[q] over n destinations. For
// each eight destinations from j of each row, pre(x8, j) gives the values
// the terms are made of (x8 itself, or divided by something); turned so
// that one vector holds eight rows at one destination j, term(p, c, j)
// gives the terms of rows 8p .. 8p + 7. The last destinations, fewer than
// eight, take scalar(q, x, j), the term of row q from its value x.
template <class Pre, class Term, class Scalar>
__attribute__((target("avx512f"))) inline void sums(const float* const* x, int n, Pre pre, Term term, Scalar scalar,
                                                    float* s) {
  constexpr int kVectors = kRows / 8;
  __m512d sum[kVectors];  // rows 8p .. 8p + 7
  for (int p = 0; p < kVectors; ++p) sum[p] = vector_terms::toDoubles(_mm256_loadu_ps(s + 8 * p));
  int j = 0;
  for (; j + 8 <= n; j += 8) {
    // The rows lie far apart, more streams than the machine fetches ahead
    // by itself.
    if (j % 16 == 0)
      for (int q = 0; q < kRows; ++q) _mm_prefetch(reinterpret_cast<const char*>(x[q] + j + 128), _MM_HINT_T0);
    __m256 c[kVectors][8];
    for (int p = 0; p < kVectors; ++p) {
      for (int r = 0; r < 8; ++r) c[p][r] = pre(_mm256_loadu_ps(x[8 * p + r] + j), j);
      vector_terms::turnEight(c[p]);
    }
    // The chains side by side, one destination at a time.
    for (int k = 0; k < 8; ++k)
      for (int p = 0; p < kVectors; ++p) sum[p] = vector_terms::addRoundedEight(sum[p], term(p, c[p][k], j + k));
  }
  for (int p = 0; p < kVectors; ++p) _mm256_storeu_ps(s + 8 * p, vector_terms::toFloats(sum[p]));
  for (; j < n; ++j)
    for (int q = 0; q < kRows; ++q) s[q] = static_cast<float>(s[q] + scalar(q, x[q][j], j));
}

}  // namespace kab::CORVANA_KERNELS::wide_row_sums
