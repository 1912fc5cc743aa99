// The kernels of indicators/percentages.cpp: its formulas run side by side in
// vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Percentages, row statistics, column normalisations, and the row and column
// totals and means of a Relazionale operand.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {

namespace {

// Sums over k ascending of the values of row j (byRow) or column j of each
// articulation, or their counts (ones): a value left out adds +0, which leaves
// a float sum as it was (the sums start at +0 and are never -0). The switches
// are constants, so that the loops hold no test but the value's own.
template <bool Diag, bool Null>
std::vector<float> includedTotals(const Block& a, int Z, int N, bool byRow, bool counts) {
  auto term = [&](int i, int v, int j) {
    const float x = a[zone_sums::rel(i, v, j, Z, N)];
    const bool out = (Diag && i == j) || (Null && x == 0.0f);
    return out ? 0.0f : counts ? 1.0f : x;
  };
  return byRow ? zone_sums::perOriginByArt(Z, N, term) : zone_sums::perDestinationByArt(Z, N, term);
}

std::vector<float> includedTotals(const Block& a, int Z, int N, bool diag, bool null, bool byRow, bool counts) {
  if (diag)
    return null ? includedTotals<true, true>(a, Z, N, byRow, counts)
                : includedTotals<true, false>(a, Z, N, byRow, counts);
  return null ? includedTotals<false, true>(a, Z, N, byRow, counts)
              : includedTotals<false, false>(a, Z, N, byRow, counts);
}

}  // namespace

// The included values of row j (byRow) or column j of articulation v, summed
// over k in ascending order, for every zone j: R[j][v] = the sum, or the sum
// over the count when mean is set. A value is left out when ignoreDiag is set
// and k equals j, or when ignoreNull is set and it is 0. Each sum runs as a
// float sum of floats (one rounding per addition, as the double sum rounded to
// float).
void matrixTotals(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull, bool byRow, bool mean) {
  const int Z = numRows, N = numArt;
  Block& r = dataMatrix[1];
  const std::vector<float> sum = includedTotals(dataMatrix[0], Z, N, ignoreDiag, ignoreNull, byRow, false);
  if (!mean) {
    std::copy(sum.begin(), sum.end(), r.begin());
    return;
  }
  // The counts are float sums of ones, exact far beyond any count of zones;
  // without leaving out the zeros they are all alike.
  std::vector<float> count;
  if (ignoreNull) count = includedTotals(dataMatrix[0], Z, N, ignoreDiag, true, byRow, true);
  const float every = static_cast<float>(ignoreDiag ? Z - 1 : Z);
  for (std::size_t c = 0; c < sum.size(); ++c) r[c] = safeDiv(sum[c], ignoreNull ? count[c] : every);
}

}  // namespace kab::CORVANA_KERNELS
