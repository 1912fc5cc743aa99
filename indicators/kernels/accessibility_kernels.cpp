// The kernels of indicators/accessibility.cpp: its formulas run side by side in
// vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Accessibility, influence and independence of every zone: a Relazionale
// operand A of weights between zones combined with a Puntuale operand B of
// zone quantities. R is dataMatrix[2].
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/row_passes.h"
#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/wide_row_sums.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {
namespace {

using zone_sums::rel;

// The sums of the independence side by side, the destinations whose terms
// are laid out at a time, and how far ahead of them the rows are fetched.
constexpr int kLanes = 16;
constexpr int kWideLanes = 2 * kLanes;  // the rows of S1 or zones of S3 side by side, four to a vector
constexpr int kChunk = 32;
constexpr int kFetchAhead = 64;

// s[q] = Σ over j ascending, j != skip[q], of double(x[q][j]) × w[q] for
// the kLanes rows x of Z elements, each sum rounded to float after its
// addition. The terms of a chunk of destinations are laid out destination by
// destination, so that two rows' sums take one vector.
void narrowWeightedRowSums(const float* const* x, const float* w, const int* skip, int Z, float* s) {
  using namespace vector_terms;
  alignas(16) double t[kChunk][kLanes];
  __m128d sum[kLanes / 2];
  for (__m128d& p : sum) p = _mm_setzero_pd();
  for (int j0 = 0; j0 < Z; j0 += kChunk) {
    const int n = std::min(kChunk, Z - j0);
    for (int c = j0 + kFetchAhead; c < std::min(Z, j0 + kFetchAhead + kChunk); c += 16)
      for (int q = 0; q < kLanes; ++q) _mm_prefetch(reinterpret_cast<const char*>(x[q] + c), _MM_HINT_T0);
    for (int q = 0; q < kLanes; q += 2) {
      const __m128d w0 = _mm_set1_pd(w[q]), w1 = _mm_set1_pd(w[q + 1]);
      int c = 0;
      for (; c + 4 <= n; c += 4) {
        const __m128 a0 = _mm_loadu_ps(x[q] + j0 + c), a1 = _mm_loadu_ps(x[q + 1] + j0 + c);
        const __m128d lo0 = _mm_mul_pd(low2(a0), w0), hi0 = _mm_mul_pd(high2(a0), w0);
        const __m128d lo1 = _mm_mul_pd(low2(a1), w1), hi1 = _mm_mul_pd(high2(a1), w1);
        layOut<kLanes>(t, c, q, lo0, hi0, lo1, hi1);
      }
      for (; c < n; ++c)
        for (int r = q; r < q + 2; ++r) t[c][r] = double(x[r][j0 + c]) * w[r];
    }
    for (int q = 0; q < kLanes; ++q)
      if (skip[q] >= j0 && skip[q] < j0 + n) t[skip[q] - j0][q] = 0.0;
    addLaidOut<kLanes>(sum, t, n);
  }
  storeSums<kLanes>(sum, s);
}

// The origins and the columns of B whose independence sums S1 one call
// takes side by side: their sums fill the vector registers.
constexpr int kOrigins = 4;
constexpr int kColumns = 12;

// s[r][v] = Σ over j ascending, j != i0 + r, of double(x[r][j]) × w[r][v]
// for the kOrigins rows x of the origins from i0 and the kColumns columns of
// their weights, each sum rounded to float after its addition; a left-out
// term adds +0. The columns of one origin share its element of A, so they
// take one vector without laying the terms out first, and the sums stay in
// registers. For the widths of four doubles to a vector or more; no
// multiplication is fused with its addition, so the lanes round
// exactly as the plain reading does.
__attribute__((target("avx"))) void originColumnSums(const float* const* x, const double (*w)[kColumns], int Z, int i0,
                                                     float (*s)[kColumns]) {
  constexpr int kQuarters = kColumns / 4;
  __m256d sum[kOrigins][kQuarters], weight[kOrigins][kQuarters];
  for (int r = 0; r < kOrigins; ++r)
    for (int h = 0; h < kQuarters; ++h) sum[r][h] = _mm256_setzero_pd(), weight[r][h] = _mm256_loadu_pd(&w[r][4 * h]);
  for (int j = 0; j < Z; ++j) {
    const bool near = j >= i0 && j < i0 + kOrigins;
#pragma GCC unroll 4
    for (int r = 0; r < kOrigins; ++r) {
      const __m256d a = _mm256_set1_pd(x[r][j]);
#pragma GCC unroll 3
      for (int h = 0; h < kQuarters; ++h) {
        const __m256d term = near && j == i0 + r ? _mm256_setzero_pd() : _mm256_mul_pd(a, weight[r][h]);
        sum[r][h] = vector_terms::addRoundedFour(sum[r][h], term);
      }
    }
  }
  for (int r = 0; r < kOrigins; ++r)
    for (int h = 0; h < kQuarters; ++h) _mm_storeu_ps(&s[r][4 * h], _mm256_cvtpd_ps(sum[r][h]));
}

// originColumnSums for kWideOrigins origins on processors with vectors of
// eight doubles: the origins in the lanes, eight destinations of their rows
// turned at a time so that one vector holds the eight origins' elements at
// one destination, which then serves the N columns, one vector of sums
// each. Each lane adds its own origin's terms in order.
constexpr int kWideOrigins = 8;

template <int N>
__attribute__((target("avx512f"))) void widestOriginColumnSums(const float* const* x, const double (*w)[kColumns],
                                                               int Z, int i0, float (*s)[kColumns]) {
  alignas(64) double weight[N][kWideOrigins];  // column v of the eight origins
  for (int v = 0; v < N; ++v)
    for (int r = 0; r < kWideOrigins; ++r) weight[v][r] = w[r][v];
  __m512d sum[N];
  for (__m512d& p : sum) p = _mm512_setzero_pd();
  int j = 0;
  for (; j + 8 <= Z; j += 8) {
    __m256 c[8];
    for (int r = 0; r < 8; ++r) c[r] = _mm256_loadu_ps(x[r] + j);
    vector_terms::turnEight(c);
    const bool near = j + 8 > i0 && j < i0 + kWideOrigins;
    for (int k = 0; k < 8; ++k) {
      const int own = j + k - i0;  // the lane whose origin is destination j + k
      const __mmask8 keep = near && own >= 0 && own < kWideOrigins ? static_cast<__mmask8>(~(1u << own)) : 0xFF;
      const __m512d a = vector_terms::toDoubles(c[k]);
      for (int v = 0; v < N; ++v)
        sum[v] = vector_terms::addRoundedEight(sum[v], _mm512_maskz_mul_pd(keep, a, _mm512_load_pd(weight[v])));
    }
  }
  for (int v = 0; v < N; ++v) {
    float lanes[kWideOrigins];
    _mm256_storeu_ps(lanes, vector_terms::toFloats(sum[v]));
    for (int r = 0; r < kWideOrigins; ++r) s[r][v] = lanes[r];
  }
  for (; j < Z; ++j)
    for (int r = 0; r < kWideOrigins; ++r)
      for (int v = 0; v < N; ++v)
        s[r][v] = static_cast<float>(s[r][v] + (j == i0 + r ? 0.0 : double(x[r][j]) * w[r][v]));
}

// s[q] = Σ over j ascending, j != skip[q], of double(x[q][j]) × w[q] for
// the kWideLanes rows x of Z elements, each sum rounded to float after its
// addition; a left-out term adds +0. Four elements of four rows are turned
// so that one vector holds the four rows at one destination.
__attribute__((target("avx"))) void wideWeightedRowSums(const float* const* x, const float* w, const int* skip, int Z,
                                                        float* s) {
  constexpr int kGroups = kWideLanes / 4;
  __m256d sum[kGroups], weight[kGroups], skipped[kGroups];
  for (int g = 0; g < kGroups; ++g) {
    sum[g] = _mm256_setzero_pd();
    weight[g] = _mm256_cvtps_pd(_mm_loadu_ps(w + 4 * g));
    skipped[g] = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(skip + 4 * g)));
  }
  const int lowest = *std::min_element(skip, skip + kWideLanes), highest = *std::max_element(skip, skip + kWideLanes);
  const auto add = [&](int g, __m128 column, int j, bool near) __attribute__((target("avx"))) {
    __m256d term = _mm256_mul_pd(_mm256_cvtps_pd(column), weight[g]);
    if (near) term = _mm256_andnot_pd(_mm256_cmp_pd(skipped[g], _mm256_set1_pd(j), _CMP_EQ_OQ), term);
    sum[g] = vector_terms::addRoundedFour(sum[g], term);
  };
  int j = 0;
  for (; j + 4 <= Z; j += 4) {
    const bool near = j + 3 >= lowest && j <= highest;
    if (j % 16 == 0)  // a line of every row, well ahead of its first use
      for (int q = 0; q < kWideLanes; ++q)
        _mm_prefetch(reinterpret_cast<const char*>(x[q] + std::min(j + kFetchAhead, Z - 1)), _MM_HINT_T0);
    for (int g = 0; g < kGroups; ++g) {
      __m128 c0 = _mm_loadu_ps(x[4 * g] + j), c1 = _mm_loadu_ps(x[4 * g + 1] + j);
      __m128 c2 = _mm_loadu_ps(x[4 * g + 2] + j), c3 = _mm_loadu_ps(x[4 * g + 3] + j);
      _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
      add(g, c0, j, near);
      add(g, c1, j + 1, near);
      add(g, c2, j + 2, near);
      add(g, c3, j + 3, near);
    }
  }
  for (; j < Z; ++j)
    for (int g = 0; g < kGroups; ++g)
      add(g, _mm_setr_ps(x[4 * g][j], x[4 * g + 1][j], x[4 * g + 2][j], x[4 * g + 3][j]), j, true);
  for (int g = 0; g < kGroups; ++g) _mm_storeu_ps(s + 4 * g, _mm256_cvtpd_ps(sum[g]));
}

