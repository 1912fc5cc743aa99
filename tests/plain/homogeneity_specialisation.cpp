// Homogeneity of the macrozones against the region, and the specialisation of
// each zone in each articulation.
//
// Shorthands for a Puntuale A of Z rows and N columns: T(i) the row total of
// zone i, C(v) the column total of articulation v, G the sum of all values,
// s(i, v) = safeDiv(A[i][v], T(i)) the share of v in zone i. Each is the same
// value wherever it is used, so each is summed once per call, in its own
// order: T(i) over v ascending, C(v) over the zones ascending, G in storage
// order.
#include <algorithm>
#include <cmath>

#include "tests/plain/plain_indicators.h"

namespace plain {

namespace {

float rowTotal(const Block& a, int i, int numArt) {
  float t = 0;
  for (int v = 0; v < numArt; ++v) t = static_cast<float>(double(t) + a[i * numArt + v]);
  return t;
}

// C(v) for every v, the columns summed side by side.
std::vector<float> columnTotals(const Block& a, int numZon, int numArt) {
  std::vector<float> c(numArt);
  for (int k = 0; k < numZon; ++k)
    for (int v = 0; v < numArt; ++v) c[v] = static_cast<float>(double(c[v]) + a[k * numArt + v]);
  return c;
}

// M(v) = (sum over zones of s(k, v)) / Z, rounded to float.
std::vector<float> meanShares(const Block& a, int numZon, int numArt) {
  std::vector<float> m(numArt);
  for (int k = 0; k < numZon; ++k) {
    const float t = rowTotal(a, k, numArt);
    for (int v = 0; v < numArt; ++v) m[v] = static_cast<float>(double(m[v]) + safeDiv(a[k * numArt + v], t));
  }
  for (float& x : m) x = static_cast<float>(double(x) / numZon);
  return m;
}

// SpecRel's value for zone i and articulation v.
float relative(const Block& a, int i, int v, int numArt, float t, const std::vector<float>& m) {
  return safeDiv(safeDiv(a[i * numArt + v], t), m[v]);
}

}  // namespace

// R[z][v] = the variance of articulation v among the comuni of macrozone z
// over its variance among all comuni: safeDiv(safeDiv(S, c), V). Variances
// have float accumulators and squares formed in double; a macrozone without
// comuni gets 0. Comuni in no macrozone (index -1) count only for the region.
void OmSemp(Blocks& dataMatrix, int numZon, const std::vector<int>& zonIndex, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const int numCom = static_cast<int>(zonIndex.size());
  auto inZone = [&](int k) { return zonIndex[k] >= 0 && zonIndex[k] < numZon; };
  // The macrozones are summed side by side, each over its comuni in order.
  std::vector<int> count(numZon);
  for (int k = 0; k < numCom; ++k)
    if (inZone(k)) ++count[zonIndex[k]];
  std::vector<float> mean(numZon), squares(numZon);
  for (int v = 0; v < numArt; ++v) {
    float sum = 0;
    for (int k = 0; k < numCom; ++k) sum = static_cast<float>(double(sum) + a[k * numArt + v]);
    const float m = static_cast<float>(double(sum) / numCom);
    float regional = 0;
    for (int k = 0; k < numCom; ++k) {
      const double d = double(a[k * numArt + v]) - m;
      regional = static_cast<float>(double(regional) + d * d);
    }
    const float variance = static_cast<float>(double(regional) / numCom);

    std::fill(mean.begin(), mean.end(), 0.0f);
    std::fill(squares.begin(), squares.end(), 0.0f);
    for (int k = 0; k < numCom; ++k)
      if (inZone(k)) mean[zonIndex[k]] = static_cast<float>(double(mean[zonIndex[k]]) + a[k * numArt + v]);
    for (int z = 0; z < numZon; ++z)
      if (count[z] != 0) mean[z] = static_cast<float>(double(mean[z]) / count[z]);
    for (int k = 0; k < numCom; ++k)
      if (inZone(k)) {
        const int z = zonIndex[k];
        const double d = double(a[k * numArt + v]) - mean[z];
        squares[z] = static_cast<float>(double(squares[z]) + d * d);
      }
    for (int z = 0; z < numZon; ++z)
      r[z * numArt + v] = safeDiv(safeDiv(squares[z], static_cast<float>(count[z])), variance);
  }
}

// Location quotient: R[i][v] = s(i, v) over C(v) / G, the share of v in the
// whole region.
void SpecZon(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const std::vector<float> c = columnTotals(a, numZon, numArt);
  float g = 0;
  for (int k = 0; k < numZon * numArt; ++k) g = static_cast<float>(double(g) + a[k]);
  for (int i = 0; i < numZon; ++i) {
    const float t = rowTotal(a, i, numArt);
    for (int v = 0; v < numArt; ++v) r[i * numArt + v] = safeDiv(safeDiv(a[i * numArt + v], t), safeDiv(c[v], g));
  }
}

// R[i][v] = s(i, v) over M(v), the mean share of v over the zones.
void SpecRel(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const std::vector<float> m = meanShares(a, numZon, numArt);
  for (int i = 0; i < numZon; ++i) {
    const float t = rowTotal(a, i, numArt);
    for (int v = 0; v < numArt; ++v) r[i * numArt + v] = relative(a, i, v, numArt, t, m);
  }
}

// R[i] = the largest SpecRel value of zone i, from -1.0e35.
void SpecAss(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const std::vector<float> m = meanShares(a, numZon, numArt);
  for (int i = 0; i < numZon; ++i) {
    const float t = rowTotal(a, i, numArt);
    float max = -1.0e35f;
    for (int v = 0; v < numArt; ++v) {
      const float x = relative(a, i, v, numArt, t, m);
      if (x > max) max = x;
    }
    r[i] = max;
  }
}

// R[i][v] = 1 when the zone's part of C(v) exceeds M(v) + 0.5 sigma(v)
// (threshold in double), else 0; sigma(v) is the population standard
// deviation of column v around C(v) / Z, kept as a float like the mean.
void PluriSpec(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const std::vector<float> c = columnTotals(a, numZon, numArt);
  const std::vector<float> m = meanShares(a, numZon, numArt);
  std::vector<float> sigma(numArt);
  for (int v = 0; v < numArt; ++v) {
    const float mu = static_cast<float>(double(c[v]) / numZon);
    float squares = 0;
    for (int h = 0; h < numZon; ++h) {
      const double d = double(a[h * numArt + v]) - mu;
      squares = static_cast<float>(double(squares) + d * d);
    }
    sigma[v] = static_cast<float>(std::sqrt(double(squares) / numZon));
  }
  for (int i = 0; i < numZon; ++i)
    for (int v = 0; v < numArt; ++v) {
      const float p = safeDiv(a[i * numArt + v], c[v]);
      r[i * numArt + v] = p > double(m[v]) + 0.5 * sigma[v] ? 1.0f : 0.0f;
    }
}

}  // namespace plain
