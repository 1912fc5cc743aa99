// The kernels of indicators/modern_accessibility.cpp: its formulas run side
// by side in vector lanes and on the pool's threads, bit for bit as the plain
// formulas; built once for each width of vectors (width.h, kernel_table.h).
//
// The decays are taken where the sums read the distances, so that no decay
// matrix is made and the distances are read once for each sum over them.
#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/wide_row_sums.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {
namespace {

using zone_sums::rel;

// Each decay gives the weight a term takes from distance d, in double, one
// at a time and, on processors with vectors of eight doubles, eight at a
// time with the same comparisons and roundings. A decay whose weights are 0
// and 1 (kFloatTerms) makes terms that are floats, the value itself or its
// product by 0: their float sums, in float lanes, round as the sums in double
// rounded to float do.

// The largest float not above `limit`: a float distance is within the limit
// exactly when it is within this.
float floatNotAbove(double limit) {
  const float f = static_cast<float>(limit);
  return double(f) > limit ? std::nextafter(f, -HUGE_VALF) : f;
}

// 1 within the limit; the step of the opportunities and of the 2SFCA.
struct Step {
  static constexpr bool kFloatTerms = true;
  double limit;
  float within = floatNotAbove(limit);
  double operator()(float d) const { return d <= limit ? 1.0 : 0.0; }
  __attribute__((target("avx512f"))) __m512d operator()(__m512d d) const {
    return _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(d, _mm512_set1_pd(limit), _CMP_LE_OQ), _mm512_set1_pd(1.0));
  }
  __attribute__((target("avx"))) __m256 operator()(__m256 d) const {
    return _mm256_and_ps(_mm256_cmp_ps(d, _mm256_set1_ps(within), _CMP_LE_OQ), _mm256_set1_ps(1.0f));
  }
  __attribute__((target("avx512f"))) __m512 operator()(__m512 d) const {
    return _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(d, _mm512_set1_ps(within), _CMP_LE_OQ), _mm512_set1_ps(1.0f));
  }
};

// 1 − d / limit below the limit, rounded to float as the decay matrix holds it.
struct Linear {
  static constexpr bool kFloatTerms = false;
  double limit;
  double operator()(float d) const { return static_cast<float>(limit > 0 && d < limit ? 1.0 - d / limit : 0.0); }
  __attribute__((target("avx512f"))) __m512d operator()(__m512d d) const {
    const __m512d l = _mm512_set1_pd(limit);
    const __mmask8 below = limit > 0 ? _mm512_cmp_pd_mask(d, l, _CMP_LT_OQ) : 0;
    const __m512d w =
        vector_terms::toDoubles(vector_terms::toFloats(_mm512_sub_pd(_mm512_set1_pd(1.0), _mm512_div_pd(d, l))));
    return _mm512_maskz_mov_pd(below, w);
  }
};

// The enhanced catchment's bands: 1, 0.68 and 0.22 in the thirds of the
// limit. The bands are laid from the outermost in, so that each nearer one
// takes its distances as the first test that holds does.
struct Bands {
  static constexpr bool kFloatTerms = false;
  double limit;
  double operator()(float d) const {
    if (d <= limit / 3) return 1.00;
    if (d <= 2 * limit / 3) return 0.68;
    if (d <= limit) return 0.22;
    return 0.0;
  }
  __attribute__((target("avx512f"))) __m512d operator()(__m512d d) const {
    const auto within = [d](double edge) __attribute__((target("avx512f"))) {
      return _mm512_cmp_pd_mask(d, _mm512_set1_pd(edge), _CMP_LE_OQ);
    };
    __m512d w = _mm512_maskz_mov_pd(within(limit), _mm512_set1_pd(0.22));
    w = _mm512_mask_mov_pd(w, within(2 * limit / 3), _mm512_set1_pd(0.68));
    return _mm512_mask_mov_pd(w, within(limit / 3), _mm512_set1_pd(1.00));
  }
};

// The rows summed side by side on processors with vectors of eight doubles.
constexpr int kRows = wide_row_sums::kRows;

