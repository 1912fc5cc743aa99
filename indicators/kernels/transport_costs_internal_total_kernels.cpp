// The kernels of indicators/transport_costs_internal_total.cpp: its formulas
// run side by side in vector lanes and on the pool's threads, bit for bit as
// the plain formulas; built once for each width of vectors (width.h,
// kernel_table.h).
//
// Internal transport costs (TraspInt1 to TraspInt6: the movements that start
// and end in the same zone) and total mean costs (TraspTot1, TraspTot2: the
// movements that leave a zone and those that reach it). A = flows and
// B = unit costs, Relazionale with the same N articulations; C = population,
// one column, for TraspInt5 and TraspInt6.
//
// These routines test their divisors themselves and store a fixed sentinel
// for a zero divisor, even when the numerator is zero too.
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/cost_flow_sums.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {
namespace {

using zone_sums::rel;

// The sentinel of a zero flow, an integer constant stored as a float.
constexpr float kSevenNines = static_cast<float>(9999999.0);  // exact

}  // namespace

// R = (T1 + T2) / (F1 + F2) per zone (and articulation unless general), with
// T1, F1 over the movements leaving the zone and T2, F2 over those reaching
// it; 9999999 when F1 + F2 is 0. The internal movement counts twice.
void totalMean(Blocks& dataMatrix, int numRows, int numArt, bool general) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const auto [out, in] = cost_flow_sums::perOriginAndDestination(A, B, Z, N, general);
  for (std::size_t c = 0; c < out.cost.size(); ++c) {
    const double flows = double(out.flow[c]) + in.flow[c];
    R[c] = flows != 0.0 ? static_cast<float>((double(out.cost[c]) + in.cost[c]) / flows) : kSevenNines;
  }
}

}  // namespace kab::CORVANA_KERNELS
