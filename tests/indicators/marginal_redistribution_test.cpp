#include <gtest/gtest.h>

#include <random>

#include "indicators/indicators.h"

using kab::Block;
using kab::Blocks;

namespace {

Block redistr(const Block& a, const Block& b, const Block& c, int maxCnt, std::size_t size = 0) {
  Blocks m{a, b, c, Block(size ? size : a.size())};
  kab::Redistr(m, static_cast<int>(b.size()), maxCnt);
  return m[3];
}

}  // namespace

TEST(MarginalRedistribution, BalancesToTheMargins) {
  struct Case {
    const char* name;
    Block a, b, c;
    int maxCnt;
    Block expected;
  };
  const Case cases[] = {
      {"no iteration copies A", {1, 2, 3, 4}, {9, 9}, {9, 9}, 0, {1, 2, 3, 4}},
      {"rows then columns already met", {1, 1, 1, 1}, {2, 4}, {3, 3}, 1, {1, 1, 2, 2}},
      {"zero cells never change", {1, 0, 0, 1}, {5, 7}, {5, 7}, 1, {5, 0, 0, 7}},
      {"one iteration meets both", {2, 2, 2, 2}, {1, 3}, {3, 1}, 1, {0.75f, 0.25f, 2.25f, 0.75f}},
      {"a zero row stays zero", {0, 0, 1, 1}, {5, 2}, {1, 1}, 3, {0, 0, 1, 1}},
      // Row 0 sums to 0 with non-zero cells: each receives 1.0e8 times the gap.
      {"zero-sum row", {1, -1, 0, 0}, {2, 0}, {2.0e8f, 2.0e8f}, 1, {2.0e8f, 2.0e8f, 0, 0}},
      // Column 0 sums to 0 after the rows are met: its cells too.
      {"zero-sum column", {1, 0, -1, 0}, {1, -1}, {2, 0}, 1, {2.0e8f, 0, 2.0e8f, 0}},
      {"no zones", {}, {}, {}, 2, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(redistr(c.a, c.b, c.c, c.maxCnt), c.expected) << c.name;
}

TEST(MarginalRedistribution, InconsistentTargetsEndOnTheColumns) {
  const Block r = redistr({1, 2, 3, 4}, {10, 10}, {5, 25}, 4);
  EXPECT_FLOAT_EQ(r[0] + r[2], 5);
  EXPECT_FLOAT_EQ(r[1] + r[3], 25);
}

TEST(MarginalRedistribution, UsesTheFirstMatrixOfSeveralArticulations) {
  // Two articulations: only the first Z x Z values are balanced; the rest of
  // the result stays 0.
  EXPECT_EQ(redistr({1, 2, 3, 4, 9, 9, 9, 9}, {9, 9}, {9, 9}, 0), (Block{1, 2, 3, 4, 0, 0, 0, 0}));
}

TEST(MarginalRedistribution, MatchesTheColumnByColumnPass) {
  // The column pass runs in memory order, and large matrices on several
  // threads; it must equal the pass taken one column at a time, bit for bit.
  for (const int z : {19, 301}) {
    SCOPED_TRACE(z);
    std::mt19937 gen(9);
    std::uniform_real_distribution<float> dist(0.0f, 100.0f);
    Block a(z * z), b(z), c(z);
    for (float& x : a) x = gen() % 4 == 0 ? 0.0f : dist(gen);
    for (float& x : b) x = dist(gen) * z;
    for (float& x : c) x = dist(gen) * z;
    Block expected = a;
    auto correct = [](float& x, float delta, float s) {
      if (x != 0) x = static_cast<float>(double(x) + double(delta) * kab::safeDiv(x, s));
    };
    for (int count = 0; count < 5; ++count) {
      for (int i = 0; i < z; ++i) {
        float s = 0;
        for (int j = 0; j < z; ++j) s = s + expected[i * z + j];
        const float delta = b[i] - s;
        for (int j = 0; j < z; ++j) correct(expected[i * z + j], delta, s);
      }
      for (int j = 0; j < z; ++j) {
        float s = 0;
        for (int i = 0; i < z; ++i) s = s + expected[i * z + j];
        const float delta = c[j] - s;
        for (int i = 0; i < z; ++i) correct(expected[i * z + j], delta, s);
      }
    }
    EXPECT_EQ(redistr(a, b, c, 5), expected);
  }
}
