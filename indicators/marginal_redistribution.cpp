// Biproportional balancing of a zone-by-zone matrix to target row and column
// totals.
#include <algorithm>

#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"

namespace kab {

namespace {

// x + delta * x / S, the proportional rescaling written as a correction; zero
// cells stay zero.
float corrected(float x, float delta, float s) {
  if (x == 0.0f) return x;
  return static_cast<float>(double(x) + double(delta) * safeDiv(x, s));
}

// The sum over j of every row of the z x z matrix m, j ascending. The rows
// are summed eight at a time side by side, each in its own order.
void rowTotals(const Block& m, int z, std::vector<float>& total) {
  constexpr int kSide = 8;
  int i = 0;
  for (; i + kSide <= z; i += kSide) {
    float s[kSide] = {};
    for (int j = 0; j < z; ++j)
      for (int k = 0; k < kSide; ++k) s[k] = static_cast<float>(double(s[k]) + m[(i + k) * z + j]);
    std::copy(s, s + kSide, &total[i]);
  }
  for (; i < z; ++i) {
    float s = 0;
    for (int j = 0; j < z; ++j) s = static_cast<float>(double(s) + m[i * z + j]);
    total[i] = s;
  }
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
  if (const auto kernel = kernels().Redistr) return kernel(dataMatrix, numRows, maxCnt);
  const int z = numRows;
  const Block& a = dataMatrix[0];
  const Block& b = dataMatrix[1];
  const Block& c = dataMatrix[2];
  Block& r = dataMatrix[3];
  std::copy(a.begin(), a.begin() + z * z, r.begin());
  std::vector<float> s(z), delta(z);
  for (int count = 0; count < maxCnt; ++count) {
    rowTotals(r, z, s);
    for (int i = 0; i < z; ++i) delta[i] = static_cast<float>(double(b[i]) - s[i]);
    for (int i = 0; i < z; ++i)
      for (int j = 0; j < z; ++j) r[i * z + j] = corrected(r[i * z + j], delta[i], s[i]);
    std::fill(s.begin(), s.end(), 0.0f);
    for (int i = 0; i < z; ++i)
      for (int j = 0; j < z; ++j) s[j] = static_cast<float>(double(s[j]) + r[i * z + j]);
    for (int j = 0; j < z; ++j) delta[j] = static_cast<float>(double(c[j]) - s[j]);
    for (int i = 0; i < z; ++i)
      for (int j = 0; j < z; ++j) r[i * z + j] = corrected(r[i * z + j], delta[j], s[j]);
  }
}

}  // namespace kab
