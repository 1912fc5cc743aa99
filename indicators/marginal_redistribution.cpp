// Biproportional balancing of a zone-by-zone matrix to target row and column
// totals.
#include <algorithm>

#include "indicators/indicators.h"
#include "indicators/thread_pool.h"

namespace kab {

namespace {

// x + delta * x / S, the proportional rescaling written as a correction; zero
// cells stay zero.
float corrected(float x, float delta, float s) {
  if (x == 0.0f) return x;
  return static_cast<float>(double(x) + double(delta) * safeDiv(x, s));
}

// Float sums of floats: each step rounds once, exactly as the double sum
// rounded to float does.

// The sum over j of rows first..last-1 of the z x z matrix m, j ascending.
// The rows are summed eight at a time side by side, each in its own order.
void rowTotals(const Block& m, int z, int first, int last, std::vector<float>& total) {
  constexpr int kSide = 8;
  int i = first;
  for (; i + kSide <= last; i += kSide) {
    float s[kSide] = {};
    for (int j = 0; j < z; ++j)
      for (int k = 0; k < kSide; ++k) s[k] = s[k] + m[(i + k) * z + j];
    std::copy(s, s + kSide, &total[i]);
  }
  for (; i < last; ++i) {
    float s = 0;
    for (int j = 0; j < z; ++j) s = s + m[i * z + j];
    total[i] = s;
  }
}

// The sum over i of columns first..last-1 of m, i ascending, the columns
// side by side in memory order.
void columnTotals(const Block& m, int z, int first, int last, std::vector<float>& total) {
  std::fill(total.begin() + first, total.begin() + last, 0.0f);
  for (int i = 0; i < z; ++i)
    for (int j = first; j < last; ++j) total[j] = total[j] + m[i * z + j];
}

}  // namespace

// R = A (its first Z x Z values), then maxCnt times: every row rescaled
// towards B[i], then every column towards C[j]. No convergence test.
//
// A row's correction reads only its own cells, and a column's only its own,
// so each pass first takes all its totals (several side by side, each summed
// in its own order) and then corrects the cells in memory order: the same
// values as the row-by-row and column-by-column passes.
void Redistr(Blocks& dataMatrix, int numRows, int maxCnt) {
  const int z = numRows;
  const Block& a = dataMatrix[0];
  const Block& b = dataMatrix[1];
  const Block& c = dataMatrix[2];
  Block& r = dataMatrix[3];
  parallelFor(z, leastRows(z), [&](int first, int last) {
    std::copy(a.begin() + first * z, a.begin() + last * z, r.begin() + first * z);
  });
  std::vector<float> s(z), delta(z);
  for (int count = 0; count < maxCnt; ++count) {
    // Rows, and then columns, are independent: they run side by side.
    parallelFor(z, leastRows(z), [&](int first, int last) {
      rowTotals(r, z, first, last, s);
      for (int i = first; i < last; ++i) {
        delta[i] = static_cast<float>(double(b[i]) - s[i]);
        for (int j = 0; j < z; ++j) r[i * z + j] = corrected(r[i * z + j], delta[i], s[i]);
      }
    });
    parallelFor(z, leastRows(z), [&](int first, int last) {
      columnTotals(r, z, first, last, s);
      for (int j = first; j < last; ++j) delta[j] = static_cast<float>(double(c[j]) - s[j]);
    });
    parallelFor(z, leastRows(z), [&](int first, int last) {
      for (int i = first; i < last; ++i)
        for (int j = 0; j < z; ++j) r[i * z + j] = corrected(r[i * z + j], delta[j], s[j]);
    });
  }
}

}  // namespace kab