// wideWeightedRowSums on processors with vectors of eight doubles: eight
// rows to a vector, four chains of additions side by side. byDestination:
// the weights are w[j], the same for every row, rather than w[q].
template <bool byDestination = false>
__attribute__((target("avx512f"))) void widestWeightedRowSums(const float* const* x, const float* w, const int* skip,
                                                              int Z, float* s) {
  static_assert(kWideLanes == wide_row_sums::kRows);
  constexpr int kVectors = kWideLanes / 8;
  __m512d weight[kVectors], skipped[kVectors];
  for (int p = 0; p < kVectors; ++p) {
    if (!byDestination) weight[p] = vector_terms::toDoubles(_mm256_loadu_ps(w + 8 * p));
    // Zone numbers, exact in float.
    skipped[p] =
        vector_terms::toDoubles(_mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(skip + 8 * p))));
  }
  const int lowest = *std::min_element(skip, skip + kWideLanes), highest = *std::max_element(skip, skip + kWideLanes);
  std::fill(s, s + kWideLanes, 0.0f);
  wide_row_sums::sums(
      x, Z, wide_row_sums::Values{},
      [&](int p, __m256 c, int j) __attribute__((target("avx512f"))) {
        const __m512d term =
            _mm512_mul_pd(vector_terms::toDoubles(c), byDestination ? _mm512_set1_pd(w[j]) : weight[p]);
        if (j < lowest || j > highest) return term;
        return _mm512_mask_mov_pd(term, _mm512_cmp_pd_mask(skipped[p], _mm512_set1_pd(j), _CMP_EQ_OQ),
                                  _mm512_setzero_pd());
      },
      [&](int q, float xj, int j) { return j == skip[q] ? 0.0 : double(xj) * w[byDestination ? j : q]; }, s);
}

