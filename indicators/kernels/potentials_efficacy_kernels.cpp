// The kernels of indicators/potentials_efficacy.cpp: its formulas run side by
// side in vector lanes and on the pool's threads, bit for bit as the plain
// formulas; built once for each width of vectors (width.h, kernel_table.h).
//
// Potential levels of use and of production, and the efficacy ratio.
// A Relazionale (flows) and B Puntuale, both with N articulations; R is
// dataMatrix[2].
#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/quotient_sums.h"
#include "indicators/kernels/row_passes.h"
#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {

using zone_sums::rel;

namespace {

// For each row r of `rows` in order, s[k] += x[r][k] for k in [0, n), in
// float; `ahead` are the rows to fetch meanwhile.
template <int rows>
void addFlows(float* s, const float* const* x, [[maybe_unused]] const float* const* ahead, int n) {
  int k = 0;
  k = row_passes::byQuads(ahead, rows, n, [&](int c) {
    __m128 s4 = _mm_loadu_ps(s + c);
    for (int r = 0; r < rows; ++r) s4 = _mm_add_ps(s4, _mm_loadu_ps(x[r] + c));
    _mm_storeu_ps(s + c, s4);
  });
  for (; k < n; ++k)
    for (int r = 0; r < rows; ++r) s[k] += x[r][k];
}

// For each row r of `rows` in order, s[k] += double(safeDiv(x[r][k], y[r]))
// × w[r] for k in [0, n), each sum rounded to float after its addition;
// `zeros` when some y may be 0.
template <int rows, bool zeros>
void addShares(float* s, const float* const* x, [[maybe_unused]] const float* const* ahead, int n, const float* y,
               const float* w) {
  int k = 0;
  using namespace vector_terms;
  __m128 y4[rows];
  __m128d w2[rows];
  for (int r = 0; r < rows; ++r) y4[r] = _mm_set1_ps(y[r]), w2[r] = _mm_set1_pd(w[r]);
  k = row_passes::byQuads(ahead, rows, n, [&](int c) {
    const __m128 s4 = _mm_loadu_ps(s + c);
    __m128d lo = low2(s4), hi = high2(s4);
    for (int r = 0; r < rows; ++r) {
      const __m128 x4 = _mm_loadu_ps(x[r] + c);
      const __m128 q = zeros ? safeDiv4(x4, y4[r]) : _mm_div_ps(x4, y4[r]);
      lo = addRounded(lo, _mm_mul_pd(low2(q), w2[r]));
      hi = addRounded(hi, _mm_mul_pd(high2(q), w2[r]));
    }
    _mm_storeu_ps(s + c, toFloat4(lo, hi));
  });
  for (; k < n; ++k)
    for (int r = 0; r < rows; ++r) s[k] = static_cast<float>(s[k] + double(safeDiv(x[r][k], y[r])) * w[r]);
}

// The rows of one articulation that the use potential sums side by side,
// the destinations whose terms are laid out at a time, and how far ahead
// of them the rows are fetched.
constexpr int kUseRows = 16;
constexpr int kUseChunk = 32;
constexpr int kUseAhead = 64;

// s[r] = Σ over j ascending of double(safeDiv(x[r][j], d[j])) × w[j] for
// the kUseRows rows x, each sum rounded to float after its addition. The
// terms of a chunk of destinations are laid out destination by destination,
// so that two rows' sums take one vector.
template <bool zeroTotals>
void useSums(const float* const* x, const float* d, const float* w, int Z, float* s) {
  using namespace vector_terms;
  alignas(16) double t[kUseChunk][kUseRows];
  __m128d sum[kUseRows / 2];
  for (__m128d& p : sum) p = _mm_setzero_pd();
  for (int j0 = 0; j0 < Z; j0 += kUseChunk) {
    const int n = std::min(kUseChunk, Z - j0);
    for (int c = j0 + kUseAhead; c < std::min(Z, j0 + kUseAhead + kUseChunk); c += 16)
      for (int r = 0; r < kUseRows; ++r) _mm_prefetch(reinterpret_cast<const char*>(x[r] + c), _MM_HINT_T0);
    for (int r = 0; r < kUseRows; r += 2) {
      int c = 0;
      for (; c + 4 <= n; c += 4) {
        const int j = j0 + c;
        const __m128 d4 = _mm_loadu_ps(d + j);
        const __m128 q0 = zeroTotals ? safeDiv4(_mm_loadu_ps(x[r] + j), d4) : _mm_div_ps(_mm_loadu_ps(x[r] + j), d4);
        const __m128 q1 =
            zeroTotals ? safeDiv4(_mm_loadu_ps(x[r + 1] + j), d4) : _mm_div_ps(_mm_loadu_ps(x[r + 1] + j), d4);
        const __m128 w4 = _mm_loadu_ps(w + j);
        const __m128d wLo = low2(w4), wHi = high2(w4);
        const __m128d lo0 = _mm_mul_pd(low2(q0), wLo), hi0 = _mm_mul_pd(high2(q0), wHi);
        const __m128d lo1 = _mm_mul_pd(low2(q1), wLo), hi1 = _mm_mul_pd(high2(q1), wHi);
        layOut<kUseRows>(t, c, r, lo0, hi0, lo1, hi1);
      }
      for (; c < n; ++c)
        for (int q = r; q < r + 2; ++q) t[c][q] = double(safeDiv(x[q][j0 + c], d[j0 + c])) * w[j0 + c];
    }
    addLaidOut<kUseRows>(sum, t, n);
  }
  storeSums<kUseRows>(sum, s);
}

// The rows whose outflows are summed side by side.
constexpr int kOutRows = 16;

// The row sums of kOutRows rows x of n floats, each in float over k
// ascending: eight columns of each row at once, turned so that one vector
// adds eight rows' sums, each lane as a float sum alone.
__attribute__((target("avx2"))) void wideRowSums(const float* const* x, int n, float* s) {
  __m256 sum[kOutRows / 8];
  for (__m256& p : sum) p = _mm256_setzero_ps();
  int k = 0;
  for (; k + 8 <= n; k += 8)
    for (int g = 0; g < kOutRows / 8; ++g) {
      __m256 r[8];
      for (int q = 0; q < 8; ++q) r[q] = _mm256_loadu_ps(x[8 * g + q] + k);
      vector_terms::turnEight(r);
      for (int c = 0; c < 8; ++c) sum[g] = _mm256_add_ps(sum[g], r[c]);
    }
  for (int g = 0; g < kOutRows / 8; ++g) _mm256_storeu_ps(s + 8 * g, sum[g]);
  for (int q = 0; q < kOutRows; ++q)
    for (int j = k; j < n; ++j) s[q] += x[q][j];
}

// The rows of one articulation whose use potentials are summed side by
// side, the most the processor runs, and their sums s.
int useRows() {
  return kEightDoubles ? quotient_sums::kWideGroup : kUseRows;
}
void useSumsOf(int rows, const float* const* x, const float* d, const float* w, int Z, bool zeroTotals, float* s) {
  if (rows == quotient_sums::kWideGroup) return quotient_sums::wideRows(x, d, w, Z, zeroTotals, s);
  (zeroTotals ? useSums<true> : useSums<false>)(x, d, w, Z, s);
}

// O[r] = Σ over k ascending of A[r][k], the flows leaving each row r = (i, v)
// of the block, summed a piece of rows at a time by the column passes that
// first need them: the pieces just ahead of those passes are summed side by
// side, each read whole from memory once and read again by every column
// pass while it is still in the caches.
class Outflows {
 public:
  Outflows(const Block& A, int Z, int N)
      : A_(A),
        Z_(Z),
        rows_(Z * N),
        piece_(kOutRows * std::max(1, (1 << 18) / (kOutRows * 4 * std::max(1, Z)))),
        pieces_((rows_ + piece_ - 1) / piece_),
        ahead_(2 * poolThreads()),
        sums_(rows_),
        state_(pieces_) {}

