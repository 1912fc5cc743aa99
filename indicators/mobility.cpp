// Mobility interrelations of a flow matrix: generation and attraction indices,
// self-containment, and the composition of a zone's flows.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "indicators/block_writes.h"
#include "indicators/indicators.h"
#include "indicators/zone_sums.h"

namespace kab {

namespace {

float percent(float part, float total) {
  return static_cast<float>(safeDiv(part, total) * kPercent);
}

// A left-out term adds +0, which leaves a float sum as it was: the sums
// start at +0 and are never -0. A float sum of floats rounds once, exactly
// as the double sum rounded to float does.

// Sum over j != i of m[i][j] (rows) for every zone i, j ascending.
std::vector<float> externalRowTotals(const Block& m, int numZon) {
  return zone_sums::perOriginByArt(numZon, 1, [&](int i, int, int j) {
    const float x = m[static_cast<std::size_t>(i) * numZon + j];
    return j != i ? x : 0.0f;
  });
}

// Sum over i != j of m[i][j] (columns) for every zone j, i ascending.
std::vector<float> externalColumnTotals(const Block& m, int numZon) {
  return zone_sums::perDestinationByArt(numZon, 1, [&](int i, int, int j) {
    const float x = m[static_cast<std::size_t>(i) * numZon + j];
    return j != i ? x : 0.0f;
  });
}

// R[j] = A[j][j] as a percentage of A[j][j] plus the external flow E(j); the
// sum is rounded to float before the division.
void selfContainment(Blocks& dataMatrix, int numZon, const std::vector<float>& external) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int j = 0; j < numZon; ++j) {
    const float internal = a[j * numZon + j];
    r[j] = percent(internal, static_cast<float>(double(internal) + external[j]));
  }
}

}  // namespace

// R[i] = the flows from i to the other zones as a percentage of B[i].
void Generazione(Blocks& dataMatrix, int numZon) {
  const std::vector<float> sent = externalRowTotals(dataMatrix[0], numZon);
  for (int i = 0; i < numZon; ++i) dataMatrix[2][i] = percent(sent[i], dataMatrix[1][i]);
}

// R[i] = the flows from the other zones into i as a percentage of B[i].
void Attrazione(Blocks& dataMatrix, int numZon) {
  const std::vector<float> received = externalColumnTotals(dataMatrix[0], numZon);
  for (int i = 0; i < numZon; ++i) dataMatrix[2][i] = percent(received[i], dataMatrix[1][i]);
}

// Self-containment of attracted mobility: against column j's external flows.
void AutoContDom(Blocks& dataMatrix, int numZon) {
  selfContainment(dataMatrix, numZon, externalColumnTotals(dataMatrix[0], numZon));
}

// Self-containment of generated mobility: against row j's external flows.
void AutoContOff(Blocks& dataMatrix, int numZon) {
  selfContainment(dataMatrix, numZon, externalRowTotals(dataMatrix[0], numZon));
}

// R[i][v][j] = A[i][v][j] over S(i), the flows of every articulation from i
// to the other zones (articulations outer, zones inner). The numerator keeps
// the internal flows. S(i) is the same for the whole row, so it is summed
// once; eight rows are summed side by side, then divided while still in cache.
void CompMobGen(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  constexpr int kSide = zone_sums::kSide;
  const std::size_t row = static_cast<std::size_t>(numArt) * numZon;
  const int groups = (numZon + kSide - 1) / kSide;
  constexpr int kPiece = 1024;
  parallelFor(groups, leastRows(static_cast<long long>(row) * kSide), [&](int first, int last) {
    alignas(16) float piece[kPiece];
    for (int g = first; g < last; ++g) {
      const int i0 = g * kSide, count = std::min(kSide, numZon - i0);
      int i[kSide];
      float s[kSide];
      for (int q = 0; q < count; ++q) i[q] = i0 + q;
      const auto external = [&](int o, int u, int k) {
        const float x = a[zone_sums::rel(o, u, k, numZon, numArt)];
        return k != o ? x : 0.0f;
      };
      for (int q = 0; q < count; q += count == kSide ? kSide : 1) {
        float* out[] = {s + q};
        if (count == kSide)
          zone_sums::rowSums<kSide>(i, nullptr, numArt, numZon, external, out);
        else
          zone_sums::rowSums<1>(i + q, nullptr, numArt, numZon, external, out);
      }
      for (int q = 0; q < count; ++q) {
        const float total = s[q];
        const float* in = &a[(i0 + q) * row];
        for (std::size_t c0 = 0; c0 < row; c0 += kPiece) {
          const int n = static_cast<int>(std::min<std::size_t>(kPiece, row - c0));
          for (int c = 0; c < n; ++c) piece[c] = safeDiv(in[c0 + c], total);
          streamOut(piece, &r[(i0 + q) * row + c0], n);
        }
      }
    }
    streamedOut();
  });
}

// R[i][v][j] = A[i][v][j] over S(j), the flows of every articulation into j
// from the other zones (articulations outer, zones inner). The totals of all
// zones are summed once, then reused by every cell.
void CompMobAttr(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const std::vector<float> s = zone_sums::perDestination(numZon, numArt, [&](int k, int u, int j) {
    const float x = a[zone_sums::rel(k, u, j, numZon, numArt)];
    return k != j ? x : 0.0f;
  });
  const std::size_t row = static_cast<std::size_t>(numArt) * numZon;
  constexpr int kPiece = 1024;
  parallelFor(numZon, leastRows(static_cast<long long>(row)), [&](int first, int last) {
    alignas(16) float piece[kPiece];
    for (std::size_t base = first * row; base < last * row; base += numZon)
      for (int j0 = 0; j0 < numZon; j0 += kPiece) {
        const int n = std::min(kPiece, numZon - j0);
        for (int j = 0; j < n; ++j) piece[j] = safeDiv(a[base + j0 + j], s[j0 + j]);
        streamOut(piece, &r[base + j0], n);
      }
    streamedOut();
  });
}

// R[i][v] = A[i][v][i] over the internal flows of i in every articulation.
void CompMobInt(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numZon; ++i) {
    float s = 0;
    for (int u = 0; u < numArt; ++u) s = static_cast<float>(double(s) + a[(i * numArt + u) * numZon + i]);
    for (int v = 0; v < numArt; ++v) r[i * numArt + v] = safeDiv(a[(i * numArt + v) * numZon + i], s);
  }
}

}  // namespace kab