// The sums of kRows rows x of n distances side by side, s[q] = Σ over j
// ascending of decay(x[q][j]) × b[j], for a decay of float terms: eight rows
// to a vector of floats.
template <class Decay>
__attribute__((target("avx"))) void floatRowSums(const float* const* x, int n, const float* b, Decay decay, float* s) {
  constexpr int kVectors = kRows / 8;
  __m256 sum[kVectors];
  for (__m256& p : sum) p = _mm256_setzero_ps();
  int j = 0;
  for (; j + 8 <= n; j += 8) {
    if (j % 16 == 0)
      for (int q = 0; q < kRows; ++q) _mm_prefetch(reinterpret_cast<const char*>(x[q] + j + 128), _MM_HINT_T0);
    __m256 c[kVectors][8];
    for (int p = 0; p < kVectors; ++p) {
      for (int r = 0; r < 8; ++r) c[p][r] = _mm256_loadu_ps(x[8 * p + r] + j);
      vector_terms::turnEight(c[p]);
    }
    for (int k = 0; k < 8; ++k)
      for (int p = 0; p < kVectors; ++p)
        sum[p] = _mm256_add_ps(sum[p], _mm256_mul_ps(decay(c[p][k]), _mm256_set1_ps(b[j + k])));
  }
  for (int p = 0; p < kVectors; ++p) _mm256_storeu_ps(s + 8 * p, sum[p]);
  for (; j < n; ++j)
    for (int q = 0; q < kRows; ++q) s[q] = static_cast<float>(s[q] + decay(x[q][j]) * b[j]);
}

// r[k] = Σ over j ascending of decay(x[k][j]) × b[j] for the kRows rows of
// group g of the `rows` rows x[k] of z distances, the lanes past the last
// row repeating it; on processors with vectors of eight doubles.
template <class Decay>
void rowGroup(const float* x, int rows, int z, int g, const float* b, Decay decay, float* r) {
  const float* row[kRows];
  float s[kRows] = {};
  for (int q = 0; q < kRows; ++q) row[q] = x + static_cast<std::size_t>(std::min(g * kRows + q, rows - 1)) * z;
  if constexpr (Decay::kFloatTerms) {
    floatRowSums(row, z, b, decay, s);
  } else {
    wide_row_sums::sums(
        row, z, wide_row_sums::Values{},
        [&](int, __m256 c, int j) __attribute__((target("avx512f"))) {
          return _mm512_mul_pd(decay(vector_terms::toDoubles(c)), _mm512_set1_pd(b[j]));
        },
        [&](int, float d, int j) { return decay(d) * b[j]; }, s);
  }
  std::copy(s, s + std::min(kRows, rows - g * kRows), r + static_cast<std::size_t>(g) * kRows);
}

// r[k] = Σ over j ascending of decay(x[k][j]) × b[j] for the z × arts rows
// x[k] of z distances, each sum rounded to float after its addition: groups
// of kRows rows on processors with vectors of eight doubles, else eight side
// by side in the plain lanes of the width.
template <class Decay>
void decayedRowSums(const float* x, int z, int arts, const float* b, Decay decay, float* r) {
  const int rows = z * arts;
  if (kEightDoubles)
    return parallelFor((rows + kRows - 1) / kRows, leastRows(static_cast<long long>(z) * kRows),
                       [&](int first, int last) {
                         for (int g = first; g < last; ++g) rowGroup(x, rows, z, g, b, decay, r);
                       });
  const std::vector<float> s =
      zone_sums::perOriginByArt(z, arts, [&](int i, int v, int j) { return decay(x[rel(i, v, j, z, arts)]) * b[j]; });
  std::copy(s.begin(), s.end(), r);
}

// s[j] = Σ over k ascending of decay(x[k][j]) × c[k] for the V × 8 columns
// from j0 of the z × z distances x, each sum rounded to float after its
// addition, in the lanes of V vectors of eight doubles. The rows lie far
// apart: those further on are fetched meanwhile.
template <int V, class Decay>
__attribute__((target("avx512f"))) void eightColumnSums(const float* x, int z, int j0, const float* c, Decay decay,
                                                        float* s) {
  constexpr int kAhead = 16;  // rows
  __m512d sum[V];
  for (__m512d& p : sum) p = _mm512_setzero_pd();
  for (int k = 0; k < z; ++k) {
    const float* row = x + static_cast<std::size_t>(k) * z + j0;
    if (k + kAhead < z)
      for (int p = 0; p < V; p += 2) _mm_prefetch(reinterpret_cast<const char*>(row + kAhead * z + 8 * p), _MM_HINT_T0);
    const __m512d ck = _mm512_set1_pd(c[k]);
    for (int p = 0; p < V; ++p) {
      const __m512d d = vector_terms::toDoubles(_mm256_loadu_ps(row + 8 * p));
      sum[p] = vector_terms::addRoundedEight(sum[p], _mm512_mul_pd(decay(d), ck));
    }
  }
  for (int p = 0; p < V; ++p) _mm256_storeu_ps(s + 8 * p, vector_terms::toFloats(sum[p]));
}