// The kernels of widestOriginColumnSums for 4 .. kColumns columns.
template <int... N>
constexpr auto widestOriginKernels(std::integer_sequence<int, N...>) {
  return std::array{&widestOriginColumnSums<N + 4>...};
}

// For each row r of `rows` in order, s[k] += double(x[r][k]) × w[r] for k
// in [0, n), each sum rounded to float after its addition, but for
// k = skip[r], which adds +0.
template <int rows>
void addWeighted(float* s, const float* const* x, [[maybe_unused]] const float* const* ahead, int n, const float* w,
                 const int* skip) {
  const auto one = [&](int k) {
    for (int r = 0; r < rows; ++r) s[k] = static_cast<float>(s[k] + (k == skip[r] ? 0.0 : double(x[r][k]) * w[r]));
  };
  int k = 0;
  using namespace vector_terms;
  const int lowest = *std::min_element(skip, skip + rows), highest = *std::max_element(skip, skip + rows);
  __m128d w2[rows];
  for (int r = 0; r < rows; ++r) w2[r] = _mm_set1_pd(w[r]);
  k = row_passes::byQuads(ahead, rows, n, [&](int c) {
    if (c <= highest && lowest < c + 4) {
      for (int e = c; e < c + 4; ++e) one(e);
      return;
    }
    const __m128 s4 = _mm_loadu_ps(s + c);
    __m128d lo = low2(s4), hi = high2(s4);
    for (int r = 0; r < rows; ++r) {
      const __m128 x4 = _mm_loadu_ps(x[r] + c);
      lo = addRounded(lo, _mm_mul_pd(low2(x4), w2[r]));
      hi = addRounded(hi, _mm_mul_pd(high2(x4), w2[r]));
    }
    _mm_storeu_ps(s + c, toFloat4(lo, hi));
  });
  for (; k < n; ++k) one(k);
}

