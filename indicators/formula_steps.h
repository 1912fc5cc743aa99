// Steps of the formulas that the plain routines and their vector kernels
// take alike, written once.
#pragma once

#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"

namespace kab::steps {

// alfabeta × ln x for every value x of a block, in double, with the values
// whose term is left out. A negative value leaves its term out, and so does
// a value of exactly 0, whose logarithm is no number a planner can use.
struct LogTerms {
  std::vector<double> value;
  std::vector<char> counts;
};

// Σ over v ascending of B[i][v], for every zone i of a Puntuale block.
inline std::vector<float> rowTotals(const Block& B, int Z, int N) {
  std::vector<float> total(Z, 0.0f);
  for (int i = 0; i < Z; ++i)
    for (int v = 0; v < N; ++v)
      total[i] = static_cast<float>(total[i] + double(B[static_cast<std::size_t>(i) * N + v]));
  return total;
}

// R[j] = A[j][j] as a percentage of A[j][j] plus the external flow E(j); the
// sum is rounded to float before the division.
inline void selfContainment(Blocks& dataMatrix, int numZon, const std::vector<float>& external) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int j = 0; j < numZon; ++j) {
    const float internal = a[static_cast<std::size_t>(j) * numZon + j];
    r[j] = percent(internal, static_cast<float>(double(internal) + external[j]));
  }
}

// The transport costs of each zone (and articulation, over `columns`) as
// they are, or divided by the flows or by the zone's population.
inline void divideCosts(Block& R, const std::vector<float>& T, const std::vector<float>& F, const Block& population,
                        CostDivisor divisor, int Z, int columns) {
  for (int k = 0; k < Z; ++k)
    for (int c = 0; c < columns; ++c) {
      const std::size_t cell = static_cast<std::size_t>(k) * columns + c;
      switch (divisor) {
        case CostDivisor::none:
          R[cell] = T[cell];
          break;
        case CostDivisor::flows:
          R[cell] = safeDiv(T[cell], F[cell]);
          break;
        case CostDivisor::population:
          R[cell] = safeDiv(T[cell], population[k]);
          break;
      }
    }
}

}  // namespace kab::steps
