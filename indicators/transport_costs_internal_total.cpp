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
#include "indicators/kernels/kernel_table.h"
#include "indicators/zone_sums.h"

namespace kab {
namespace {

using zone_sums::rel;

// The sentinels, integer constants stored as the nearest float.
constexpr float kEightNines = static_cast<float>(99999999);   // 1.0e8
constexpr float kNineNines = static_cast<float>(999999999);   // 1.0e9
constexpr float kSevenNines = static_cast<float>(9999999.0);  // exact

// Internal flow a(i, v) = A[i][v][i].
float internalFlow(const Blocks& dataMatrix, int Z, int N, int i, int v) {
  return dataMatrix[0][rel(i, v, i, Z, N)];
}

// Internal cost t(i, v) = A[i][v][i] × B[i][v][i], rounded to float.
float internalCost(const Blocks& dataMatrix, int Z, int N, int i, int v) {
  const std::size_t e = rel(i, v, i, Z, N);
  return static_cast<float>(double(dataMatrix[0][e]) * dataMatrix[1][e]);
}

// numerator / divisor in double, or the sentinel when the divisor is 0.
float quotientOr(float numerator, float divisor, float sentinel) {
  return divisor != 0.0f ? static_cast<float>(double(numerator) / divisor) : sentinel;
}

enum class Divisor { none, flows, population };

// R[i][v] = t(i, v), t / a or t / C[i].
void internalArticulated(Blocks& dataMatrix, int numRows, int numArt, Divisor divisor) {
  const int Z = numRows, N = numArt;
  Block& R = dataMatrix[divisor == Divisor::population ? 3 : 2];
  for (int i = 0; i < Z; ++i)
    for (int v = 0; v < N; ++v) {
      const float t = internalCost(dataMatrix, Z, N, i, v);
      float& r = R[static_cast<std::size_t>(i) * N + v];
      switch (divisor) {
        case Divisor::none:
          r = t;
          break;
        case Divisor::flows:
          r = quotientOr(t, internalFlow(dataMatrix, Z, N, i, v), kEightNines);
          break;
        case Divisor::population:
          r = quotientOr(t, dataMatrix[2][i], kEightNines);
          break;
      }
    }
}

// R[i] = Σ v t(i, v), over Σ v a(i, v) or over C[i]; the sums ascend in v.
void internalGeneral(Blocks& dataMatrix, int numRows, int numArt, Divisor divisor) {
  const int Z = numRows, N = numArt;
  Block& R = dataMatrix[divisor == Divisor::population ? 3 : 2];
  for (int i = 0; i < Z; ++i) {
    float t = 0, a = 0;
    for (int v = 0; v < N; ++v) {
      t = static_cast<float>(t + double(internalCost(dataMatrix, Z, N, i, v)));
      a = static_cast<float>(a + double(internalFlow(dataMatrix, Z, N, i, v)));
    }
    switch (divisor) {
      case Divisor::none:
        R[i] = t;
        break;
      case Divisor::flows:
        R[i] = quotientOr(t, a, kEightNines);
        break;
      case Divisor::population:
        R[i] = quotientOr(t, dataMatrix[2][i], kNineNines);
        break;
    }
  }
}

}  // namespace

// R = (T1 + T2) / (F1 + F2) per zone (and articulation unless general), with
// T1, F1 over the movements leaving the zone and T2, F2 over those reaching
// it; 9999999 when F1 + F2 is 0. The internal movement counts twice.
void totalMean(Blocks& dataMatrix, int numRows, int numArt, bool general) {
  if (const auto kernel = kernels().totalMean) return kernel(dataMatrix, numRows, numArt, general);
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  auto cost = [&](int i, int v, int j) {
    const std::size_t e = rel(i, v, j, Z, N);
    return double(A[e]) * B[e];
  };
  auto flow = [&](int i, int v, int j) { return double(A[rel(i, v, j, Z, N)]); };
  std::vector<float> T1, F1, T2, F2;
  if (general) {
    T1 = zone_sums::perOrigin(Z, N, cost);
    F1 = zone_sums::perOrigin(Z, N, flow);
    T2 = zone_sums::perDestination(Z, N, cost);
    F2 = zone_sums::perDestination(Z, N, flow);
  } else {
    T1 = zone_sums::perOriginByArt(Z, N, cost);
    F1 = zone_sums::perOriginByArt(Z, N, flow);
    T2 = zone_sums::perDestinationByArt(Z, N, cost);
    F2 = zone_sums::perDestinationByArt(Z, N, flow);
  }
  for (std::size_t c = 0; c < T1.size(); ++c) {
    const double flows = double(F1[c]) + F2[c];
    R[c] = flows != 0.0 ? static_cast<float>((double(T1[c]) + T2[c]) / flows) : kSevenNines;
  }
}

void TraspInt1(Blocks& dataMatrix, int numRows, int numArt) {
  internalArticulated(dataMatrix, numRows, numArt, Divisor::none);
}

void TraspInt2(Blocks& dataMatrix, int numRows, int numArt) {
  internalGeneral(dataMatrix, numRows, numArt, Divisor::none);
}

void TraspInt3(Blocks& dataMatrix, int numRows, int numArt) {
  internalArticulated(dataMatrix, numRows, numArt, Divisor::flows);
}

void TraspInt4(Blocks& dataMatrix, int numRows, int numArt) {
  internalGeneral(dataMatrix, numRows, numArt, Divisor::flows);
}

void TraspInt5(Blocks& dataMatrix, int numRows, int numArt) {
  internalArticulated(dataMatrix, numRows, numArt, Divisor::population);
}

void TraspInt6(Blocks& dataMatrix, int numRows, int numArt) {
  internalGeneral(dataMatrix, numRows, numArt, Divisor::population);
}

void TraspTot1(Blocks& dataMatrix, int numRows, int numArt) {
  totalMean(dataMatrix, numRows, numArt, false);
}

void TraspTot2(Blocks& dataMatrix, int numRows, int numArt) {
  totalMean(dataMatrix, numRows, numArt, true);
}

}  // namespace kab