// s[q] = float(s[q] + t[j]) for j in [from, Z) ascending, for the `lanes`
// sums side by side, a vector of the width's doubles at a time: enough of
// them that each vector's rounding has ended before its next addition.
template <int lanes>
KERNEL_LOOPS void addToAll(const double* t, int from, int Z, float* s) {
  using D = vector_terms::Doubles;
  constexpr int kVectors = lanes / D::kLanes;
  D::Vector sum[kVectors];
  for (int p = 0; p < kVectors; ++p) sum[p] = D::load(s + D::kLanes * p);
  for (int j = from; j < Z; ++j) {
    const D::Vector term = D::all(t[j]);
#pragma GCC unroll 16
    for (int p = 0; p < kVectors; ++p) sum[p] = D::addRounded(sum[p], term);
  }
  for (int p = 0; p < kVectors; ++p) D::store(sum[p], s + D::kLanes * p);
}

// s[q] = before[i], then + t[j] for j > i ascending, for the `lanes` zones
// i = i0 + q (those past Z left out), each sum rounded to float after its
// addition. The terms that only some of the zones take come first, one zone
// at a time; the rest are taken by all side by side.
template <int lanes>
void pastSums(const double* t, const float* before, int i0, int Z, float* s) {
  const int edge = std::min(Z, i0 + lanes);
  float start[lanes] = {};
  for (int q = 0; q < lanes && i0 + q < Z; ++q) {
    float sum = before[i0 + q];
    for (int j = i0 + q + 1; j < edge; ++j) sum = static_cast<float>(sum + t[j]);
    start[q] = sum;
  }
  addToAll<lanes>(t, edge, Z, start);
  std::copy(start, start + lanes, s);
}

// R[i][v] = Σ over j ascending of A[i][v][j] × B[j] (byDestination) or
// × B[i], skipping j = i when net. A skipped term adds +0, which leaves a
// float sum as it was (the sum starts at +0 and is never -0). On processors
// with vectors of eight doubles the rows (i, v) run kWideLanes side by side,
// the lanes past the last row repeating it.
// The choices are constants, so that the loops test nothing but j = i.
template <bool byDestination, bool net>
void weightedRowSumsOf(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  if (kEightDoubles) {
    const int rows = Z * N, groups = (rows + kWideLanes - 1) / kWideLanes;
    return parallelFor(groups, leastRows(static_cast<long long>(Z) * kWideLanes), [&](int first, int last) {
      for (int g = first; g < last; ++g) {
        const float* x[kWideLanes];
        float w[kWideLanes], s[kWideLanes];
        int skip[kWideLanes];
        for (int q = 0; q < kWideLanes; ++q) {
          const int r = std::min(g * kWideLanes + q, rows - 1), i = r / N;
          x[q] = &A[static_cast<std::size_t>(r) * Z], w[q] = B[i], skip[q] = net ? i : -1;
        }
        widestWeightedRowSums<byDestination>(x, byDestination ? B.data() : w, skip, Z, s);
        std::copy(s, s + std::min(kWideLanes, rows - g * kWideLanes), &R[static_cast<std::size_t>(g) * kWideLanes]);
      }
    });
  }
  const std::vector<float> s = zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) {
    const double term = double(A[rel(i, v, j, Z, N)]) * (byDestination ? B[j] : B[i]);
    return net && j == i ? 0.0 : term;
  });
  std::copy(s.begin(), s.end(), R.begin());
}

}  // namespace

