// Four terms at a time in the vector lanes of the machine, each lane giving
// bit for bit what the scalar code gives: the same divisions, products and
// roundings, one lane per element.
#pragma once

#include <emmintrin.h>
#include <immintrin.h>

#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS::vector_terms {

// safeDiv of each lane: x / y; 1.0e8 where only y is zero; 0 where both are.
inline __m128 safeDiv4(__m128 x, __m128 y) {
  const __m128 zero = _mm_setzero_ps();
  const __m128 yZero = _mm_cmpeq_ps(y, zero);
  const __m128 big = _mm_and_ps(_mm_cmpneq_ps(x, zero), _mm_set1_ps(99999999.0f));
  return _mm_or_ps(_mm_andnot_ps(yZero, _mm_div_ps(x, y)), _mm_and_ps(yZero, big));
}

// The low and high two lanes of x in double.
inline __m128d low2(__m128 x) {
  return _mm_cvtps_pd(x);
}
inline __m128d high2(__m128 x) {
  return _mm_cvtps_pd(_mm_movehl_ps(x, x));
}

// Two float sums, held in double, plus the double terms t: each added in
// double and rounded to float, as a float accumulator does.
inline __m128d addRounded(__m128d s, __m128d t) {
  return _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(s, t)));
}

// The four float lanes of two pairs held in double.
inline __m128 toFloat4(__m128d lo, __m128d hi) {
  return _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
}

// For the kernels of the wider vectors whose rows' sums take one vector: eight elements of eight rows, one row a
// vector, turned so that r[k] holds element k of each row.
__attribute__((target("avx"))) inline void turnEight(__m256* r) {
  __m256 t[8], u[8];
  for (int p = 0; p < 4; ++p) {
    t[2 * p] = _mm256_unpacklo_ps(r[2 * p], r[2 * p + 1]);      // elements 0, 1 | 4, 5 of two rows
    t[2 * p + 1] = _mm256_unpackhi_ps(r[2 * p], r[2 * p + 1]);  // 2, 3 | 6, 7
  }
  for (int h = 0; h < 2; ++h)  // rows 4h .. 4h + 3
    for (int e = 0; e < 2; ++e) {
      u[4 * h + 2 * e] = _mm256_shuffle_ps(t[4 * h + e], t[4 * h + 2 + e], _MM_SHUFFLE(1, 0, 1, 0));  // 2e | 2e + 4
      u[4 * h + 2 * e + 1] = _mm256_shuffle_ps(t[4 * h + e], t[4 * h + 2 + e], _MM_SHUFFLE(3, 2, 3, 2));
    }
  for (int k = 0; k < 4; ++k) {
    r[k] = _mm256_permute2f128_ps(u[k], u[4 + k], 0x20);
    r[k + 4] = _mm256_permute2f128_ps(u[k], u[4 + k], 0x31);
  }
}

// sum + term, rounded to float, four lanes at once (addRounded four wide).
__attribute__((target("avx"))) inline __m256d addRoundedFour(__m256d sum, __m256d term) {
  return _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_add_pd(sum, term)));
}

// Eight floats in double and back. GCC 12 warns that the placeholder these
// conversions pass for their masked-off lanes is not set: every lane is
// taken, so none is read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f"))) inline __m512d toDoubles(__m256 x) {
  return _mm512_cvtps_pd(x);
}
__attribute__((target("avx512f"))) inline __m256 toFloats(__m512d x) {
  return _mm512_cvtpd_ps(x);
}
#pragma GCC diagnostic pop

// Eight float sums held in double plus the double terms t, each rounded to
// float, as addRounded eight wide.
__attribute__((target("avx512f"))) inline __m512d addRoundedEight(__m512d s, __m512d t) {
  return toDoubles(toFloats(_mm512_add_pd(s, t)));
}

// The same with the terms x × y of floats x and y held in double, the
// product formed first, as the plain formula does (never fused).
__attribute__((target("avx512f"))) inline __m512d addRoundedProductEight(__m512d s, __m512d x, __m512d y) {
  return addRoundedEight(s, _mm512_mul_pd(x, y));
}

// The vector of doubles of this file's width, for the kernels written once
// for every width: two lanes (the build's own), four (AVX2) or eight
// (AVX-512), each lane a float sum held in double.
#if CORVANA_KERNEL_WIDTH == 3
struct Doubles {
  using Vector = __m512d;
  static constexpr int kLanes = 8;
  KERNEL_LOOPS static Vector all(double x) { return _mm512_set1_pd(x); }
  KERNEL_LOOPS static Vector load(const float* s) { return toDoubles(_mm256_loadu_ps(s)); }
  KERNEL_LOOPS static void store(Vector x, float* s) { _mm256_storeu_ps(s, toFloats(x)); }
  KERNEL_LOOPS static Vector addRounded(Vector s, Vector t) { return addRoundedEight(s, t); }
};
#elif CORVANA_KERNEL_WIDTH == 2
struct Doubles {
  using Vector = __m256d;
  static constexpr int kLanes = 4;
  KERNEL_LOOPS static Vector all(double x) { return _mm256_set1_pd(x); }
  KERNEL_LOOPS static Vector load(const float* s) { return _mm256_cvtps_pd(_mm_loadu_ps(s)); }
  KERNEL_LOOPS static void store(Vector x, float* s) { _mm_storeu_ps(s, _mm256_cvtpd_ps(x)); }
  KERNEL_LOOPS static Vector addRounded(Vector s, Vector t) { return addRoundedFour(s, t); }
};
#else
struct Doubles {
  using Vector = __m128d;
  static constexpr int kLanes = 2;
  static Vector all(double x) { return _mm_set1_pd(x); }
  static Vector load(const float* s) { return _mm_setr_pd(s[0], s[1]); }
  static void store(Vector x, float* s) { _mm_storel_pi(reinterpret_cast<__m64*>(s), _mm_cvtpd_ps(x)); }
  static Vector addRounded(Vector s, Vector t) { return vector_terms::addRounded(s, t); }
};
#endif

// Sums of many rows side by side, their terms laid out destination by
// destination in t[destination][row], so that two rows' sums take one
// vector: sum[p] holds the sums of rows 2p and 2p + 1.

// Lays out the terms of rows r and r + 1 at destinations c .. c + 3: lo and
// hi hold those of one row at c, c + 1 and at c + 2, c + 3.
template <int rows>
inline void layOut(double (*t)[rows], int c, int r, __m128d lo0, __m128d hi0, __m128d lo1, __m128d hi1) {
  _mm_store_pd(&t[c][r], _mm_unpacklo_pd(lo0, lo1));
  _mm_store_pd(&t[c + 1][r], _mm_unpackhi_pd(lo0, lo1));
  _mm_store_pd(&t[c + 2][r], _mm_unpacklo_pd(hi0, hi1));
  _mm_store_pd(&t[c + 3][r], _mm_unpackhi_pd(hi0, hi1));
}

// Adds the laid-out terms of n destinations in order.
template <int rows>
inline void addLaidOut(__m128d* sum, const double (*t)[rows], int n) {
  for (int c = 0; c < n; ++c)
    for (int p = 0; p < rows / 2; ++p) sum[p] = addRounded(sum[p], _mm_load_pd(&t[c][2 * p]));
}

// s[r] = the sum of row r.
template <int rows>
inline void storeSums(const __m128d* sum, float* s) {
  for (int p = 0; p < rows / 2; ++p) _mm_storel_pi(reinterpret_cast<__m64*>(s + 2 * p), _mm_cvtpd_ps(sum[p]));
}

}  // namespace kab::CORVANA_KERNELS::vector_terms
