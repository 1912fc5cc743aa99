#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using Routine = void (*)(Blocks&, int, int);

Block run(Routine routine, const Block& a, const Block& b, int zones, int arts) {
  Blocks m{a, b, Block(zones * arts, 0.0f)};
  routine(m, zones, arts);
  return m[2];
}

TEST(Potentials, Examples) {
  struct Case {
    const char* name;
    Routine routine;
    Block a, b;
    int zones;
    Block expected;
  };
  const Case cases[] = {
      {"use, two zones", kab::PotenzFruiz, {1, 3, 1, 1}, {10, 20}, 2, {20, 10}},
      {"production, two zones", kab::PotenzProd, {1, 3, 1, 1}, {10, 20}, 2, {12.5f, 17.5f}},
      // destination 2 is reached by no flow: its 1000 goes to nobody.
      {"use, unreached destination", kab::PotenzFruiz, {1, 1, 0, 1, 3, 0, 2, 0, 0}, {8, 16, 1000}, 3, {6, 14, 4}},
      // origin 2 sends no flow: its 1000 goes to nobody.
      {"production, silent origin", kab::PotenzProd, {1, 1, 0, 1, 3, 0, 0, 0, 0}, {8, 16, 1000}, 3, {8, 16, 0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameFloats(c.expected, run(c.routine, c.a, c.b, c.zones, 1))) << c.name;
}

// The inflow and outflow totals are summed once and the destination sums run
// side by side: the results must be those of summing everything afresh.
TEST(Potentials, MatchStraightforwardSums) {
  const int Z = 6, N = 3;
  MixedValues value(11, 5);
  Block a(Z * N * Z), b(Z * N);
  for (float& x : a) x = value();
  for (float& x : b) x = value();
  // Flows of origin 2 in articulation 1, and into destination 2 in
  // articulation 0, that cancel out: totals of zero beside flows that are not.
  const float cancelling[Z] = {1.5f, -1.5f, 0, 2, -2, 0};
  for (int k = 0; k < Z; ++k) a[(2 * N + 1) * Z + k] = cancelling[k], a[(k * N + 0) * Z + 2] = cancelling[k];
  auto A = [&](int i, int v, int j) { return a[(i * N + v) * Z + j]; };

  Block use(Z * N), production(Z * N);
  for (int i = 0; i < Z; ++i)
    for (int v = 0; v < N; ++v) {
      float s = 0;
      for (int j = 0; j < Z; ++j) {
        float d = 0;
        for (int h = 0; h < Z; ++h) d = d + A(h, v, j);
        s = float(s + double(kab::safeDiv(A(i, v, j), d)) * b[j * N + v]);
      }
      use[i * N + v] = s;
    }
  for (int j = 0; j < Z; ++j)
    for (int v = 0; v < N; ++v) {
      float s = 0;
      for (int i = 0; i < Z; ++i) {
        float o = 0;
        for (int k = 0; k < Z; ++k) o = o + A(i, v, k);
        s = float(s + double(kab::safeDiv(A(i, v, j), o)) * b[i * N + v]);
      }
      production[j * N + v] = s;
    }
  EXPECT_TRUE(sameFloats(use, run(kab::PotenzFruiz, a, b, Z, N)));
  EXPECT_TRUE(sameFloats(production, run(kab::PotenzProd, a, b, Z, N)));
}

TEST(Efficacia, DividesCellByCell) {
  // two zones, two articulations: 6/3, 0/0, 5/0, -1/4
  EXPECT_TRUE(sameFloats({2, 0, 1.0e8f, -0.25f}, run(kab::Efficacia, {6, 0, 5, -1}, {3, 0, 0, 4}, 2, 2)));
}

}  // namespace
