// The kernels of indicators/column_matrix_statistics.cpp, its formulas run side by side in
// vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Column and matrix statistics of the first operand, as the lines of the list
// window: per articulation a "<name>" header and its statistics.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS {

namespace {

template <typename... Args>
std::string format(const char* fmt, Args... args) {
  const int size = std::snprintf(nullptr, 0, fmt, args...);
  std::string text(size, '\0');
  std::snprintf(text.data(), size + 1, fmt, args...);
  return text;
}

// A name of the list, or an empty one past its end.
const char* nameAt(const std::vector<std::string>& names, int k) {
  return k < static_cast<int>(names.size()) ? names[k].c_str() : "";
}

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

// The first value strictly below the running minimum (from 1.0e38) and the
// first strictly above the running maximum (from -1.0e37), with the position
// where each occurred. When no value passes a test the position stays 0, so
// the first row is named.
struct Extremes {
  float min = 1.0e38f;
  float max = -1.0e37f;
  int minAt = 0;
  int maxAt = 0;

  void visit(float x, int at) {
    if (x > max) {
      max = x;
      maxAt = at;
    }
    if (x < min) {
      min = x;
      minAt = at;
    }
  }

  // A row of n values from position `at` as visit would take them one by
  // one: its largest and smallest values first, eight lanes side by side;
  // when one passes the test, the first position holding it is where the
  // walk value by value would have stopped last.
  void visitRow(const float* row, int n, int at) {
    float rowMax = max, rowMin = min;
    rowExtremes(row, n, rowMax, rowMin);
    if (rowMax > max) {
      int k = 0;
      while (!(row[k] == rowMax)) ++k;
      max = row[k], maxAt = at + k;
    }
    if (rowMin < min) {
      int k = 0;
      while (!(row[k] == rowMin)) ++k;
      min = row[k], minAt = at + k;
    }
  }
};

// The extremes of every articulation of a Relazionale block. Ranges of
// origins run on the pool, each over its part of the block in memory order,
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
          e[c].visitRow(&a[(static_cast<std::size_t>(i) * numArt + c) * numRows], numRows, i * numRows);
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

}  // namespace

// Per articulation: the smallest and the largest value of the matrix and the
// pair of zones where they first occur, origins outer.
std::vector<std::string> MinMaxMat(const Block& a, int numRows, int numArt, const std::vector<std::string>& dataNames,
                                   const std::vector<std::string>& rowNames) {
  std::vector<std::string> lines;
  const int z = std::max(numRows, 1);  // a pair index of an operand without rows is 0
  const std::vector<Extremes> extremes = matrixExtremes(a, numRows, numArt);
  for (int c = 0; c < numArt; ++c) {
    lines.push_back(format("<%s>", nameAt(dataNames, c)));
    const Extremes& e = extremes[c];
    lines.push_back(
        format("   Min: %f  [%s,%s]", double(e.min), nameAt(rowNames, e.minAt / z), nameAt(rowNames, e.minAt % z)));
    lines.push_back(
        format("   Max: %f  [%s,%s]", double(e.max), nameAt(rowNames, e.maxAt / z), nameAt(rowNames, e.maxAt % z)));
  }
  return lines;
}

}  // namespace kab::CORVANA_KERNELS
