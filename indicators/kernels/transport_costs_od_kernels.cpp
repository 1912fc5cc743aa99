// The kernels of indicators/transport_costs_od.cpp: its formulas run side by
// side in vector lanes and on the pool's threads, bit for bit as the plain
// formulas; built once for each width of vectors (width.h, kernel_table.h).
//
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
#include <utility>
#include <vector>

#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/cost_flow_sums.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {
namespace {

using zone_sums::rel;

using Side = CostSide;
using Divisor = CostDivisor;

// Sums of term(i, v, j) per origin, per articulation or general.
template <class Term, int M = zone_sums::termCount<Term>>
zone_sums::Sums<M> perOrigin(bool general, int Z, int N, Term term) {
  return general ? zone_sums::perOrigin(Z, N, term) : zone_sums::perOriginByArt(Z, N, term);
}

}  // namespace

// R[k][c] = T, safeDiv(T, F) or safeDiv(T, C[k]); c is v, or 0 when general.
// T and F are summed from one reading of the blocks.
void transportCost(Blocks& dataMatrix, int numRows, int numArt, Side side, bool general, Divisor divisor) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[divisor == Divisor::population ? 3 : 2];
  std::vector<float> T, F;
  if (side == Side::destination) {
    // F comes along at no cost: the time goes in reading the blocks.
    auto [t, f] = cost_flow_sums::perDestination(A, B, Z, N, general);
    T = std::move(t), F = std::move(f);
  } else if (divisor == Divisor::flows) {
    auto [t, f] = perOrigin(general, Z, N, [&](int i, int v, int j) {
      const std::size_t e = rel(i, v, j, Z, N);
      const float a = A[e];
      return zone_sums::Terms<double, 2>{{double(a) * B[e], double(a)}};
    });
    T = std::move(t), F = std::move(f);
  } else {
    T = perOrigin(general, Z, N, [&](int i, int v, int j) {
      const std::size_t e = rel(i, v, j, Z, N);
      return double(A[e]) * B[e];
    });
  }
  steps::divideCosts(R, T, F, dataMatrix[2], divisor, Z, general ? 1 : N);
}

}  // namespace kab::CORVANA_KERNELS
