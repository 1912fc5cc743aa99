/*
 * Adds flows and flow-times-cost products to running float sums, in two directions. One routine
 * takes eight origin rows and updates a sum per destination; the other takes 32 rows and updates a
 * sum per row. Both start from the sums passed in and write them back, so a caller can cover a
 * matrix piece by piece, provided the pieces come in the order of the additions.
 */
#include "indicators/kernels/cost_flow_sums.h"

#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS::cost_flow_sums::detail {

KERNEL_LOOPS void stepOfRows(const float* const* x, const float* const* y, const float* const* xa,
                             const float* const* ya, int n, float* __restrict ct, float* __restrict cf) {
  // The eight rows are written out by hand below, so another kRows needs these lines changed too.
  static_assert(kRows == 8);
  const float* __restrict x0 = x[0], * __restrict x1 = x[1], * __restrict x2 = x[2], * __restrict x3 = x[3];
  const float* __restrict x4 = x[4], * __restrict x5 = x[5], * __restrict x6 = x[6], * __restrict x7 = x[7];
  const float* __restrict y0 = y[0], * __restrict y1 = y[1], * __restrict y2 = y[2], * __restrict y3 = y[3];
  const float* __restrict y4 = y[4], * __restrict y5 = y[5], * __restrict y6 = y[6], * __restrict y7 = y[7];
  const auto add = [](float& t, float& f, float a, float b) {
    // The sum returns to float after every addition; keeping it in double across rows would change
    // the result.
    t = static_cast<float>(t + double(a) * b);
    f = f + a;
  };
  for (int j0 = 0; j0 < n; j0 += 16) {
    // Sixteen floats fill a 64-byte line, so one fetch per row serves each inner loop, which stays
    // free of the test.
    for (int q = 0; q < kRows; ++q) __builtin_prefetch(xa[q] + j0), __builtin_prefetch(ya[q] + j0);
    for (int j = j0; j < std::min(n, j0 + 16); ++j) {
      float t = ct[j], f = cf[j];
      add(t, f, x0[j], y0[j]);
      add(t, f, x1[j], y1[j]);
      add(t, f, x2[j], y2[j]);
      add(t, f, x3[j], y3[j]);
      add(t, f, x4[j], y4[j]);
      add(t, f, x5[j], y5[j]);
      add(t, f, x6[j], y6[j]);
      add(t, f, x7[j], y7[j]);
      ct[j] = t, cf[j] = f;
    }
  }
}

// Eight destinations of eight rows of A and of B, turned so that one vector
// holds the eight rows at one destination.
__attribute__((target("avx512f"))) void wideRowSums(const float* const* x, const float* const* y, int n, float* rt,
                                                    float* rf) {
  constexpr int kVectors = kWideRowsOut / 8;
  __m512d cost[kVectors];  // rows 8p .. 8p + 7
  __m256 flow[kVectors];
  for (int p = 0; p < kVectors; ++p) {
    cost[p] = vector_terms::toDoubles(_mm256_loadu_ps(rt + 8 * p));
    flow[p] = _mm256_loadu_ps(rf + 8 * p);
  }
  int j = 0;
  for (; j + 8 <= n; j += 8) {
    for (int p = 0; p < kVectors; ++p) {
      __m256 a[8], b[8];
      for (int r = 0; r < 8; ++r) a[r] = _mm256_loadu_ps(x[8 * p + r] + j), b[r] = _mm256_loadu_ps(y[8 * p + r] + j);
      // After the turn a[k] holds destination j + k of rows 8p to 8p + 7, so ascending k keeps
      // each row's additions in order.
      vector_terms::turnEight(a);
      vector_terms::turnEight(b);
      for (int k = 0; k < 8; ++k) {
        cost[p] =
            vector_terms::addRoundedProductEight(cost[p], vector_terms::toDoubles(a[k]), vector_terms::toDoubles(b[k]));
        flow[p] = _mm256_add_ps(flow[p], a[k]);
      }
    }
  }
  for (int p = 0; p < kVectors; ++p) {
    _mm256_storeu_ps(rt + 8 * p, vector_terms::toFloats(cost[p]));
    _mm256_storeu_ps(rf + 8 * p, flow[p]);
  }
  // The vector sums must be stored first, as these last n % 8 destinations add onto rt and rf:
  // with n = 35, j runs from 32 to 34.
  for (; j < n; ++j)
    for (int q = 0; q < kWideRowsOut; ++q) {
      const float a = x[q][j];
      rt[q] = static_cast<float>(rt[q] + double(a) * y[q][j]);
      rf[q] = rf[q] + a;
    }
}

}  // namespace kab::CORVANA_KERNELS::cost_flow_sums::detail
