#include "zoning/zoning_conversion.h"

#include <algorithm>
#include <cstring>

#include "core/block_writes.h"
#include "core/thread_pool.h"
#include "core/value_blocks.h"
#include "indicators/zone_sums.h"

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

// Consecutive destination comuni of one zone: their values go one after
// another into one register.
struct Run {
  int first, length, zone;
};

// Rows of the result summed side by side in one thread, each its own chain
// of additions: a cell's sum waits on its previous term, so one row at a
// time would leave the adder idle.
constexpr int kLanes = 4;

// How many origins ahead the pieces of the rows are fetched.
constexpr std::size_t kFetchAhead = 4;

// The result cut for the pool: groups of kLanes consecutive rows (zone of
// origin, articulation) and bands of destination zones, enough tasks that
// every thread has work even for few zones. Each band's destination comuni
// ascend, cut in runs (the register lists the comuni of a province
// together).
struct Layout {
  std::size_t rows = 0, groups = 0;
  std::vector<int> bandStart;             // first zone of each band, then the zone count
  std::vector<std::vector<Run>> runs;     // per band
  std::vector<std::vector<int>> origins;  // the origin comuni of each zone, ascending
  std::size_t zoned = 0;                  // comuni with a zone
};

Layout layoutOf(const std::vector<int>& zonIndex, int numCom, int numArt, int zones) {
  Layout l;
  l.rows = static_cast<std::size_t>(zones) * numArt;
  l.groups = (l.rows + kLanes - 1) / kLanes;
  l.origins.resize(zones);
  for (int i = 0; i < numCom; ++i)
    if (zonIndex[i] >= 0) l.origins[zonIndex[i]].push_back(i);
  const std::size_t wanted = (static_cast<std::size_t>(poolThreads()) * 8 + l.groups - 1) / l.groups;
  const int bands = static_cast<int>(std::clamp<std::size_t>(wanted, 1, zones));
  std::vector<int> bandOf(zones);
  for (int b = 0; b <= bands; ++b) l.bandStart.push_back(static_cast<int>(static_cast<long long>(zones) * b / bands));
  for (int b = 0; b < bands; ++b) std::fill(bandOf.begin() + l.bandStart[b], bandOf.begin() + l.bandStart[b + 1], b);
  l.runs.resize(bands);
  for (int j = 0; j < numCom; ++j) {
    const int zone = zonIndex[j];
    if (zone < 0) continue;
    std::vector<Run>& r = l.runs[bandOf[zone]];
    if (!r.empty() && r.back().zone == zone && r.back().first + r.back().length == j)
      ++r.back().length;
    else
      r.push_back({j, 1, zone});
    ++l.zoned;
  }
  return l;
}

// Adds the pairs of origin rows from[0..K) to the sums sum[0..K), all over
// the same runs; sums hold the cells of one band, from zone `zone0`.
template <int K>
void addRows(const float* const* from, float* const* sum, const std::vector<Run>& runs, int zone0) {
  for (const Run& run : runs) {
    float s[K];
    zone_sums::eachLane<K>([&](int q) { s[q] = sum[q][run.zone - zone0]; });
    for (int k = run.first; k < run.first + run.length; ++k) zone_sums::eachLane<K>([&](int q) { s[q] += from[q][k]; });
    zone_sums::eachLane<K>([&](int q) { sum[q][run.zone - zone0] = s[q]; });
  }
}

// Every zone holds at most one comune: each cell is the one value of its
// pair, added to 0 as a sum of one term (which makes -0 into 0) as it is
// written out; its mean divides by 1, which leaves it as it is. Rows of a
// zone without comuni are 0. A row is copied in spans of consecutive zones
// whose comuni lie at one distance from them: the zones of a span without a
// comune of their own take a value of the row too, then 0, as do the zones
// between spans. A zoning that leaves a comune out here and there then
// takes a few long copies a row, not one for every run of zoned comuni.
void copyPairs(const Block& values, std::size_t n, std::size_t arts, const Layout& l, std::size_t z, Block& result) {
  std::vector<int> comuneOf(z, -1);
  for (std::size_t zone = 0; zone < z; ++zone)
    if (!l.origins[zone].empty()) comuneOf[zone] = l.origins[zone][0];
  struct Span {
    int zone, comune, length;
  };
  std::vector<Span> spans;
  for (int zone = 0; zone < static_cast<int>(z); ++zone) {
    const int c = comuneOf[zone];
    if (c < 0) continue;
    if (!spans.empty() && c - zone == spans.back().comune - spans.back().zone)
      spans.back().length = zone - spans.back().zone + 1;
    else
      spans.push_back({zone, c, 1});
  }
  std::vector<Span> zeros;  // runs of zones without a comune, comune unused
  for (int zone = 0; zone < static_cast<int>(z); ++zone)
    if (comuneOf[zone] < 0) {
      if (!zeros.empty() && zeros.back().zone + zeros.back().length == zone)
        ++zeros.back().length;
      else
        zeros.push_back({zone, -1, 1});
    }
  parallelFor(static_cast<int>(l.rows), leastRows(static_cast<long long>(z)), [&](int first, int last) {
    std::vector<float> piece(z);
    for (std::size_t r = first; r < static_cast<std::size_t>(last); ++r) {
      const int i = comuneOf[r / arts];
      if (i < 0) {
        streamZeros(&result[r * z], z);
        continue;
      }
      const float* from = &values[(i * arts + r % arts) * n];
      for (const Span& s : spans) std::memcpy(&piece[s.zone], from + s.comune, s.length * sizeof(float));
      for (const Span& s : zeros) std::fill_n(&piece[s.zone], s.length, 0.0f);
      streamOutPlusZero(piece.data(), &result[r * z], static_cast<int>(z));
    }
    streamedOut();
  });
}

