// The kernels of indicators/arithmetic_operators.cpp: its formulas run side by
// side in vector lanes and on the pool's threads, bit for bit as the plain
// formulas; built once for each width of vectors (width.h, kernel_table.h).
//
// Element-wise arithmetic between two Puntuale operands, products by a
// constant or a vector, and the selection of one articulation.
#include <algorithm>
#include <cstddef>

#include "core/block_writes.h"
#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS {

namespace {

// R[k] = value(k, i, j) for every cell k = (i, v, j) of a Relazionale block,
// in storage order, the origins side by side on the pool; each row's values
// are made in a local piece of memory, then written out.
template <typename Value>
void everyCell(Block& r, int numRows, int numArt, Value value) {
  constexpr int kPiece = 1024;
  const std::size_t row = static_cast<std::size_t>(numArt) * numRows;
  parallelFor(numRows, leastRows(static_cast<long long>(row)), [&](int first, int last) {
    alignas(16) float piece[kPiece];
    for (int i = first; i < last; ++i)
      for (int v = 0; v < numArt; ++v) {
        const std::size_t base = i * row + static_cast<std::size_t>(v) * numRows;
        for (int j0 = 0; j0 < numRows; j0 += kPiece) {
          const int n = std::min(kPiece, numRows - j0);
          for (int j = 0; j < n; ++j) piece[j] = value(base + j0 + j, i, j0 + j);
          streamOut(piece, &r[base + j0], n);
        }
      }
    streamedOut();
  });
}

}  // namespace

// R[i][v][j] = A[i][v][j] * x.
void ProdMatrCost(Blocks& dataMatrix, int numRows, int numArt, double x) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  everyCell(r, numRows, numArt, [&](std::size_t k, int, int) { return static_cast<float>(a[k] * x); });
}

namespace {

// R[i][v][j] = A[i][v][j] * B[byOrigin ? i : j], B read as a plain vector;
// the choice is a constant of the loops.
template <bool byOrigin>
void matrixByVector(Blocks& dataMatrix, int numRows, int numArt) {
  const Block& a = dataMatrix[0];
  const Block& b = dataMatrix[1];
  everyCell(dataMatrix[2], numRows, numArt,
            [&](std::size_t k, int i, int j) { return static_cast<float>(double(a[k]) * b[byOrigin ? i : j]); });
}

}  // namespace

// Each row scaled by the vector value of its origin zone.
void ProdMatrVett1(Blocks& dataMatrix, int numRows, int numArt) {
  matrixByVector<true>(dataMatrix, numRows, numArt);
}

// Each column scaled by the vector value of its destination zone.
void ProdMatrVett2(Blocks& dataMatrix, int numRows, int numArt) {
  matrixByVector<false>(dataMatrix, numRows, numArt);
}

}  // namespace kab::CORVANA_KERNELS
