// Element-wise arithmetic between two Puntuale operands, products by a
// constant or a vector, and the selection of one articulation.
#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"

namespace kab {

namespace {

// R[i][v] = op(A[i][v], B[i][v]) for every cell, rows outer.
template <typename Op>
void elementWise(Blocks& dataMatrix, int numRows, int numArt, Op op) {
  const Block& a = dataMatrix[0];
  const Block& b = dataMatrix[1];
  Block& r = dataMatrix[2];
  for (int i = 0; i < numRows; ++i)
    for (int v = 0; v < numArt; ++v) {
      const int k = i * numArt + v;
      r[k] = op(a[k], b[k]);
    }
}

}  // namespace

void Somma(Blocks& dataMatrix, int numRows, int numArt) {
  elementWise(dataMatrix, numRows, numArt, [](float a, float b) { return static_cast<float>(double(a) + b); });
}

// First operand minus second.
void Differenza(Blocks& dataMatrix, int numRows, int numArt) {
  elementWise(dataMatrix, numRows, numArt, [](float a, float b) { return static_cast<float>(double(a) - b); });
}

void Prodotto(Blocks& dataMatrix, int numRows, int numArt) {
  elementWise(dataMatrix, numRows, numArt, [](float a, float b) { return static_cast<float>(double(a) * b); });
}

// A zero divisor gives 1.0e8, or 0 over a zero numerator.
void Rapporto(Blocks& dataMatrix, int numRows, int numArt) {
  elementWise(dataMatrix, numRows, numArt, [](float a, float b) { return safeDiv(a, b); });
}

// R[i][v] = A[i][v] * x, the product formed in double.
void ProdVettCost(Blocks& dataMatrix, int numRows, int numArt, double x) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int v = 0; v < numArt; ++v)
    for (int i = 0; i < numRows; ++i) r[i * numArt + v] = static_cast<float>(a[i * numArt + v] * x);
}

// R[i][v][j] = A[i][v][j] * x.
void ProdMatrCost(Blocks& dataMatrix, int numRows, int numArt, double x) {
  if (const auto kernel = kernels().ProdMatrCost) return kernel(dataMatrix, numRows, numArt, x);
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int v = 0; v < numArt; ++v)
    for (int i = 0; i < numRows; ++i)
      for (int j = 0; j < numRows; ++j) {
        const int k = (i * numArt + v) * numRows + j;
        r[k] = static_cast<float>(a[k] * x);
      }
}

namespace {

// R[i][v][j] = A[i][v][j] * B[byOrigin ? i : j], B read as a plain vector.
// Each cell is independent of the others, so the cells are visited in storage
// order (origin before destination) for speed.
void matrixByVector(Blocks& dataMatrix, int numRows, int numArt, bool byOrigin) {
  const Block& a = dataMatrix[0];
  const Block& b = dataMatrix[1];
  Block& r = dataMatrix[2];
  for (int v = 0; v < numArt; ++v)
    for (int i = 0; i < numRows; ++i)
      for (int j = 0; j < numRows; ++j) {
        const int k = (i * numArt + v) * numRows + j;
        r[k] = static_cast<float>(double(a[k]) * b[byOrigin ? i : j]);
      }
}

}  // namespace

// Each row scaled by the vector value of its origin zone.
void ProdMatrVett1(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().ProdMatrVett1) return kernel(dataMatrix, numRows, numArt);
  matrixByVector(dataMatrix, numRows, numArt, true);
}

// Each column scaled by the vector value of its destination zone.
void ProdMatrVett2(Blocks& dataMatrix, int numRows, int numArt) {
  if (const auto kernel = kernels().ProdMatrVett2) return kernel(dataMatrix, numRows, numArt);
  matrixByVector(dataMatrix, numRows, numArt, false);
}

// R[i] = A[i][whichArt], copied bit for bit.
void SelArt(Blocks& dataMatrix, int numRows, int numArt, int whichArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numRows; ++i) r[i] = a[i * numArt + whichArt];
}

}  // namespace kab