// One task per group of rows and band: each cell belongs to one task and
// adds its pairs in the order of origin, then destination, into a sum of the
// task's own, divided by its count for the mean, then written out once.
void sumPairs(const Block& values, std::size_t n, std::size_t arts, const Layout& l, const std::vector<int>& sizes,
              bool byMean, Block& result) {
  const std::size_t z = sizes.size(), bands = l.runs.size();
  const std::size_t widest = z / bands + 1;
  const long long cellsPerTask = static_cast<long long>(l.zoned / z + 1) * kLanes * (l.zoned / bands + 1);
  parallelFor(static_cast<int>(l.groups * bands), leastRows(cellsPerTask), [&](int first, int last) {
    std::vector<float> cells(kLanes * widest);
    for (int t = first; t < last; ++t) {
      const std::size_t g = t / bands, b = t % bands;
      const int zone0 = l.bandStart[b], width = l.bandStart[b + 1] - zone0;
      const std::size_t row0 = g * kLanes, lanes = std::min<std::size_t>(kLanes, l.rows - row0);
      std::fill(cells.begin(), cells.end(), 0.0f);
      float* sum[kLanes];
      const std::vector<int>* origins[kLanes];
      std::size_t common = lanes == kLanes ? SIZE_MAX : 0;
      for (std::size_t q = 0; q < kLanes; ++q) {
        sum[q] = &cells[q * widest];
        origins[q] = &l.origins[(row0 + std::min(q, lanes - 1)) / arts];
        common = std::min(common, origins[q]->size());
      }
      auto rowOf = [&](std::size_t q, std::size_t k) {
        return &values[((*origins[q])[k] * arts + (row0 + q) % arts) * n];
      };
      // The origins that every row of the group has, side by side, then
      // each row's own. A band's piece of a row is short and the rows lie
      // far apart: the pieces of the origins further on are fetched ahead,
      // which the machine does not do across its pages.
      const std::vector<Run>& runs = l.runs[b];
      const int span0 = runs.empty() ? 0 : runs.front().first;
      const int span1 = runs.empty() ? 0 : runs.back().first + runs.back().length;
      for (std::size_t k = 0; k < common; ++k) {
        if (k + kFetchAhead < common)
          for (std::size_t q = 0; q < kLanes; ++q)
            for (int j = span0; j < span1; j += 16) __builtin_prefetch(rowOf(q, k + kFetchAhead) + j);
        const float* from[kLanes];
        for (std::size_t q = 0; q < kLanes; ++q) from[q] = rowOf(q, k);
        addRows<kLanes>(from, sum, runs, zone0);
      }
      for (std::size_t q = 0; q < lanes; ++q)
        for (std::size_t k = common; k < origins[q]->size(); ++k) {
          const float* from = rowOf(q, k);
          addRows<1>(&from, &sum[q], l.runs[b], zone0);
        }
      for (std::size_t q = 0; q < lanes; ++q) {  // a zone without comuni too: its sums are 0
        if (byMean)
          for (int c = 0; c < width; ++c) {
            const long long count = static_cast<long long>(origins[q]->size()) * sizes[zone0 + c];
            if (count != 0) sum[q][c] /= static_cast<float>(count);
          }
        streamOut(sum[q], &result[(row0 + q) * z + zone0], width);
      }
    }
    streamedOut();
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
  const std::size_t z = zones;
  Block result = blockToFill(z * numArt * z);
  if (result.empty()) return result;
  const Layout l = layoutOf(zonIndex, numCom, numArt, zones);
  const std::vector<int> sizes = zoneSizes(zonIndex, numCom, zones);
  if (*std::max_element(sizes.begin(), sizes.end()) <= 1)
    copyPairs(values, numCom, numArt, l, z, result);
  else
    sumPairs(values, numCom, numArt, l, sizes, convType == kByMean, result);
  return result;
}

}  // namespace kab
