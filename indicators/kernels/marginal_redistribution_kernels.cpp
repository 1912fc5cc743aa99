// The kernels of indicators/marginal_redistribution.cpp: its formulas run side
// by side in vector lanes and on the pool's threads, bit for bit as the plain
// formulas; built once for each width of vectors (width.h, kernel_table.h).
//
// Biproportional balancing of a zone-by-zone matrix to target row and column
// totals.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/block_writes.h"
#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {

namespace {

std::uint32_t bitsOf(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

// a where `pick` holds, else b. Chosen on the bits, so that the compiler
// takes both sides for several cells at once rather than branching.
float choose(bool pick, float a, float b) {
  const std::uint32_t mask = 0u - std::uint32_t(pick);
  const std::uint32_t u = (bitsOf(a) & mask) | (bitsOf(b) & ~mask);
  float x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// x == 0.0f, +0 and -0 alike.
bool isZero(float x) {
  return (bitsOf(x) << 1) == 0;
}

// x + delta * safeDiv(x, s), the proportional rescaling written as a
// correction; zero cells stay zero. Without branches: the quotient is taken
// from a divisor that is never 0 and then replaced where s is 0, as safeDiv
// does.
float corrected(float x, float delta, float s) {
  const bool noTotal = isZero(s);
  const float q = choose(noTotal, static_cast<float>(99999999.0), x / choose(noTotal, 1.0f, s));
  return choose(isZero(x), x, static_cast<float>(double(x) + double(delta) * double(q)));
}

// The loops over a row's cells, in the vector lanes of the width: each
// cell's arithmetic is the same.

// y[j] = corrected(x[j], delta[j], total[j]) for j < n: the column
// correction of a row; y may be x.
KERNEL_LOOPS void correctColumns(const float* x, float* y, const float* delta, const float* total, int n) {
#if !defined(__clang__)
#pragma GCC ivdep
#endif
  for (int j = 0; j < n; ++j) y[j] = corrected(x[j], delta[j], total[j]);
}

// y[j] = corrected(y[j], delta, s) for j < n: the row correction.
KERNEL_LOOPS void correctRow(float* y, float delta, float s, int n) {
  for (int j = 0; j < n; ++j) y[j] = corrected(y[j], delta, s);
}

// total[j] = total[j] + row[j] for j < n.
KERNEL_LOOPS void addRow(float* __restrict total, const float* __restrict row, int n) {
  for (int j = 0; j < n; ++j) total[j] = total[j] + row[j];
}

// The column totals of an iteration and their gaps to the targets C.
struct ColumnGaps {
  std::vector<float> total, delta;
};

// The rows first..last-1 of `from`, corrected towards the column targets
// first when `columns` holds the totals of the iteration before, then towards
// the row targets B; written to `to`. Eight rows at a time, kept in a piece
// of memory of the thread: their totals (float sums of floats, j ascending)
// run side by side, and the row correction reads them from the cache.
void balanceRows(const float* from, float* to, int z, int first, int last, const ColumnGaps* columns, const Block& b) {
  constexpr int kSide = 8;
  std::vector<float> piece(std::size_t(kSide) * z);
  for (int i0 = first; i0 < last; i0 += kSide) {
    const int n = std::min(kSide, last - i0);
    for (int k = 0; k < n; ++k) {
      const float* x = from + std::size_t(i0 + k) * z;
      float* y = &piece[std::size_t(k) * z];
      if (columns == nullptr)
        std::copy(x, x + z, y);
      else
        correctColumns(x, y, columns->delta.data(), columns->total.data(), z);
    }
    float s[kSide] = {};
    if (n == kSide) {
      for (int j = 0; j < z; ++j)
        for (int k = 0; k < kSide; ++k) s[k] = s[k] + piece[std::size_t(k) * z + j];
    } else {
      for (int k = 0; k < n; ++k)
        for (int j = 0; j < z; ++j) s[k] = s[k] + piece[std::size_t(k) * z + j];
    }
    for (int k = 0; k < n; ++k) {
      const float delta = static_cast<float>(double(b[i0 + k]) - s[k]);
      float* y = &piece[std::size_t(k) * z];
      correctRow(y, delta, s[k], z);
      streamOut(y, to + std::size_t(i0 + k) * z, z);
    }
  }
  streamedOut();
}

// The sums over i of columns first..last-1 of m, i ascending (float sums of
// floats), the columns side by side in memory order, and their gaps to C.
// Each row gives a short piece: the pieces of rows further on are fetched
// ahead, which the machine does not do across its pages.
void columnTotals(const float* m, int z, int first, int last, const Block& c, ColumnGaps& columns) {
  constexpr int kAhead = 16;  // rows
  constexpr int kLine = 16;   // floats
  std::fill(columns.total.begin() + first, columns.total.begin() + last, 0.0f);
  for (int i = 0; i < z; ++i) {
    const float* row = m + std::size_t(i) * z;
    if (i + kAhead < z)
      for (int j = first; j < last; j += kLine) __builtin_prefetch(row + std::size_t(kAhead) * z + j);
    addRow(&columns.total[first], row + first, last - first);
  }
  for (int j = first; j < last; ++j) columns.delta[j] = static_cast<float>(double(c[j]) - columns.total[j]);
}

}  // namespace

// R = A (its first Z x Z values), then maxCnt times: every row rescaled
// towards B[i], then every column towards C[j]. No convergence test.
//
// A row's correction reads only its own cells, and a column's only its own,
// so each correction may run once its totals are known, cells side by side:
// the same values as the row-by-row and column-by-column passes. An
// iteration reads the matrix twice: by rows (the column correction of the
// iteration before, the row totals and the row correction; the first
// iteration reads A), then by bands of columns for the column totals. The
// last column correction is a pass of its own.
void Redistr(Blocks& dataMatrix, int numRows, int maxCnt) {
  const int z = numRows;
  const Block& a = dataMatrix[0];
  const Block& b = dataMatrix[1];
  const Block& c = dataMatrix[2];
  Block& r = dataMatrix[3];
  ColumnGaps columns{std::vector<float>(z), std::vector<float>(z)};
  const int width = std::max(1, zone_sums::columnWidth(z, 1));
  for (int count = 0; count < maxCnt; ++count) {
    const float* from = count == 0 ? a.data() : r.data();
    parallelFor(z, leastRows(z), [&](int first, int last) {
      balanceRows(from, r.data(), z, first, last, count == 0 ? nullptr : &columns, b);
    });
    parallelFor((z + width - 1) / width, 1, [&](int first, int last) {
      columnTotals(r.data(), z, first * width, std::min(z, last * width), c, columns);
    });
  }
  parallelFor(z, leastRows(z), [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      float* row = &r[std::size_t(i) * z];
      if (maxCnt == 0) {
        std::copy(a.data() + std::size_t(i) * z, a.data() + std::size_t(i + 1) * z, row);
      } else {
        correctColumns(row, row, columns.delta.data(), columns.total.data(), z);
      }
    }
  });
}

}  // namespace kab::CORVANA_KERNELS