  // O[r], once its piece is summed.
  float operator[](int r) {
    const int p = r / piece_;
    // The passes that reach a piece first sum the one kLead further on.
    if (p + kLead < pieces_) claim(p + kLead);
    for (int wait = 0; state_[p].load(std::memory_order_acquire) != kDone; ++wait) {
      if (claim(p)) continue;
      // Another pass sums it: meanwhile, one of the pieces just ahead.
      for (int q = p + 1; q < std::min(pieces_, p + ahead_); ++q)
        if (claim(q)) break;
      // Its thread may wait for a core: give it one.
      if (wait % 64 == 63) std::this_thread::yield();
      _mm_pause();
    }
    return sums_[r];
  }

 private:
  enum : int { kFree, kTaken, kDone };
  static constexpr int kLead = 8;

  // Sums piece p if no one has taken it.
  bool claim(int p) {
    int expected = kFree;
    if (state_[p].load(std::memory_order_relaxed) != kFree ||
        !state_[p].compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel))
      return false;
    const int r1 = std::min(rows_, (p + 1) * piece_);
    for (int r0 = p * piece_; r0 < r1; r0 += kOutRows) sumRows(r0, std::min(kOutRows, r1 - r0));
    state_[p].store(kDone, std::memory_order_release);
    return true;
  }

  // O of the `count` rows from r0, count at most kOutRows.
  void sumRows(int r0, int count) {
    if (kFourDoubles) {
      const float* x[kOutRows];
      float s[kOutRows];
      for (int q = 0; q < kOutRows; ++q) x[q] = &A_[static_cast<std::size_t>(r0 + std::min(q, count - 1)) * Z_];
      wideRowSums(x, Z_, s);
      std::copy(s, s + count, &sums_[r0]);
      return;
    }
    for (int r = r0; r < r0 + count; ++r) {
      const float* x = &A_[static_cast<std::size_t>(r) * Z_];
      float sum = 0;
      for (int k = 0; k < Z_; ++k) sum += x[k];
      sums_[r] = sum;
    }
  }

