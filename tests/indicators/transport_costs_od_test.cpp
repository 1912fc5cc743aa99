/*
 * Runs the twelve routines Trasp1 to Trasp12 on small matrices, first against results worked out
 * by hand, then against sums written as plain loops. Every call goes through one helper that
 * places the output block after the inputs and hands it back. Flows and costs share one layout:
 * articulation v of origin i is row i * N + v, with one column per destination.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using Routine = void (*)(Blocks&, int, int);

// Two zones, one articulation: flows A = (10, 0 / 5, 5), costs B = (1, 9 / 2, 3).
const Block kFlows{10, 0, 5, 5}, kCosts{1, 9, 2, 3};

// The output goes in the first slot after the inputs: 2 when c is empty, 3 for the per-capita
// routines, which also need the population. `columns` is the number of articulations for a result
// kept by articulation, 1 for a general one.
Block run(Routine routine, const Block& a, const Block& b, const Block& c, int zones, int arts, int columns) {
  Blocks m{a, b, c, {}};
  const int result = c.empty() ? 2 : 3;
  m[result] = Block(zones * columns, 0.0f);
  routine(m, zones, arts);
  return m[result];
}

TEST(TransportCostsOD, TwoZoneExamples) {
  const Block population{4, 0};
  struct Case {
    const char* name;
    Routine routine;
    bool perCapita;
    Block expected;
  };
  // Trasp1 to Trasp6 work along rows: zone 1 costs 5×2 + 5×3 = 25, which is 2.5 per unit over its
  // flow of 10 and the sentinel over its population of 0. Trasp7 to Trasp12 work down columns:
  // zone 0 collects 10×1 + 5×2 = 20, over a flow of 15 or a population of 4.
  const Case cases[] = {
      {"Trasp1", kab::Trasp1, false, {10, 25}},        {"Trasp2", kab::Trasp2, false, {10, 25}},
      {"Trasp3", kab::Trasp3, false, {1, 2.5f}},       {"Trasp4", kab::Trasp4, false, {1, 2.5f}},
      {"Trasp5", kab::Trasp5, true, {2.5f, 1.0e8f}},   {"Trasp6", kab::Trasp6, true, {2.5f, 1.0e8f}},
      {"Trasp7", kab::Trasp7, false, {20, 15}},        {"Trasp8", kab::Trasp8, false, {20, 15}},
      {"Trasp9", kab::Trasp9, false, {1.3333334f, 3}}, {"Trasp10", kab::Trasp10, false, {1.3333334f, 3}},
      {"Trasp11", kab::Trasp11, true, {5, 1.0e8f}},    {"Trasp12", kab::Trasp12, true, {5, 1.0e8f}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(sameFloats(c.expected, run(c.routine, kFlows, kCosts, c.perCapita ? population : Block{}, 2, 1, 1)))
        << c.name;
}

// Zone 1 sends nothing (row zero) and receives nothing (column zero).
TEST(TransportCostsOD, ZoneWithoutFlowsGetsZero) {
  const Block a{3, 0, 0, 0}, b{2, 5, 7, 9}, population{1, 0};
  for (Routine routine : {kab::Trasp1, kab::Trasp3, kab::Trasp7, kab::Trasp9})
    EXPECT_EQ(run(routine, a, b, {}, 2, 1, 1)[1], 0.0f);
  // Zone 1 has no population either, so this is 0 over 0 and must give 0, not the 1.0e8 of a
  // nonzero cost.
  for (Routine routine : {kab::Trasp5, kab::Trasp6, kab::Trasp11, kab::Trasp12})
    EXPECT_EQ(run(routine, a, b, population, 2, 1, 1)[1], 0.0f);
}

// Two articulations: articulation 1 doubles the flows of articulation 0 at
// unit cost 1. The general mean is the summed totals over the summed flows.
TEST(TransportCostsOD, GeneralMembersPoolArticulations) {
  const Block a{10, 0, 20, 0, 5, 5, 10, 10};
  const Block b{1, 9, 1, 1, 2, 3, 1, 1};
  EXPECT_TRUE(sameFloats({10, 20, 25, 20}, run(kab::Trasp1, a, b, {}, 2, 2, 2)));
  EXPECT_TRUE(sameFloats({30, 45}, run(kab::Trasp2, a, b, {}, 2, 2, 1)));
  EXPECT_TRUE(sameFloats({1, 1, 2.5f, 1}, run(kab::Trasp3, a, b, {}, 2, 2, 2)));
  EXPECT_TRUE(sameFloats({1, 1.5f}, run(kab::Trasp4, a, b, {}, 2, 2, 1)));  // 30/30, 45/30
  EXPECT_TRUE(sameFloats({20, 30, 15, 10}, run(kab::Trasp7, a, b, {}, 2, 2, 2)));
  // Column 0 collects 10 + 20 + 10 + 10 = 50 over flows of 45, column 1 collects 15 + 10 = 25 over
  // 15.
  EXPECT_TRUE(sameFloats({50, 25}, run(kab::Trasp8, a, b, {}, 2, 2, 1)));
  EXPECT_TRUE(sameFloats({50.0f / 45, 25.0f / 15}, run(kab::Trasp10, a, b, {}, 2, 2, 1)));
}

// The general sums keep one accumulator over articulations, then partners;
// the destination sums run for all zones at once. Both must round exactly
// like the sums written out one zone at a time.
TEST(TransportCostsOD, MatchStraightforwardSums) {
  const int Z = 5, N = 3;
  MixedValues value(3);
  Block a(Z * N * Z), b(Z * N * Z);
  for (float& x : a) x = value();
  for (float& x : b) x = value();
  auto at = [&](const Block& m, int i, int v, int j) { return m[(i * N + v) * Z + j]; };

  Block art(Z * N), general(Z);
  for (int k = 0; k < Z; ++k) {
    float tg = 0, fg = 0;
    for (int v = 0; v < N; ++v) {
      float t = 0, f = 0;
      for (int i = 0; i < Z; ++i) {
        // The product is taken in double and the sum is cut back to float at each term; another
        // order or a wider accumulator could change the last bits.
        t = float(t + double(at(a, i, v, k)) * at(b, i, v, k));
        f = f + at(a, i, v, k);
        tg = float(tg + double(at(a, i, v, k)) * at(b, i, v, k));
        fg = fg + at(a, i, v, k);
      }
      art[k * N + v] = kab::safeDiv(t, f);
    }
    general[k] = kab::safeDiv(tg, fg);
  }
  EXPECT_TRUE(sameFloats(art, run(kab::Trasp9, a, b, {}, Z, N, N)));
  EXPECT_TRUE(sameFloats(general, run(kab::Trasp10, a, b, {}, Z, N, 1)));

  for (int k = 0; k < Z; ++k) {
    float tg = 0;
    for (int v = 0; v < N; ++v)
      for (int j = 0; j < Z; ++j) tg = float(tg + double(at(a, k, v, j)) * at(b, k, v, j));
    general[k] = tg;
  }
  EXPECT_TRUE(sameFloats(general, run(kab::Trasp2, a, b, {}, Z, N, 1)));
}

}  // namespace
