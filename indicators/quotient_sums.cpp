#include "indicators/quotient_sums.h"

#include "indicators/vector_terms.h"

namespace kab::quotient_sums {

// Each lane adds its own destination's terms in order: the wider vectors
// give the narrow ones' sums bit for bit.
__attribute__((target_clones("avx512f", "avx2", "default"))) void addPiece(float* __restrict s,
                                                                           const float* __restrict a, int n) {
  for (int c = 0; c < n; ++c) s[c] += a[c];
}

__attribute__((target_clones("avx512f", "avx2", "default"))) void addFourPieces(float* __restrict s,
                                                                                const float* const* a, int n) {
  const float* __restrict a0 = a[0], * __restrict a1 = a[1], * __restrict a2 = a[2], * __restrict a3 = a[3];
  for (int c = 0; c < n; ++c) {
    float x = s[c] + a0[c];
    x += a1[c];
    x += a2[c];
    s[c] = x + a3[c];
  }
}

#if defined(__x86_64__)
// GCC 12 warns that the placeholder the conversions between vectors of
// eight floats and eight doubles pass for their masked-off lanes is not
// set: with every lane taken, none is read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
namespace {

// safeDiv of each of eight lanes, as vector_terms::safeDiv4.
__attribute__((target("avx512f"))) inline __m256 safeDivEight(__m256 x, __m256 y) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 yZero = _mm256_cmp_ps(y, zero, _CMP_EQ_OQ);
  // For y = 0, x = 5 gives 99999999 rounded to float (100000000) and x = 0 gives 0; the mask below
  // discards the infinite or NaN quotient.
  const __m256 big = _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_NEQ_UQ), _mm256_set1_ps(99999999.0f));
  return _mm256_or_ps(_mm256_andnot_ps(yZero, _mm256_div_ps(x, y)), _mm256_and_ps(yZero, big));
}

// The sums of kWideGroup rows, eight to a vector of doubles: eight
// destinations of eight rows divided along the rows, then turned so that
// one vector holds the eight rows at one destination.
template <bool yZero>
__attribute__((target("avx512f"))) void wideRowsOf(const float* const* x, const float* y, const float* w, int n,
                                                   float* s) {
  constexpr int kVectors = kWideGroup / 8;
  __m512d sum[kVectors];  // rows 8p .. 8p + 7
  for (int p = 0; p < kVectors; ++p) sum[p] = _mm512_cvtps_pd(_mm256_loadu_ps(s + 8 * p));
  int j = 0;
  for (; j + 8 <= n; j += 8) {
    // The rows lie far apart, more streams than the machine fetches ahead
    // by itself.
    if (j % 16 == 0)
      for (int q = 0; q < kWideGroup; ++q) _mm_prefetch(reinterpret_cast<const char*>(x[q] + j + 128), _MM_HINT_T0);
    const __m256 y8 = _mm256_loadu_ps(y + j);
    __m256 c[kVectors][8];
    for (int p = 0; p < kVectors; ++p) {
      for (int r = 0; r < 8; ++r) {
        const __m256 x8 = _mm256_loadu_ps(x[8 * p + r] + j);
        c[p][r] = yZero ? safeDivEight(x8, y8) : _mm256_div_ps(x8, y8);
      }
      vector_terms::turnEight(c[p]);
    }
    // The four chains of additions side by side, one destination at a time.
    for (int k = 0; k < 8; ++k) {
      const __m512d wk = _mm512_set1_pd(w[j + k]);
      for (int p = 0; p < kVectors; ++p)
        sum[p] = _mm512_cvtps_pd(_mm512_cvtpd_ps(_mm512_add_pd(sum[p], _mm512_mul_pd(_mm512_cvtps_pd(c[p][k]), wk))));
    }
  }
  for (int p = 0; p < kVectors; ++p) _mm256_storeu_ps(s + 8 * p, _mm512_cvtpd_ps(sum[p]));
  for (; j < n; ++j)
    for (int q = 0; q < kWideGroup; ++q) s[q] = static_cast<float>(s[q] + double(safeDiv(x[q][j], y[j])) * w[j]);
}

}  // namespace
#pragma GCC diagnostic pop

// yZero may be true without any zero in y, at the cost of extra masking, but false with a zero
// lets infinities or NaN into s.
void wideRows(const float* const* x, const float* y, const float* w, int n, bool yZero, float* s) {
  (yZero ? wideRowsOf<true> : wideRowsOf<false>)(x, y, w, n, s);
}
#else
// Satisfies the linker only: groupRows returns kGroup here, so groupSums takes eightRows.
void wideRows(const float* const*, const float*, const float*, int, bool, float*) {}
#endif

}  // namespace kab::quotient_sums