// Independence of zone i in column v of B (A is one Z × Z matrix):
//   S1 = Σ j≠i A[i][j] × B[i][v], S2 = Σ j≠i A[j][i] × B[j][v],
//   S3 = Σ j≠i A[j][j] × B[j][v]; a zero S2 or S3 becomes 1;
//   R[i][v] = safeDiv(safeDiv(A[i][i] × B[i][v] × S1, S2), S3).
// Each sum runs over j ascending; a left-out term adds +0, which leaves a
// float sum as it was.
void independence(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  auto a = [&](int i, int j) { return A[static_cast<std::size_t>(i) * Z + j]; };
  auto b = [&](int i, int v) { return B[static_cast<std::size_t>(i) * N + v]; };

  // S1: with several columns in B, a few origins side by side (kOrigins,
  // or kWideOrigins on the wider vectors), each with all its columns; with
  // few, the rows (i, v) side by side, in the order of R, the lanes past the
  // last row repeating it.
  std::vector<float> s1(static_cast<std::size_t>(Z) * N);
  const bool byOrigin = kFourDoubles && N >= 4 && N <= kColumns;
  const int origins = kEightDoubles ? kWideOrigins : kOrigins;
  const int rows = Z * N, lanes = kFourDoubles ? kWideLanes : kLanes;
  const int rowGroups = byOrigin ? (Z + origins - 1) / origins : (rows + lanes - 1) / lanes;
  const auto originGroup = [&](int g) {
    const float* x[kWideOrigins];
    double w[kWideOrigins][kColumns] = {};
    float s[kWideOrigins][kColumns];
    const int i0 = g * origins;
    for (int r = 0; r < origins; ++r) {
      const int i = std::min(i0 + r, Z - 1);
      x[r] = &A[static_cast<std::size_t>(i) * Z];
      for (int v = 0; v < N; ++v) w[r][v] = b(i, v);
    }
    if (origins == kWideOrigins) {
      static constexpr auto kernels = widestOriginKernels(std::make_integer_sequence<int, kColumns - 3>{});
      kernels[N - 4](x, w, Z, i0, s);
    } else {
      originColumnSums(x, w, Z, i0, s);
    }
    for (int r = 0; r < origins && i0 + r < Z; ++r)
      std::copy(s[r], s[r] + N, &s1[static_cast<std::size_t>(i0 + r) * N]);
  };
  const auto rowGroup = [&](int g) {
    if (byOrigin) return originGroup(g);
    const float* x[kWideLanes];
    float w[kWideLanes], s[kWideLanes];
    int skip[kWideLanes];
    for (int q = 0; q < lanes; ++q) {
      const int k = std::min(g * lanes + q, rows - 1), i = k / N;
      x[q] = &A[static_cast<std::size_t>(i) * Z], w[q] = b(i, k % N), skip[q] = i;
    }
    if (lanes == kWideLanes && kEightDoubles)
      widestWeightedRowSums(x, w, skip, Z, s);
    else if (lanes == kWideLanes)
      wideWeightedRowSums(x, w, skip, Z, s);
    else
      narrowWeightedRowSums(x, w, skip, Z, s);
    std::copy(s, s + std::min(lanes, rows - g * lanes), &s1[static_cast<std::size_t>(g) * lanes]);
  };

  // S2: the sums over the origins j of each destination i, the rows in
  // order, a range of destinations at a time: every column v of B takes the
  // rows of the range while they are in the first cache, so A is read once.
  std::vector<float> s2(static_cast<std::size_t>(Z) * N);
  // Whole vectors of sixteen floats: the end of a range is taken one by one.
  const int width = (zone_sums::columnWidth(Z, 1) + 15) / 16 * 16, strips = (Z + width - 1) / width;
  const auto strip = [&](int task) {
    const int i0 = task * width, n = std::min(Z, i0 + width) - i0;
    std::vector<float> sums(static_cast<std::size_t>(N) * n);
    row_passes::overRows(A, Z, 1, 0, i0, n, sums.data(),
                         [&]<int count>(float*, const float* const* x, const float* const* ahead, int m, int j) {
                           int skip[count];
                           for (int r = 0; r < count; ++r) skip[r] = j + r - i0;
                           for (int v = 0; v < N; ++v) {
                             float* const s = &sums[static_cast<std::size_t>(v) * n];
                             float w[count];
                             for (int r = 0; r < count; ++r) w[r] = b(j + r, v);
                             // Four rows none of which leaves out a term.
                             if constexpr (count == 4)
                               if (skip[3] < 0 || skip[0] >= m) {
                                 row_passes::fourRows(s, x, ahead, m, [&](float t, float a, int r, int) {
                                   return static_cast<float>(t + double(a) * w[r]);
                                 });
                                 continue;
                               }
                             addWeighted<count>(s, x, ahead, m, w, skip);
                           }
                         });
    for (int v = 0; v < N; ++v)
      for (int k = 0; k < n; ++k)
        s2[static_cast<std::size_t>(i0 + k) * N + v] = sums[static_cast<std::size_t>(v) * n + k];
  };

  // S3: the sum up to i is the same for every zone past it, so it is summed
  // once; from there each zone sums the terms past it, kLanes zones side by
  // side.
  std::vector<double> t(static_cast<std::size_t>(Z) * N);
  std::vector<float> before(static_cast<std::size_t>(Z) * N);
  std::vector<float> upTo(N, 0.0f);  // the columns side by side
  for (int j = 0; j < Z; ++j)
    for (int v = 0; v < N; ++v) {
      const std::size_t k = static_cast<std::size_t>(v) * Z + j;
      t[k] = double(a(j, j)) * b(j, v);
      before[k] = upTo[v];
      upTo[v] = static_cast<float>(upTo[v] + t[k]);
    }
  std::vector<float> s3(static_cast<std::size_t>(Z) * N);
  const int zoneLanes = kFourDoubles ? kWideLanes : kLanes, zoneGroups = (Z + zoneLanes - 1) / zoneLanes * N;
  const auto zoneGroup = [&](int task) {
    const int v = task % N, i0 = task / N * zoneLanes;
    const double* const terms = &t[static_cast<std::size_t>(v) * Z];
    const float* const upToZone = &before[static_cast<std::size_t>(v) * Z];
    float s[kWideLanes];
    if (zoneLanes == kWideLanes)
      pastSums<kWideLanes>(terms, upToZone, i0, Z, s);
    else
      pastSums<kLanes>(terms, upToZone, i0, Z, s);
    for (int q = 0; q < zoneLanes && i0 + q < Z; ++q) s3[(i0 + q) * N + v] = s[q];
  };

  // The three sums are independent: their parts share one run of the pool,
  // the longest first, each thread taking the next part when it is done.
  const int parts = strips + rowGroups + zoneGroups;
  std::atomic<int> next{0};
  parallelFor(poolThreads(), 1, [&](int, int) {
    for (int part = next++; part < parts; part = next++) {
      if (part < strips)
        strip(part);
      else if (part < strips + rowGroups)
        rowGroup(part - strips);
      else
        zoneGroup(part - strips - rowGroups);
    }
  });

  for (int i = 0; i < Z; ++i)
    for (int v = 0; v < N; ++v) {
      const std::size_t k = static_cast<std::size_t>(i) * N + v;
      const float S2 = s2[k];
      const float S3 = s3[k];
      const double numerator = static_cast<double>(a(i, i)) * b(i, v) * s1[k];
      R[k] = safeDiv(safeDiv(static_cast<float>(numerator), S2 == 0.0f ? 1.0f : S2), S3 == 0.0f ? 1.0f : S3);
    }
}

void weightedRowSums(Blocks& dataMatrix, int numRows, int numArt, bool byDestination, bool net) {
  if (byDestination)
    return (net ? weightedRowSumsOf<true, true> : weightedRowSumsOf<true, false>)(dataMatrix, numRows, numArt);
  (net ? weightedRowSumsOf<false, true> : weightedRowSumsOf<false, false>)(dataMatrix, numRows, numArt);
}

}  // namespace kab::CORVANA_KERNELS
