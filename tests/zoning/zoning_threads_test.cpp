// The conversion to macrozones and the filtering give, bit for bit, what
// their plain definitions give, on one thread and on many: each zone-to-zone
// cell adds its pairs in the order of origin, then destination, starting
// from 0, whatever the zoning, the split of the work or the number of
// threads.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/thread_pool.h"
#include "core/vector_width.h"
#include "model/kab_state.h"
#include "tests/support/float_assert.h"
#include "zoning/operand_filtering.h"
#include "zoning/zoning_conversion.h"

namespace {

// Mixed magnitudes, so that a reordered sum shows, with -0 (a sum that
// starts from 0 makes it 0) and the empty marker -1.
kab::Block valuesOf(std::size_t count, unsigned seed) {
  MixedValues mixed(seed, 12);
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> pick(0, 9);
  kab::Block values(count);
  for (float& x : values) {
    const int p = pick(gen);
    x = p == 0 ? -0.0f : p == 1 ? -1.0f : p == 2 ? -mixed() : mixed();
  }
  return values;
}

std::vector<float> plainConversion(const kab::Block& v, int n, int arts, const std::vector<int>& zoneOf, int zones,
                                   bool byMean) {
  std::vector<float> result(static_cast<std::size_t>(zones) * arts * zones);
  for (int zi = 0; zi < zones; ++zi)
    for (int a = 0; a < arts; ++a)
      for (int zj = 0; zj < zones; ++zj) {
        float sum = 0.0f;
        long long count = 0;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            if (zoneOf[i] == zi && zoneOf[j] == zj) {
              sum += v[(static_cast<std::size_t>(i) * arts + a) * n + j];
              ++count;
            }
        if (byMean && count != 0) sum /= static_cast<float>(count);
        result[(static_cast<std::size_t>(zi) * arts + a) * zones + zj] = sum;
      }
  return result;
}

// The last also on the narrow vectors, the writes that other processors take.
struct Threads {
  int count;
  bool finest;
  kab::vectors::Width width = kab::vectors::widest();
};
const Threads kThreads[] = {{1, false}, {7, true}, {0, false}, {0, false, kab::vectors::Width::base}};

// The pool and the vectors as the test asks, for the scope of one run.
struct RunAs {
  explicit RunAs(const Threads& t) : width(t.width) { kab::setPoolThreads(t.count, t.finest); }
  std::string text() const {
    return std::to_string(kab::poolThreads()) + " threads on " + kab::vectors::name(kab::vectors::chosen());
  }
  kab::vectors::UseWidth width;
};

class ZoningThreads : public ::testing::Test {
 protected:
  void TearDown() override { kab::setPoolThreads(0); }
};

TEST_F(ZoningThreads, RelazionaleConversionSumsEachCellInItsOwnOrder) {
  constexpr int N = 61;
  struct Case {
    const char* name;
    int zones;
    int (*zone)(int k);  // zone of comune k, -1 for none
  };
  const Case cases[] = {
      {"few zones in runs", 3, [](int k) { return k % 9 == 4 ? -1 : k * 3 / N; }},
      {"zones interleaved", 5, [](int k) { return k % 7 == 6 ? -1 : k % 5; }},
      {"zones of one and two comuni", 40, [](int k) { return k % 11 == 0 ? -1 : k * 40 / N; }},
      {"one comune per zone, some zones empty", N, [](int k) { return k % 7 == 3 ? -1 : k; }},
      {"one comune per zone, shuffled", N + 4, [](int k) { return k * 17 % N; }},
      {"one comune per zone, some comuni in none", 56, [](int k) { return k % 13 == 5 ? -1 : k - (k + 8) / 13; }},
      {"no comune in a zone", 4, [](int) { return -1; }},
  };
  for (const Case& c : cases)
    for (const int arts : {1, 3})
      for (const int convType : {kab::kBySum, kab::kByMean}) {
        std::vector<int> zoneOf(N);
        for (int k = 0; k < N; ++k) zoneOf[k] = c.zone(k);
        const kab::Block values = valuesOf(static_cast<std::size_t>(N) * arts * N, arts * 7 + convType);
        const std::vector<float> expected = plainConversion(values, N, arts, zoneOf, c.zones, convType == kab::kByMean);
        for (const Threads& t : kThreads) {
          const RunAs as(t);
          SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(arts) + " articulations, convType " +
                       std::to_string(convType) + ", " + as.text());
          EXPECT_TRUE(sameBits(expected, kab::convertRelazionale(values, N, arts, zoneOf, c.zones, convType)));
        }
      }
}