// eightColumnSums for a decay of float terms: V vectors of sixteen floats.
template <int V, class Decay>
__attribute__((target("avx512f"))) void floatColumnSums(const float* x, int z, int j0, const float* c, Decay decay,
                                                        float* s) {
  constexpr int kAhead = 16;  // rows
  __m512 sum[V];
  for (__m512& p : sum) p = _mm512_setzero_ps();
  for (int k = 0; k < z; ++k) {
    const float* row = x + static_cast<std::size_t>(k) * z + j0;
    if (k + kAhead < z)
      for (int p = 0; p < V; ++p) _mm_prefetch(reinterpret_cast<const char*>(row + kAhead * z + 16 * p), _MM_HINT_T0);
    const __m512 ck = _mm512_set1_ps(c[k]);
    for (int p = 0; p < V; ++p) sum[p] = _mm512_add_ps(sum[p], _mm512_mul_ps(decay(_mm512_loadu_ps(row + 16 * p)), ck));
  }
  for (int p = 0; p < V; ++p) _mm512_storeu_ps(s + 16 * p, sum[p]);
}

// s[j] = Σ over k ascending of decay(x[k][j]) × c[k] for the columns of
// band `band` of kBand columns of the z × z distances x, each sum rounded to
// float after its addition, in registers; on processors with vectors of
// eight doubles.
constexpr int kBand = 64;
template <class Decay>
void columnBand(const float* x, int z, int band, const float* c, Decay decay, float* s) {
  const int j0 = band * kBand, j1 = std::min(z, j0 + kBand);
  if (j1 - j0 == kBand) {
    if constexpr (Decay::kFloatTerms)
      return floatColumnSums<kBand / 16>(x, z, j0, c, decay, &s[j0]);
    else
      return eightColumnSums<kBand / 8>(x, z, j0, c, decay, &s[j0]);
  }
  int j = j0;
  for (; j + 8 <= j1; j += 8) eightColumnSums<1>(x, z, j, c, decay, &s[j]);
  for (; j < j1; ++j)
    for (int k = 0; k < z; ++k) s[j] = static_cast<float>(s[j] + decay(x[static_cast<std::size_t>(k) * z + j]) * c[k]);
}

// R[i][v] = Σ j decay(A[i][v][j]) × B[j]: every row (i, v) of A is a sum.
template <class Decay>
void decayedSums(Blocks& dataMatrix, int numRows, int numArt, Decay decay) {
  decayedRowSums(dataMatrix[0].data(), numRows, numArt, dataMatrix[1].data(), decay, dataMatrix[2].data());
}

// The floating catchments: the demand each supply zone reaches, a sum over
// the rows of its column of A; the ratios; then each zone's sum over its row.
// On processors with vectors of eight doubles both walks share one run of
// the pool: the bands of columns are taken first, each with its ratios, and
// a thread that takes a group of rows waits until every band is done, which
// the threads that took them are finishing.
template <class Decay>
void catchmentRatios(Blocks& dataMatrix, int numRows, Decay decay) {
  const int Z = numRows;
  const float* A = dataMatrix[0].data();
  const Block& B = dataMatrix[1];
  const float* C = dataMatrix[2].data();
  float* R = dataMatrix[3].data();
  std::vector<float> demand(Z), ratio(Z);
  const auto ratios = [&](int j0, int j1) {
    for (int j = j0; j < j1; ++j) ratio[j] = demand[j] == 0.0f ? 0.0f : static_cast<float>(double(B[j]) / demand[j]);
  };
  if (!kEightDoubles) {
    demand = zone_sums::perDestination(
        Z, 1, [&](int k, int, int j) { return decay(A[static_cast<std::size_t>(k) * Z + j]) * C[k]; });
    ratios(0, Z);
    return decayedRowSums(A, Z, 1, ratio.data(), decay, R);
  }
  const int bands = (Z + kBand - 1) / kBand, tasks = bands + (Z + kRows - 1) / kRows;
  std::atomic<int> next{0}, bandsDone{0};
  parallelFor(poolThreads(), 1, [&](int, int) {
    for (int task = next++; task < tasks; task = next++) {
      if (task < bands) {
        columnBand(A, Z, task, C, decay, demand.data());
        ratios(task * kBand, std::min(Z, (task + 1) * kBand));
        bandsDone.fetch_add(1, std::memory_order_release);
        continue;
      }
      while (bandsDone.load(std::memory_order_acquire) < bands) std::this_thread::yield();
      rowGroup(A, Z, Z, task - bands, ratio.data(), decay, R);
    }
  });
}

