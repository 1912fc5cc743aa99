// Mobility interrelations of a flow matrix: generation and attraction indices,
// self-containment, and the composition of a zone's flows.
#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"

namespace kab {

namespace {

// Sum over j != i of m[i][j] (rows) for every zone i, j ascending.
std::vector<float> externalRowTotals(const Block& m, int numZon) {
  std::vector<float> total(numZon);
  for (int i = 0; i < numZon; ++i) {
    float s = 0;
    for (int j = 0; j < numZon; ++j)
      if (j != i) s = static_cast<float>(double(s) + m[i * numZon + j]);
    total[i] = s;
  }
  return total;
}

// Sum over i != j of m[i][j] (columns) for every zone j, i ascending. The
// columns are summed side by side while the rows are read in storage order.
std::vector<float> externalColumnTotals(const Block& m, int numZon) {
  std::vector<float> total(numZon);
  for (int i = 0; i < numZon; ++i)
    for (int j = 0; j < numZon; ++j)
      if (j != i) total[j] = static_cast<float>(double(total[j]) + m[i * numZon + j]);
  return total;
}

using steps::selfContainment;

}  // namespace

// R[i] = the flows from i to the other zones as a percentage of B[i].
void Generazione(Blocks& dataMatrix, int numZon) {
  if (const auto kernel = kernels().Generazione) return kernel(dataMatrix, numZon);
  const std::vector<float> sent = externalRowTotals(dataMatrix[0], numZon);
  for (int i = 0; i < numZon; ++i) dataMatrix[2][i] = percent(sent[i], dataMatrix[1][i]);
}

// R[i] = the flows from the other zones into i as a percentage of B[i].
void Attrazione(Blocks& dataMatrix, int numZon) {
  if (const auto kernel = kernels().Attrazione) return kernel(dataMatrix, numZon);
  const std::vector<float> received = externalColumnTotals(dataMatrix[0], numZon);
  for (int i = 0; i < numZon; ++i) dataMatrix[2][i] = percent(received[i], dataMatrix[1][i]);
}

// Self-containment of attracted mobility: against column j's external flows.
void AutoContDom(Blocks& dataMatrix, int numZon) {
  if (const auto kernel = kernels().AutoContDom) return kernel(dataMatrix, numZon);
  selfContainment(dataMatrix, numZon, externalColumnTotals(dataMatrix[0], numZon));
}

// Self-containment of generated mobility: against row j's external flows.
void AutoContOff(Blocks& dataMatrix, int numZon) {
  if (const auto kernel = kernels().AutoContOff) return kernel(dataMatrix, numZon);
  selfContainment(dataMatrix, numZon, externalRowTotals(dataMatrix[0], numZon));
}

// R[i][v][j] = A[i][v][j] over S(i), the flows of every articulation from i
// to the other zones (articulations outer, zones inner). The numerator keeps
// the internal flows. S(i) is the same for the whole row, so it is summed once.
void CompMobGen(Blocks& dataMatrix, int numZon, int numArt) {
  if (const auto kernel = kernels().CompMobGen) return kernel(dataMatrix, numZon, numArt);
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numZon; ++i) {
    float s = 0;
    for (int u = 0; u < numArt; ++u)
      for (int k = 0; k < numZon; ++k)
        if (k != i) s = static_cast<float>(double(s) + a[(i * numArt + u) * numZon + k]);
    for (int c = i * numArt * numZon; c < (i + 1) * numArt * numZon; ++c) r[c] = safeDiv(a[c], s);
  }
}

// R[i][v][j] = A[i][v][j] over S(j), the flows of every articulation into j
// from the other zones (articulations outer, zones inner). The totals of all
// zones are summed side by side, each in that order, then reused by every cell.
void CompMobAttr(Blocks& dataMatrix, int numZon, int numArt) {
  if (const auto kernel = kernels().CompMobAttr) return kernel(dataMatrix, numZon, numArt);
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  std::vector<float> s(numZon);
  for (int u = 0; u < numArt; ++u)
    for (int k = 0; k < numZon; ++k)
      for (int j = 0; j < numZon; ++j)
        if (k != j) s[j] = static_cast<float>(double(s[j]) + a[(k * numArt + u) * numZon + j]);
  for (int i = 0; i < numZon; ++i)
    for (int v = 0; v < numArt; ++v)
      for (int j = 0; j < numZon; ++j) {
        const int c = (i * numArt + v) * numZon + j;
        r[c] = safeDiv(a[c], s[j]);
      }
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
