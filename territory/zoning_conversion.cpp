#include "territory/zoning_conversion.h"

namespace kab {

namespace {

// The number of comuni in each zone.
std::vector<int> zoneSizes(const std::vector<int>& zonIndex, int numCom, int zones) {
  std::vector<int> sizes(static_cast<std::size_t>(zones), 0);
  for (int i = 0; i < numCom; ++i)
    if (zonIndex[i] >= 0) ++sizes[zonIndex[i]];
  return sizes;
}

// Each value is divided by the number of values summed into it: every
// value of a comune with a zone counts, so a cell's count is the product of
// its zone sizes whatever the values are.
void divideByCounts(Block& block, const std::vector<int>& rowCounts, const std::vector<int>& columnCounts) {
  const std::size_t columns = columnCounts.size();
  for (std::size_t r = 0; r < rowCounts.size(); ++r)
    for (std::size_t c = 0; c < columns; ++c) {
      const long long count = static_cast<long long>(rowCounts[r]) * columnCounts[c];
      if (count != 0) block[r * columns + c] /= static_cast<float>(count);
    }
}

}  // namespace

Block convertPuntuale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                      int convType) {
  const std::size_t arts = numArt;
  Block result(static_cast<std::size_t>(zones) * arts, 0.0f);
  for (int i = 0; i < numCom; ++i) {
    const int z = zonIndex[i];
    if (z < 0) continue;
    const float* from = &values[i * arts];
    float* to = &result[z * arts];
    for (std::size_t a = 0; a < arts; ++a) to[a] += from[a];
  }
  if (convType == 1) divideByCounts(result, zoneSizes(zonIndex, numCom, zones), std::vector<int>(arts, 1));
  return result;
}

Block convertRelazionale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                         int convType) {
  const std::size_t n = numCom, z = zones, arts = numArt;
  Block result(z * arts * z, 0.0f);
  // The destination comuni that have a zone, with their zones.
  std::vector<int> columns, columnZones;
  for (int j = 0; j < numCom; ++j)
    if (zonIndex[j] >= 0) {
      columns.push_back(j);
      columnZones.push_back(zonIndex[j]);
    }
  const std::size_t zoned = columns.size();
  // Row by row in memory order; each zone-to-zone cell still adds its pairs
  // in the order of origin, then destination.
  for (std::size_t i = 0; i < n; ++i) {
    const int zi = zonIndex[i];
    if (zi < 0) continue;
    for (std::size_t a = 0; a < arts; ++a) {
      const float* from = &values[(i * arts + a) * n];
      float* to = &result[(zi * arts + a) * z];
      for (std::size_t k = 0; k < zoned; ++k) to[columnZones[k]] += from[columns[k]];
    }
  }
  if (convType == 1) {
    const std::vector<int> sizes = zoneSizes(zonIndex, numCom, zones);
    std::vector<int> rowSizes;
    for (std::size_t zi = 0; zi < z; ++zi) rowSizes.insert(rowSizes.end(), arts, sizes[zi]);
    divideByCounts(result, rowSizes, sizes);
  }
  return result;
}

}  // namespace kab