  const Block& A_;
  const int Z_, rows_, piece_, pieces_, ahead_;
  std::vector<float> sums_;
  std::vector<std::atomic<int>> state_;
};

// sums[v * Z + j] = Σ over the rows i ascending of A at (i, v, j), as
// add<rows>(s, x, ahead, n, i, v) adds rows i .. i + rows - 1 of articulation
// v to the sums s of the n destinations of x. Each task takes the cells from
// c0 to c1, v outer, and walks the rows once for all its articulations'
// ranges of destinations. One task a thread: every task walks the same rows
// at a time, while what the first to reach them left is in the caches.
template <class Add>
std::vector<float> cellSums(const Block& A, int Z, int N, Add add) {
  const int cells = Z * N, tasks = poolSplitsFinest() ? cells : std::min(cells, poolThreads());
  std::vector<float> sums(cells);
  parallelFor(tasks, 1, [&](int first, int last) {
    for (int task = first; task < last; ++task) {
      const int c0 = static_cast<int>(1LL * cells * task / tasks),
                c1 = static_cast<int>(1LL * cells * (task + 1) / tasks);
      const auto pass = [&]<int rows>(int i) {
        for (int v = c0 / Z; v * Z < c1; ++v) {
          const int j0 = std::max(c0, v * Z) - v * Z, n = std::min(c1, (v + 1) * Z) - v * Z - j0;
          const float *x[rows], *ahead[rows];
          for (int r = 0; r < rows; ++r) {
            x[r] = &A[rel(i + r, v, j0, Z, N)];
            ahead[r] = &A[rel(std::min(i + r + row_passes::kAhead, Z - 1), v, j0, Z, N)];
          }
          add.template operator()<rows>(&sums[v * Z + j0], x, ahead, n, i, v);
        }
      };
      int i = 0;
      for (; i + 4 <= Z; i += 4) pass.template operator()<4>(i);
      for (; i < Z; ++i) pass.template operator()<1>(i);
    }
  });
  return sums;
}

}  // namespace

// R[i][v] = Σ over j of safeDiv(A[i][v][j], D(v, j)) × B[j][v], where
// D(v, j) = Σ over h of A[h][v][j], the flows reaching j (computed once).
void PotenzFruiz(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> D = row_passes::destinationSums(
      A, Z, N, N, [&]<int rows>(float* s, const float* const* x, const float* const* ahead, int n, int, int, int) {
        addFlows<rows>(s, x, ahead, n);
      });
  std::vector<float> W(static_cast<std::size_t>(Z) * N);
  std::vector<char> zeroTotals(N, 0);
  for (int v = 0; v < N; ++v)
    for (int j = 0; j < Z; ++j) {
      W[static_cast<std::size_t>(v) * Z + j] = B[j * N + v];
      if (D[static_cast<std::size_t>(v) * Z + j] == 0.0f) zeroTotals[v] = 1;
    }
  const int side = useRows(), groups = (Z + side - 1) / side * N;
  parallelFor(groups, leastRows(static_cast<long long>(Z) * side), [&](int first, int last) {
    for (int task = first; task < last; ++task) {
      const int i0 = task / N * side, v = task % N;
      const float* x[quotient_sums::kWideGroup];
      for (int r = 0; r < side; ++r) x[r] = &A[rel(std::min(i0 + r, Z - 1), v, 0, Z, N)];
      const float* d = &D[static_cast<std::size_t>(v) * Z];
      const float* w = &W[static_cast<std::size_t>(v) * Z];
      float s[quotient_sums::kWideGroup] = {};
      useSumsOf(side, x, d, w, Z, zeroTotals[v], s);
      for (int r = 0; r < side && i0 + r < Z; ++r) R[(i0 + r) * N + v] = s[r];
    }
  });
}

// R[j][v] = Σ over i of safeDiv(A[i][v][j], O(i, v)) × B[i][v], where
// O(i, v) = Σ over k of A[i][v][k], the flows leaving i (computed once).
void PotenzProd(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  Outflows O(A, Z, N);
  const auto add = [&]<int rows>(float* s, const float* const* x, const float* const* ahead, int n, int i, int v) {
    float y[rows], w[rows];
    bool zeros = false;
    for (int r = 0; r < rows; ++r) {
      y[r] = O[(i + r) * N + v], w[r] = B[(i + r) * N + v];
      zeros = zeros || y[r] == 0.0f;
    }
    // A zero total is rare: the rows of a pass test for it once.
    if constexpr (rows == 4)
      if (!zeros)
        return row_passes::fourRows(s, x, ahead, n, [&](float t, float a, int r, int) {
          return static_cast<float>(t + double(a / y[r]) * w[r]);
        });
    (zeros ? addShares<rows, true> : addShares<rows, false>)(s, x, ahead, n, y, w);
  };
  const std::vector<float> S = cellSums(A, Z, N, add);
  for (int v = 0; v < N; ++v)
    for (int j = 0; j < Z; ++j) R[j * N + v] = S[static_cast<std::size_t>(v) * Z + j];
}

}  // namespace kab::CORVANA_KERNELS