// A result of more than 16 MB takes the memory of the block of its size
// freed last, without clearing it first: every cell must be written, those
// of the zones without comuni as well.
TEST_F(ZoningThreads, ConversionWritesEveryCellOfMemoryUsedBefore) {
  constexpr int N = 2100;
  struct Case {
    const char* name;
    int zones;
    int (*zone)(int k);
  };
  const Case cases[] = {
      {"one comune per zone, some zones empty", N, [](int k) { return k % 7 == 3 ? -1 : k; }},
      {"zones of one and two comuni, some empty", N - 40,
       [](int k) { return k % 13 == 5 ? -1
                          : k < 80    ? k / 2
                                      : k - 40; }},
  };
  const kab::Block values = valuesOf(static_cast<std::size_t>(N) * N, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t z = c.zones;
    std::vector<float> expected(z * z, 0.0f);
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j)
        if (c.zone(i) >= 0 && c.zone(j) >= 0) expected[c.zone(i) * z + c.zone(j)] += values[std::size_t(i) * N + j];
    std::vector<int> zoneOf(N);
    for (int k = 0; k < N; ++k) zoneOf[k] = c.zone(k);
    {
      kab::Block dirty(expected.size());
      std::fill(dirty.begin(), dirty.end(), 7.0f);
    }
    EXPECT_TRUE(sameBits(expected, kab::convertRelazionale(values, N, 1, zoneOf, c.zones, kab::kBySum)));
  }
}

// The same for the widening of a filtered operand: the comuni outside the
// members have rows and columns of 0 in memory that held other values.
TEST_F(ZoningThreads, WideningWritesEveryCellOfMemoryUsedBefore) {
  constexpr int N = 2100;
  std::vector<int> members;
  for (int k = 3; k < N; k += 3) members.push_back(k);
  const std::size_t v = members.size();
  const kab::Block part = valuesOf(v * v, 5);
  std::vector<float> expected(static_cast<std::size_t>(N) * N, 0.0f);
  for (std::size_t g = 0; g < v; ++g)
    for (std::size_t m = 0; m < v; ++m) expected[members[g] * N + members[m]] = part[g * v + m];
  {
    kab::Block dirty(expected.size());
    std::fill(dirty.begin(), dirty.end(), 7.0f);
  }
  EXPECT_TRUE(sameBits(expected, kab::widenOperand(part, kab::kRelazionale, N, 1, members)));
}

TEST_F(ZoningThreads, FilteringCopiesTheMembersCellsAndWidensWithZeros) {
  constexpr int N = 47;
  const std::vector<std::vector<int>> memberSets = {{}, {5}, {0, 1, 2, 3, 20, 21, 46}, [] {
                                                      std::vector<int> odd;
                                                      for (int k = 1; k < N; k += 2) odd.push_back(k);
                                                      return odd;
                                                    }()};
  for (const std::vector<int>& members : memberSets)
    for (const int arts : {1, 3}) {
      const std::size_t v = members.size();
      const kab::Block whole = valuesOf(static_cast<std::size_t>(N) * arts * N, arts);
      kab::Block part(v * arts * v);
      std::vector<float> widened(whole.size(), 0.0f);
      for (std::size_t g = 0; g < v; ++g)
        for (int a = 0; a < arts; ++a)
          for (std::size_t m = 0; m < v; ++m) {
            const std::size_t from = (members[g] * arts + a) * N + members[m];
            part[(g * arts + a) * v + m] = whole[from];
            widened[from] = whole[from];
          }
      for (const Threads& t : kThreads) {
        const RunAs as(t);
        SCOPED_TRACE(std::to_string(v) + " members, " + std::to_string(arts) + " articulations, " + as.text());
        EXPECT_TRUE(sameBits(part, kab::narrowOperand(whole, kab::kRelazionale, N, arts, members)));
        EXPECT_TRUE(sameBits(widened, kab::widenOperand(part, kab::kRelazionale, N, arts, members)));
      }
    }
}

}  // namespace
