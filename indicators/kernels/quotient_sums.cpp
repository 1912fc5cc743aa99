/*
 * Adds up columns of floats and divides many rows by those column sums, weighting each quotient
 * into a row sum. The three piece loops extend running column sums in place, so the caller zeroes
 * them first and passes rows in ascending order. The wide path then takes the finished totals as
 * divisors, with a flag saying whether any is zero.
 */
#include "indicators/kernels/quotient_sums.h"

#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/wide_row_sums.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS::quotient_sums {

// Each lane adds its own destination's terms in order: the wider vectors
// give the narrow ones' sums bit for bit.
KERNEL_LOOPS void addPiece(float* __restrict s, const float* __restrict a, int n) {
  for (int c = 0; c < n; ++c) s[c] += a[c];
}

KERNEL_LOOPS void addFourPieces(float* __restrict s, const float* const* a, int n) {
  const float* __restrict a0 = a[0], * __restrict a1 = a[1], * __restrict a2 = a[2], * __restrict a3 = a[3];
  for (int c = 0; c < n; ++c) {
    // Rounding to float after each row fixes the order: from 0, the terms 1e8, 1, -1e8, 0 give 0,
    // while adding -1e8 before 1 would give 1.
    float x = s[c] + a0[c];
    x += a1[c];
    x += a2[c];
    s[c] = x + a3[c];
  }
}

KERNEL_LOOPS void addScaledPiece(float* __restrict s, const float* __restrict a, double w, int n) {
  for (int c = 0; c < n; ++c) s[c] = static_cast<float>(s[c] + a[c] * w);
}

namespace {

// safeDiv of each of eight lanes, as vector_terms::safeDiv4.
__attribute__((target("avx512f"))) inline __m256 safeDivEight(__m256 x, __m256 y) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 yZero = _mm256_cmp_ps(y, zero, _CMP_EQ_OQ);
  // A nonzero or NaN x over zero yields the sentinel; 0/0 yields 0, since the mask clears it.
  const __m256 big = _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_NEQ_UQ), _mm256_set1_ps(99999999.0f));
  return _mm256_or_ps(_mm256_andnot_ps(yZero, _mm256_div_ps(x, y)), _mm256_and_ps(yZero, big));
}

static_assert(kWideGroup == wide_row_sums::kRows);

// Eight destinations of eight rows divided along the rows, then turned.
template <bool yZero>
__attribute__((target("avx512f"))) void wideRowsOf(const float* const* x, const float* y, const float* w, int n,
                                                   float* s) {
  wide_row_sums::sums(
      x, n,
      [&](__m256 x8, int j) __attribute__((target("avx512f"))) {
        const __m256 y8 = _mm256_loadu_ps(y + j);
        // Plain division matches safeDiv only while no y is zero, so a wrong flag would let
        // infinities or NaN into the sums.
        return yZero ? safeDivEight(x8, y8) : _mm256_div_ps(x8, y8);
      },
      [&](int, __m256 c, int j) __attribute__((target("avx512f"))) {
        return _mm512_mul_pd(vector_terms::toDoubles(c), _mm512_set1_pd(w[j]));
      },
      [&](int, float xj, int j) { return double(safeDiv(xj, y[j])) * w[j]; }, s);
}

}  // namespace

void wideRows(const float* const* x, const float* y, const float* w, int n, bool yZero, float* s) {
  (yZero ? wideRowsOf<true> : wideRowsOf<false>)(x, y, w, n, s);
}

}  // namespace kab::CORVANA_KERNELS::quotient_sums
