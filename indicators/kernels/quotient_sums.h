// Row sums of quotients: s = Σ over destinations j ascending of
// double(safeDiv(x[j], y[j])) × w[j], a float sum rounded after each
// addition, for many rows x against the same y and w. Four destinations of
// eight rows are divided at once in vector lanes, then turned so that each
// lane holds one row's sum; each sum still takes its terms in ascending j,
// so the result is that of one plain loop. The column sums y come first.
#pragma once

#include <algorithm>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS::quotient_sums {

// Continues the sums s[q] of the eight rows x[q] over n destinations;
// yZero: whether any y is 0, which asks for the sentinel of safeDiv. Four
// chains of additions, two rows each, run side by side.
template <bool yZero>
void eightRows(const float* const* x, const float* y, const float* w, int n, float* s) {
  constexpr int kRows = 8;
  int j = 0;
  using namespace vector_terms;
  __m128d sum[kRows / 2];  // rows 2p and 2p + 1
  for (int p = 0; p < kRows / 2; ++p)
    sum[p] = _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(s + 2 * p))));
  for (; j + 4 <= n; j += 4) {
    // The rows lie far apart, more streams than the machine fetches ahead
    // by itself.
    if (j % 16 == 0)
      for (int q = 0; q < kRows; ++q) __builtin_prefetch(x[q] + j + 128);
    const __m128 y4 = _mm_loadu_ps(y + j);
    __m128 q4[kRows];
    for (int q = 0; q < kRows; ++q) {
      const __m128 x4 = _mm_loadu_ps(x[q] + j);
      q4[q] = yZero ? safeDiv4(x4, y4) : _mm_div_ps(x4, y4);
    }
    // q4[4h + k]: rows 4h .. 4h + 3 at destination j + k
    _MM_TRANSPOSE4_PS(q4[0], q4[1], q4[2], q4[3]);
    _MM_TRANSPOSE4_PS(q4[4], q4[5], q4[6], q4[7]);
    for (int k = 0; k < 4; ++k) {
      const __m128d wk = _mm_set1_pd(w[j + k]);
      for (int h = 0; h < 2; ++h) {
        sum[2 * h] = addRounded(sum[2 * h], _mm_mul_pd(low2(q4[4 * h + k]), wk));
        sum[2 * h + 1] = addRounded(sum[2 * h + 1], _mm_mul_pd(high2(q4[4 * h + k]), wk));
      }
    }
  }
  for (int p = 0; p < kRows / 2; ++p) _mm_storel_pi(reinterpret_cast<__m64*>(s + 2 * p), _mm_cvtpd_ps(sum[p]));
  for (; j < n; ++j)
    for (int q = 0; q < kRows; ++q) s[q] = static_cast<float>(s[q] + double(safeDiv(x[q][j], y[j])) * w[j]);
}

inline constexpr int kGroup = 8;  // the rows of eightRows

// The sums of eightRows for kWideGroup rows, on processors that have
// vectors of eight doubles (quotient_sums.cpp): a third of the instructions
// a value, and four chains of additions of eight rows each.
inline constexpr int kWideGroup = 32;
void wideRows(const float* const* x, const float* y, const float* w, int n, bool yZero, float* s);

// The rows of a group: kWideGroup where the processor runs wideRows, else kGroup.
inline int groupRows() {
  return kEightDoubles ? kWideGroup : kGroup;
}

// Continues the sums s of the `side` rows x (groupRows()) over n
// destinations, on wideRows or eightRows.
inline void groupSums(const float* const* x, int side, const float* y, const float* w, int n, bool yZero, float* s) {
  if (side == kWideGroup)
    wideRows(x, y, w, n, yZero, s);
  else
    (yZero ? eightRows<true> : eightRows<false>)(x, y, w, n, s);
}

// The sums of the `side` rows from r0 (fewer at the end), row(r) giving row r.
template <class Row>
void group(int r0, int side, int rows, int Z, Row row, bool yZero, const float* y, const float* w, float* out) {
  // A group short of rows repeats its last row.
  const float* x[kWideGroup];
  float s[kWideGroup] = {};
  for (int q = 0; q < side; ++q) x[q] = row(std::min(rows - 1, r0 + q));
  groupSums(x, side, y, w, Z, yZero, s);
  std::copy(s, s + std::min(side, rows - r0), out + r0);
}

// The destinations cut in ranges of whole lines of 16 values for column
// sums: about two ranges a thread, as wide as they can be, since a range
// reads a piece of every row (one destination a range when the pool splits
// finest).
class Ranges {
 public:
  static constexpr int kLine = 16;
  explicit Ranges(int Z) {
    const int lines = (Z + kLine - 1) / kLine;
    const int count = poolSplitsFinest() ? Z : std::min(lines, 2 * poolThreads());
    for (int k = 0; k < count; ++k)
      starts_.push_back(poolSplitsFinest() ? k : static_cast<int>(static_cast<long long>(lines) * k / count) * kLine);
    starts_.push_back(Z);
  }
  int count() const { return static_cast<int>(starts_.size()) - 1; }
  int first(int k) const { return starts_[k]; }
  int width(int k) const { return starts_[k + 1] - starts_[k]; }

