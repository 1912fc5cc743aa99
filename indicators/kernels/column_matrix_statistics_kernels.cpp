// The kernels of indicators/column_matrix_statistics.cpp: its formulas run side
// by side in vector lanes and on the pool's threads, bit for bit as the plain
// formulas; built once for each width of vectors (width.h, kernel_table.h).
//
// The extremes of every articulation of a Relazionale operand (MinMaxMat).
#include <algorithm>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS {

namespace {

// The largest and the smallest of n values and of hi and lo, sixteen lanes
// side by side, in the vector lanes of the width, so that the reading is not
// held up by its instructions.
KERNEL_LOOPS void rowExtremes(const float* __restrict row, int n, float& hi, float& lo) {
  constexpr int kLanes = 16;
  float h[kLanes], l[kLanes];
  std::fill(h, h + kLanes, hi);
  std::fill(l, l + kLanes, lo);
  int j = 0;
  for (; j + kLanes <= n; j += kLanes)
    for (int q = 0; q < kLanes; ++q) {
      const float x = row[j + q];
      h[q] = x > h[q] ? x : h[q];
      l[q] = x < l[q] ? x : l[q];
    }
  for (int q = 0; q < kLanes; ++q) {
    hi = h[q] > hi ? h[q] : hi;
    lo = l[q] < lo ? l[q] : lo;
  }
  for (; j < n; ++j) {
    hi = row[j] > hi ? row[j] : hi;
    lo = row[j] < lo ? row[j] : lo;
  }
}

// A row of n values from position `at` visited as e.visit would take them
// one by one: its largest and smallest values first, in lanes side by side;
// when one passes the test, the first position holding it is where the walk
// value by value would have stopped last.
void visitRow(Extremes& e, const float* row, int n, int at) {
  float rowMax = e.max, rowMin = e.min;
  rowExtremes(row, n, rowMax, rowMin);
  if (rowMax > e.max) {
    int k = 0;
    while (!(row[k] == rowMax)) ++k;
    e.max = row[k], e.maxAt = at + k;
  }
  if (rowMin < e.min) {
    int k = 0;
    while (!(row[k] == rowMin)) ++k;
    e.min = row[k], e.minAt = at + k;
  }
}

}  // namespace

// matrixExtremes: ranges of origins run on the pool, each over its part of the block in memory order,
// with the starting values for every articulation; joined in range order
// with the same strict tests, they give the first extreme of all as one
// pass does.
std::vector<Extremes> matrixExtremes(const Block& a, int numRows, int numArt) {
  const long long cells = static_cast<long long>(numRows) * numRows * numArt;
  const int ranges = static_cast<int>(std::clamp(cells / leastRows(1), 1LL, poolThreads() * 4LL));
  std::vector<Extremes> part(static_cast<std::size_t>(ranges) * numArt);
  parallelFor(ranges, 1, [&](int first, int last) {
    for (int k = first; k < last; ++k) {
      const int i0 = static_cast<int>(static_cast<long long>(numRows) * k / ranges);
      const int i1 = static_cast<int>(static_cast<long long>(numRows) * (k + 1) / ranges);
      Extremes* e = &part[static_cast<std::size_t>(k) * numArt];
      for (int i = i0; i < i1; ++i)
        for (int c = 0; c < numArt; ++c)
          visitRow(e[c], &a[(static_cast<std::size_t>(i) * numArt + c) * numRows], numRows, i * numRows);
    }
  });
  std::vector<Extremes> all(numArt);
  for (int k = 0; k < ranges; ++k)
    for (int c = 0; c < numArt; ++c) {
      Extremes& e = all[c];
      const Extremes& p = part[static_cast<std::size_t>(k) * numArt + c];
      if (p.max > e.max) e.max = p.max, e.maxAt = p.maxAt;
      if (p.min < e.min) e.min = p.min, e.minAt = p.minAt;
    }
  return all;
}

}  // namespace kab::CORVANA_KERNELS
