// Percentages, row statistics, column normalisations, and the row and column
// totals and means of a Relazionale operand.
#include <algorithm>
#include <cstdlib>

#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/kernel_table.h"

namespace kab {

namespace {}  // namespace

// R[i][v] = A[i][v] as a percentage of its column total.
void PercCol(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int v = 0; v < numColumns; ++v) {
    float s = 0;
    for (int i = 0; i < numRows; ++i) s = static_cast<float>(double(s) + a[i * numColumns + v]);
    for (int i = 0; i < numRows; ++i) r[i * numColumns + v] = percent(a[i * numColumns + v], s);
  }
}

// R[i][v] = A[i][v] as a percentage of its row total.
void PercRow(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numRows; ++i) {
    const float* row = &a[i * numColumns];
    float s = 0;
    for (int v = 0; v < numColumns; ++v) s = static_cast<float>(double(s) + row[v]);
    for (int v = 0; v < numColumns; ++v) r[i * numColumns + v] = percent(row[v], s);
  }
}

// R[i][v] = (A[i][v+1] - A[i][v]) / A[i][v], a plain ratio in N - 1 columns;
// the difference is rounded to float before the guarded division.
void VarPercRow(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numRows; ++i) {
    const float* row = &a[i * numColumns];
    for (int v = 0; v + 1 < numColumns; ++v)
      r[i * (numColumns - 1) + v] = safeDiv(static_cast<float>(double(row[v + 1]) - row[v]), row[v]);
  }
}

// R[i] = the row sum divided by N.
void MedioRow(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numRows; ++i) {
    float s = 0;
    for (int v = 0; v < numColumns; ++v) s = static_cast<float>(double(s) + a[i * numColumns + v]);
    r[i] = static_cast<float>(double(s) / numColumns);
  }
}

int compareSortType(const void* a, const void* b) {
  const float x = static_cast<const sortType*>(a)->value;
  const float y = static_cast<const sortType*>(b)->value;
  if (x == y) return 0;
  return x > y ? -1 : 1;
}

// R[i] = the median of the row: the middle value of the descending sort, or
// the mean of the two middle values for an even N.
void Mediano(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  sortType sorted[10];
  for (int i = 0; i < numRows; ++i) {
    for (int v = 0; v < numColumns; ++v) sorted[v] = {a[i * numColumns + v], static_cast<unsigned short>(v)};
    std::qsort(sorted, numColumns, sizeof(sortType), compareSortType);
    const int mid = numColumns / 2;
    r[i] = numColumns % 2 != 0 ? sorted[mid].value
                               : static_cast<float>((double(sorted[mid].value) + sorted[mid - 1].value) / 2.0);
  }
}

// R[i] = the largest value of the row; -1.0e37 when none is above it.
void ModaleRow(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numRows; ++i) {
    float max = -1.0e37f;
    for (int v = 0; v < numColumns; ++v)
      if (a[i * numColumns + v] > max) max = a[i * numColumns + v];
    r[i] = max;
  }
}

// R[i][v] = (A[i][v] - min) / (max - min) of column v; a constant column
// (max equal to min) is divided by 1 and so becomes 0.
void NormMinMax(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int v = 0; v < numColumns; ++v) {
    float min = 1.0e37f;
    float max = -1.0e37f;
    for (int i = 0; i < numRows; ++i) {
      const float x = a[i * numColumns + v];
      if (x > max) max = x;
      if (x < min) min = x;
    }
    if (max == min) max = static_cast<float>(double(min) + 1.0);
    for (int i = 0; i < numRows; ++i)
      r[i * numColumns + v] = static_cast<float>((double(a[i * numColumns + v]) - min) / (double(max) - min));
  }
}

// R[i][v] = A[i][v] / max of column v; a zero maximum is replaced by 1.
void NormZeroMax(Blocks& dataMatrix, int numRows, int numColumns) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int v = 0; v < numColumns; ++v) {
    float max = -1.0e37f;
    for (int i = 0; i < numRows; ++i)
      if (a[i * numColumns + v] > max) max = a[i * numColumns + v];
    if (max == 0) max = 1.0f;
    for (int i = 0; i < numRows; ++i) r[i * numColumns + v] = static_cast<float>(double(a[i * numColumns + v]) / max);
  }
}

namespace {

// The included values of row j (byRow) or column j of articulation v, summed
// over k in ascending order, for every zone j: R[j][v] = the sum, or the sum
// over the count when mean is set. A value is left out when ignoreDiag is set
// and k equals j, or when ignoreNull is set and it is 0.
//
}  // namespace

// The columns are summed side by side, one accumulator per zone while the rows
// k are read in storage order; each sum still runs over k in ascending order.
void matrixTotals(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull, bool byRow, bool mean) {
  if (const auto kernel = kernels().matrixTotals)
    return kernel(dataMatrix, numRows, numArt, ignoreDiag, ignoreNull, byRow, mean);
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  std::vector<float> sum(numRows);
  std::vector<int> count(numRows);
  for (int v = 0; v < numArt; ++v) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    std::fill(count.begin(), count.end(), 0);
    for (int outer = 0; outer < numRows; ++outer)
      for (int inner = 0; inner < numRows; ++inner) {
        const float x = a[(outer * numArt + v) * numRows + inner];
        const int j = byRow ? outer : inner;
        const int k = byRow ? inner : outer;
        if ((ignoreDiag && k == j) || (ignoreNull && x == 0.0f)) continue;
        sum[j] = static_cast<float>(double(sum[j]) + x);
        ++count[j];
      }
    for (int j = 0; j < numRows; ++j) r[j * numArt + v] = mean ? safeDiv(sum[j], static_cast<float>(count[j])) : sum[j];
  }
}

void TotMatRow(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull) {
  matrixTotals(dataMatrix, numRows, numArt, ignoreDiag, ignoreNull, true, false);
}

void TotMatCol(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull) {
  matrixTotals(dataMatrix, numRows, numArt, ignoreDiag, ignoreNull, false, false);
}

// A mean of no included values is 0.
void MedMatRow(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull) {
  matrixTotals(dataMatrix, numRows, numArt, ignoreDiag, ignoreNull, true, true);
}

void MedMatCol(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull) {
  matrixTotals(dataMatrix, numRows, numArt, ignoreDiag, ignoreNull, false, true);
}

}  // namespace kab