 private:
  std::vector<int> starts_;
};

// s[c] += a[c] for c in [0, n): the float sums of plain column totals.
// In the vector lanes of the width (quotient_sums.cpp): a range's piece of a row then takes few enough
// instructions that the machine reads the next rows while it adds.
void addPiece(float* s, const float* a, int n);

// s[c] += a[q][c] for q = 0 .. 3 in order, c in [0, n): four rows a pass,
// so that the sums are loaded and stored once for four of them.
void addFourPieces(float* s, const float* const* a, int n);

// s[c] = float(s[c] + a[c] × w) for c in [0, n), the product in double:
// weighted sums, built as addPiece.
void addScaledPiece(float* s, const float* a, double w, int n);

// Sums for every destination j, range by range on the pool: walk(k, j0, n,
// s) sums range k, the n destinations from j0, into s, zeros at first.
template <class Walk>
std::vector<float> byRanges(int Z, const Ranges& ranges, Walk walk) {
  std::vector<float> D(Z, 0.0f);
  parallelFor(ranges.count(), 1, [&](int first, int last) {
    std::vector<float> s;
    for (int k = first; k < last; ++k) {
      const int j0 = ranges.first(k), n = ranges.width(k);
      s.assign(n, 0.0f);
      walk(k, j0, n, s.data());
      std::copy(s.begin(), s.end(), &D[j0]);
    }
  });
  return D;
}

// Fetches the n values from p, a range's piece of a row, with the cache
// hint `locality` of __builtin_prefetch.
template <int locality>
inline void fetchPiece(const float* p, int n) {
  for (int c = 0; c < n; c += Ranges::kLine) __builtin_prefetch(p + c, 0, locality);
  __builtin_prefetch(p + n - 1, 0, locality);
}

// Column sums D[j] over the rows (o, i), o ascending, then i ascending: a
// range walks every row, a piece of each, and fetches the pieces of about
// 4 KB of rows ahead while it adds. add(o, i, k, piece, s) adds the piece of
// row (o, i) in range k to the range's sums s, and may use the piece for
// more while it is in cache.
template <class Row, class Add>
std::vector<float> columnWalk(int outer, int inner, int Z, const Ranges& ranges, Row row, Add add) {
  constexpr int kAheadBytes = 4096;
  return byRanges(Z, ranges, [&](int k, int j0, int n, float* s) {
    const int kAhead = std::max(4, kAheadBytes / (n * 4));
    for (int o = 0; o < outer; ++o)
      for (int i = 0; i < inner; ++i) {
        int aheadO = o, aheadI = i + kAhead;
        if (aheadI >= inner) ++aheadO, aheadI -= inner;
        // Read once: kept out of the lines the caches keep longer.
        if (aheadO < outer && aheadI < inner) fetchPiece<0>(row(aheadO, aheadI) + j0, n);
        add(o, i, k, row(o, i) + j0, s);
      }
  });
}

// D[j] = Σ over r ascending of row(r)[j]: each range walks every row, four
// at a time, and fetches the pieces of the rows kAhead further on meanwhile.
template <class Row>
std::vector<float> columnTotals(int rows, int Z, Row row) {
  constexpr int kAhead = 32;
  return byRanges(Z, Ranges(Z), [&](int, int j0, int n, float* s) {
    int r = 0;
    for (; r + 4 <= rows; r += 4) {
      for (int q = r + kAhead; q < std::min(rows, r + kAhead + 4); ++q) fetchPiece<3>(row(q) + j0, n);
      const float* a[] = {row(r) + j0, row(r + 1) + j0, row(r + 2) + j0, row(r + 3) + j0};
      addFourPieces(s, a, n);
    }
    for (; r < rows; ++r) addPiece(s, row(r) + j0, n);
  });
}

inline bool anyZero(const std::vector<float>& y) {
  return std::find(y.begin(), y.end(), 0.0f) != y.end();
}

// out[r] for every row r of `rows`, the groups on the pool: the last groups
// first, whose rows a pass over the block in order leaves in cache.
template <class Row>
void allRows(int rows, int Z, Row row, const std::vector<float>& y, const float* w, float* out) {
  const bool yZero = anyZero(y);
  const int side = groupRows(), groups = (rows + side - 1) / side;
  parallelFor(groups, leastRows(static_cast<long long>(Z) * side), [&](int first, int last) {
    for (int g = groups - 1 - first; g > groups - 1 - last; --g)
      group(g * side, side, rows, Z, row, yZero, y.data(), w, out);
  });
}

}  // namespace kab::CORVANA_KERNELS::quotient_sums
