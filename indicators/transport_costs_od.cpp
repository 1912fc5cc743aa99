// Transport costs by origin (Trasp1 to Trasp6) and by destination (Trasp7 to
// Trasp12). A = flows and B = unit costs, Relazionale with the same N
// articulations; C = population, one column, for the per-capita members.
//
// For zone k and articulation v, by origin T(k, v) = Σ j A[k][v][j] × B[k][v][j]
// and F(k, v) = Σ j A[k][v][j]; by destination the summed index is the
// origin: T(k, v) = Σ i A[i][v][k] × B[i][v][k], F(k, v) = Σ i A[i][v][k].
// The general members keep one accumulator per zone over articulations
// ascending and, within each, the partner zone ascending.
#include <cstddef>
#include <vector>

#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {
namespace {

using zone_sums::rel;

using Side = CostSide;
using Divisor = CostDivisor;

// Sums of term(i, v, j) per zone of the side, per articulation or general.
template <class Term>
std::vector<float> sums(Side side, bool general, int Z, int N, Term term) {
  if (side == Side::origin) return general ? zone_sums::perOrigin(Z, N, term) : zone_sums::perOriginByArt(Z, N, term);
  return general ? zone_sums::perDestination(Z, N, term) : zone_sums::perDestinationByArt(Z, N, term);
}

}  // namespace

// R[k][c] = T, safeDiv(T, F) or safeDiv(T, C[k]); c is v, or 0 when general.
void transportCost(Blocks& dataMatrix, int numRows, int numArt, Side side, bool general, Divisor divisor) {
  if (const auto kernel = kernels().transportCost) return kernel(dataMatrix, numRows, numArt, side, general, divisor);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[divisor == Divisor::population ? 3 : 2];
  const std::vector<float> T = sums(side, general, Z, N, [&](int i, int v, int j) {
    const std::size_t e = rel(i, v, j, Z, N);
    return double(A[e]) * B[e];
  });
  std::vector<float> F;
  if (divisor == Divisor::flows)
    F = sums(side, general, Z, N, [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); });
  steps::divideCosts(R, T, F, dataMatrix[2], divisor, Z, general ? 1 : N);
}

void Trasp1(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::origin, false, Divisor::none);
}

void Trasp2(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::origin, true, Divisor::none);
}

void Trasp3(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::origin, false, Divisor::flows);
}

void Trasp4(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::origin, true, Divisor::flows);
}

void Trasp5(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::origin, false, Divisor::population);
}

void Trasp6(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::origin, true, Divisor::population);
}

void Trasp7(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::destination, false, Divisor::none);
}

void Trasp8(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::destination, true, Divisor::none);
}

void Trasp9(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::destination, false, Divisor::flows);
}

void Trasp10(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::destination, true, Divisor::flows);
}

void Trasp11(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::destination, false, Divisor::population);
}

void Trasp12(Blocks& dataMatrix, int numRows, int numArt) {
  transportCost(dataMatrix, numRows, numArt, Side::destination, true, Divisor::population);
}

}  // namespace kab