// R[i][v] = Σ j w(v, A[i][v][j]) × B[j] for the decays whose weights take
// the C library's exp, one at a time: fill(v, d, z, w) writes the weights of
// a row of distances d, rounded to float as the decay matrix holds them. On
// processors with vectors of eight doubles a group of kRows rows has its
// weights laid in a piece of memory of the thread, then summed as rowGroup
// sums distances, the lanes past the last row repeating it.
template <class Fill>
void filledSums(Blocks& dataMatrix, int numRows, int numArt, Fill fill) {
  const int Z = numRows, N = numArt, rows = Z * N;
  const float* A = dataMatrix[0].data();
  const float* B = dataMatrix[1].data();
  float* R = dataMatrix[2].data();
  if (!kEightDoubles) {
    const std::vector<float> s = zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) {
      float w;
      fill(v, &A[rel(i, v, j, Z, N)], 1, &w);
      return double(w) * B[j];
    });
    std::copy(s.begin(), s.end(), R);
    return;
  }
  parallelFor((rows + kRows - 1) / kRows, leastRows(static_cast<long long>(Z) * kRows), [&](int first, int last) {
    std::vector<float> piece(static_cast<std::size_t>(kRows) * Z);
    for (int g = first; g < last; ++g) {
      const int r0 = g * kRows, count = std::min(kRows, rows - r0);
      for (int q = 0; q < count; ++q)
        fill((r0 + q) % N, A + static_cast<std::size_t>(r0 + q) * Z, Z, &piece[static_cast<std::size_t>(q) * Z]);
      const float* row[kRows];
      float s[kRows] = {};
      for (int q = 0; q < kRows; ++q) row[q] = &piece[static_cast<std::size_t>(std::min(q, count - 1)) * Z];
      wide_row_sums::sums(
          row, Z, wide_row_sums::Values{},
          [&](int, __m256 c, int j) __attribute__((target("avx512f"))) {
            return _mm512_mul_pd(vector_terms::toDoubles(c), _mm512_set1_pd(B[j]));
          },
          [&](int, float w, int j) { return double(w) * B[j]; }, s);
      std::copy(s, s + count, R + r0);
    }
  });
}

// exp(−β(v) d²), +0 below −746, where exp takes long to find it: the
// distances whose exponent is not below are gathered first, so that the
// calls follow each other without a branch between them.
struct Gaussian {
  const Coefficients& coef;
  void operator()(int v, const float* d, int z, float* w) const {
    constexpr int kPiece = 256;
    int at[kPiece];
    double x[kPiece];
    for (int j0 = 0; j0 < z; j0 += kPiece) {
      const int n = std::min(kPiece, z - j0);
      int taken = 0;
      for (int j = 0; j < n; ++j) {
        const double e = -double(coef.beta[v]) * (double(d[j0 + j]) * d[j0 + j]);
        w[j0 + j] = 0.0f;
        at[taken] = j0 + j, x[taken] = e;
        taken += !(e < -746);
      }
      for (int k = 0; k < taken; ++k) w[at[k]] = static_cast<float>(std::exp(x[k]));
    }
  }
};

// 1 / (1 + exp(β(v) (d − limit))).
struct Logistic {
  const Coefficients& coef;
  double limit;
  void operator()(int v, const float* d, int z, float* w) const {
    for (int j = 0; j < z; ++j)
      w[j] = static_cast<float>(1.0 / (1.0 + std::exp(double(coef.beta[v]) * (d[j] - limit))));
  }
};

}  // namespace

void AccGaussian(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double) {
  filledSums(dataMatrix, numRows, numArt, Gaussian{coef});
}

void AccLogistic(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit) {
  filledSums(dataMatrix, numRows, numArt, Logistic{coef, limit});
}

void OppCumulative(Blocks& dataMatrix, int numRows, int numArt, const Coefficients&, double limit) {
  decayedSums(dataMatrix, numRows, numArt, Step{limit});
}

void AccLinear(Blocks& dataMatrix, int numRows, int numArt, const Coefficients&, double limit) {
  decayedSums(dataMatrix, numRows, numArt, Linear{limit});
}

void Catchment2SFCA(Blocks& dataMatrix, int numRows, int, const Coefficients&, double limit) {
  catchmentRatios(dataMatrix, numRows, Step{limit});
}

void CatchmentE2SFCA(Blocks& dataMatrix, int numRows, int, const Coefficients&, double limit) {
  catchmentRatios(dataMatrix, numRows, Bands{limit});
}

}  // namespace kab::CORVANA_KERNELS
