#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using Routine = void (*)(Blocks&, int, int);

Block run(Routine routine, const Block& a, const Block& b, const Block& c, int zones, int arts, int columns) {
  Blocks m{a, b, c, {}};
  const int result = c.empty() ? 2 : 3;
  m[result] = Block(zones * columns, 0.0f);
  routine(m, zones, arts);
  return m[result];
}

TEST(TransportCostsInternalTotal, TwoZoneExamples) {
  // Flows A = (10, 0 / 5, 5), costs B = (1, 9 / 2, 3); population (4, 0).
  const Block a{10, 0, 5, 5}, b{1, 9, 2, 3}, population{4, 0};
  struct Case {
    const char* name;
    Routine routine;
    bool perCapita;
    Block expected;
  };
  const Case cases[] = {
      {"TraspInt1", kab::TraspInt1, false, {10, 15}},
      {"TraspInt2", kab::TraspInt2, false, {10, 15}},
      {"TraspInt3", kab::TraspInt3, false, {1, 3}},
      {"TraspInt4", kab::TraspInt4, false, {1, 3}},
      {"TraspInt5", kab::TraspInt5, true, {2.5f, 1.0e8f}},
      {"TraspInt6", kab::TraspInt6, true, {2.5f, 1.0e9f}},
      {"TraspTot1", kab::TraspTot1, false, {1.2f, 2.6666667f}},
      {"TraspTot2", kab::TraspTot2, false, {1.2f, 2.6666667f}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(sameFloats(c.expected, run(c.routine, a, b, c.perCapita ? population : Block{}, 2, 1, 1))) << c.name;
}

TEST(TransportCostsInternalTotal, SentinelsForZeroDivisors) {
  // Zone 0 has no internal flow but a cost; zone 1 has no flow at all.
  const Block a{0, 4, 0, 0}, b{7, 1, 2, 3}, population{0, 0};
  struct Case {
    const char* name;
    Routine routine;
    bool perCapita;
    Block expected;
  };
  const Case cases[] = {
      {"TraspInt3", kab::TraspInt3, false, {1.0e8f, 1.0e8f}},
      {"TraspInt4", kab::TraspInt4, false, {1.0e8f, 1.0e8f}},
      {"TraspInt5", kab::TraspInt5, true, {1.0e8f, 1.0e8f}},
      {"TraspInt6", kab::TraspInt6, true, {1.0e9f, 1.0e9f}},
      // zone 1 receives the 4 of zone 0, so only a zone without any flow gets 9999999
      {"TraspTot1", kab::TraspTot1, false, {1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(sameFloats(c.expected, run(c.routine, a, b, c.perCapita ? population : Block{}, 2, 1, 1))) << c.name;
  const Block isolated{3, 0, 0, 0};
  EXPECT_TRUE(sameFloats({7, 9999999}, run(kab::TraspTot1, isolated, b, {}, 2, 1, 1)));
  EXPECT_TRUE(sameFloats({7, 9999999}, run(kab::TraspTot2, isolated, b, {}, 2, 1, 1)));
}

TEST(TransportCostsInternalTotal, ArticulationsAndTheirSums) {
  // Two zones, two articulations; internal flows 2, 4 (zone 0) and 0, 5 (zone 1).
  const Block a{2, 1, 4, 0, 3, 0, 6, 5};
  const Block b{3, 1, 0.5f, 1, 1, 9, 1, 2};
  EXPECT_TRUE(sameFloats({6, 2, 0, 10}, run(kab::TraspInt1, a, b, {}, 2, 2, 2)));
  EXPECT_TRUE(sameFloats({8, 10}, run(kab::TraspInt2, a, b, {}, 2, 2, 1)));
  EXPECT_TRUE(sameFloats({3, 0.5f, 1.0e8f, 2}, run(kab::TraspInt3, a, b, {}, 2, 2, 2)));
  EXPECT_TRUE(sameFloats({8.0f / 6, 2}, run(kab::TraspInt4, a, b, {}, 2, 2, 1)));
}

// The total means gather arrivals for every zone in one pass over the rows
// and must round like the four sums written out one zone at a time: on one
// thread, and on fewer threads than the tiles' ranges, which then take
// turns at them (a general sum's range waits on the last range's
// articulation before).
TEST(TransportCostsInternalTotal, TotalMeansMatchStraightforwardSums) {
  struct Pool {
    int threads;
    bool finest;
  };
  for (const auto& [Z, N] : {std::pair{5, 3}, {300, 2}})
    for (const Pool pool : {Pool{1, false}, Pool{2, true}, Pool{0, false}}) {
      SCOPED_TRACE(testing::Message() << Z << " zones, " << N << " articulations, " << pool.threads << " threads");
      kab::setPoolThreads(pool.threads, pool.finest);
      MixedValues value(9);
      Block a(Z * N * Z), b(Z * N * Z);
      for (float& x : a) x = value();
      for (float& x : b) x = value();
      auto at = [&](const Block& m, int i, int v, int j) { return m[(i * N + v) * Z + j]; };

      Block art(Z * N), general(Z);
      for (int i = 0; i < Z; ++i) {
        float gt1 = 0, gt2 = 0, gf1 = 0, gf2 = 0;
        for (int v = 0; v < N; ++v) {
          float t1 = 0, t2 = 0, f1 = 0, f2 = 0;
          for (int j = 0; j < Z; ++j) {
            t1 = float(t1 + double(at(a, i, v, j)) * at(b, i, v, j));
            t2 = float(t2 + double(at(a, j, v, i)) * at(b, j, v, i));
            f1 = f1 + at(a, i, v, j);
            f2 = f2 + at(a, j, v, i);
            gt1 = float(gt1 + double(at(a, i, v, j)) * at(b, i, v, j));
            gt2 = float(gt2 + double(at(a, j, v, i)) * at(b, j, v, i));
            gf1 = gf1 + at(a, i, v, j);
            gf2 = gf2 + at(a, j, v, i);
          }
          art[i * N + v] = float((double(t1) + t2) / (double(f1) + f2));
        }
        general[i] = float((double(gt1) + gt2) / (double(gf1) + gf2));
      }
      EXPECT_TRUE(sameFloats(art, run(kab::TraspTot1, a, b, {}, Z, N, N)));
      EXPECT_TRUE(sameFloats(general, run(kab::TraspTot2, a, b, {}, Z, N, 1)));
    }
  kab::setPoolThreads(0);
}

// Threads come free at different moments from run to run: a range that one
// thread ends while another reaches for it must neither be lost nor count
// twice. The same sums, run after run on every core, against one thread.
TEST(TransportCostsInternalTotal, TotalMeansAlikeRunAfterRun) {
  const int Z = 700, N = 2;
  MixedValues value(11);
  Block a(Z * N * Z), b(Z * N * Z);
  for (float& x : a) x = value();
  for (float& x : b) x = value();
  for (const auto& [routine, columns] : {std::pair<Routine, int>{kab::TraspTot1, N}, {kab::TraspTot2, 1}}) {
    kab::setPoolThreads(1);
    const Block expected = run(routine, a, b, {}, Z, N, columns);
    kab::setPoolThreads(0);
    for (int round = 0; round < 200; ++round) ASSERT_TRUE(sameFloats(expected, run(routine, a, b, {}, Z, N, columns)));
  }
}

}  // namespace
