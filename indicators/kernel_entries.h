// The helpers that several routines of a family share and whose kernels
// serve them all: entries of the kernel table (kernels/kernel_table.h) below
// the routines, each defined by its family's file as a plain formula.
#pragma once

#include <vector>

#include "core/value_blocks.h"

namespace kab {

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
};

// ---- Accessibility, influence and independence (accessibility.cpp) ----

// R[i][v] = Σ over j ascending of A[i][v][j] × B[j] (byDestination) or
// × B[i], leaving out j = i when net.
void weightedRowSums(Blocks& dataMatrix, int numRows, int numArt, bool byDestination, bool net);
// The independence of Indipendenza and IndipendenzaNetta.
void independence(Blocks& dataMatrix, int numRows, int numArt);

// ---- Column and matrix statistics (column_matrix_statistics.cpp) ----

// The extremes of each articulation of the Relazionale block a, its values
// visited origin by origin, each origin's row in order, at position
// i * numRows + j.
std::vector<Extremes> matrixExtremes(const Block& a, int numRows, int numArt);

// ---- Row and column totals and means of a Relazionale operand (percentages.cpp) ----

// R[k][v] = the total (or mean) of the included values of row k (byRow) or
// column k of articulation v; ignoreDiag and ignoreNull are 0 or 1.
void matrixTotals(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull, bool byRow, bool mean);

// ---- Transport costs (transport_costs_od.cpp, transport_costs_internal_total.cpp) ----

// The zones whose costs are summed, and what they are divided by.
enum class CostSide { origin, destination };
enum class CostDivisor { none, flows, population };
// R[k][c] = T, safeDiv(T, F) or safeDiv(T, C[k]) over the destinations
// (origin) or the origins (destination) of zone k; c is v, or 0 when general.
void transportCost(Blocks& dataMatrix, int numRows, int numArt, CostSide side, bool general, CostDivisor divisor);

// The total mean costs of TraspTot1 (general false) and TraspTot2.
void totalMean(Blocks& dataMatrix, int numRows, int numArt, bool general);

}  // namespace kab
