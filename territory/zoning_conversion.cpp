#include "territory/zoning_conversion.h"

#include <algorithm>

#include "indicators/thread_pool.h"
#include "model/value_blocks.h"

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
  const int rows = static_cast<int>(rowCounts.size());
  parallelFor(rows, leastRows(static_cast<long long>(columns)), [&](int first, int last) {
    for (int r = first; r < last; ++r)
      for (std::size_t c = 0; c < columns; ++c) {
        const long long count = static_cast<long long>(rowCounts[r]) * columnCounts[c];
        if (count != 0) block[r * columns + c] /= static_cast<float>(count);
      }
  });
}

}  // namespace

Block convertPuntuale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                      int convType) {
  const std::size_t arts = numArt;
  Block result = makeBlock(static_cast<std::size_t>(zones) * arts);
  for (int i = 0; i < numCom; ++i) {
    const int z = zonIndex[i];
    if (z < 0) continue;
    const float* from = &values[i * arts];
    float* to = &result[z * arts];
    for (std::size_t a = 0; a < arts; ++a) to[a] += from[a];
  }
  if (convType == kByMean) divideByCounts(result, zoneSizes(zonIndex, numCom, zones), std::vector<int>(arts, 1));
  return result;
}

Block convertRelazionale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                         int convType) {
  const std::size_t n = numCom, z = zones, arts = numArt;
  Block result = makeBlock(z * arts * z);
  if (result.empty()) return result;
  // The origin comuni of each zone, ascending.
  std::vector<std::vector<int>> origins(z);
  for (int i = 0; i < numCom; ++i)
    if (zonIndex[i] >= 0) origins[zonIndex[i]].push_back(i);
  // The destination comuni that have a zone, in bands of destination zones:
  // enough bands that every thread has work even for few zones, each band's
  // comuni ascending, cut in runs of consecutive comuni of one zone (the
  // register lists the comuni of a province together).
  const int bands = static_cast<int>(std::clamp<std::size_t>((poolThreads() * 8 + z * arts - 1) / (z * arts), 1, z));
  struct Run {
    int first, length, zone;
  };
  std::vector<std::vector<Run>> runs(bands);
  std::size_t zoned = 0;
  for (int j = 0; j < numCom; ++j)
    if (zonIndex[j] >= 0) {
      const int band = static_cast<int>(static_cast<long long>(zonIndex[j]) * bands / zones);
      std::vector<Run>& r = runs[band];
      if (!r.empty() && r.back().zone == zonIndex[j] && r.back().first + r.back().length == j)
        ++r.back().length;
      else
        r.push_back({j, 1, zonIndex[j]});
      ++zoned;
    }
  // One task per row of the result and band: each zone-to-zone cell belongs
  // to one task and still adds its pairs in the order of origin, then
  // destination, reading the rows of its origins in memory order; a run's
  // pairs go one after another into a register.
  const int tasks = static_cast<int>(z * arts) * bands;
  const long long cellsPerTask = static_cast<long long>(n / std::max<std::size_t>(z, 1) + 1) * (zoned / bands + 1);
  parallelFor(tasks, leastRows(cellsPerTask), [&](int first, int last) {
    for (int t = first; t < last; ++t) {
      const std::size_t zi = t / (arts * bands), a = t / bands % arts;
      const std::vector<Run>& bandRuns = runs[t % bands];
      float* to = &result[(zi * arts + a) * z];
      for (const int i : origins[zi]) {
        const float* from = &values[(static_cast<std::size_t>(i) * arts + a) * n];
        for (const Run& run : bandRuns) {
          float sum = to[run.zone];
          const float* x = from + run.first;
          for (int k = 0; k < run.length; ++k) sum += x[k];
          to[run.zone] = sum;
        }
      }
    }
  });
  if (convType == kByMean) {
    const std::vector<int> sizes = zoneSizes(zonIndex, numCom, zones);
    std::vector<int> rowSizes;
    for (std::size_t zi = 0; zi < z; ++zi) rowSizes.insert(rowSizes.end(), arts, sizes[zi]);
    divideByCounts(result, rowSizes, sizes);
  }
  return result;
}

}  // namespace kab
