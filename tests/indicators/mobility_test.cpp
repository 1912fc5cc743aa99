#include <gtest/gtest.h>

#include <random>

#include "indicators/indicators.h"

using kab::Block;
using kab::Blocks;

namespace {

// Flows of three zones: rows (10, 2, 3 / 4, 20, 6 / 0, 0, 0).
const Block kFlows = {10, 2, 3, 4, 20, 6, 0, 0, 0};
const Block kB = {100, 50, 0};

// The share rounded to float, then multiplied by 100 in double.
float pct(float part, float total) {
  return static_cast<float>(double(part / total) * 100.0);
}

}  // namespace

TEST(Mobility, IndicesAndSelfContainment) {
  struct Case {
    const char* name;
    void (*routine)(Blocks&, int);
    int inputs;
    Block expected;
  };
  const Case cases[] = {
      {"Generazione", kab::Generazione, 2, {5, 20, 0}},
      {"Attrazione", kab::Attrazione, 2, {4, 4, 1.0e10f}},
      {"AutoContOff", kab::AutoContOff, 1, {pct(10, 15), pct(20, 30), 0}},
      {"AutoContDom", kab::AutoContDom, 1, {pct(10, 14), pct(20, 22), 0}},
  };
  for (const Case& c : cases) {
    Blocks m{kFlows, c.inputs == 2 ? kB : Block(3), Block(3)};
    c.routine(m, 3);
    EXPECT_EQ(m[c.inputs], c.expected) << c.name;
  }
}

TEST(Mobility, IndicesReadTheFirstMatrixOfSeveralArticulations) {
  // Two zones, two articulations: the first four values in storage order form
  // the matrix (1, 2 / 30, 40); the rest is not read.
  Blocks m{Block{1, 2, 30, 40, 99, 99, 99, 99}, Block{4, 0}, Block(2)};
  kab::Generazione(m, 2);
  EXPECT_EQ(m[2], (Block{50, 1.0e10f}));
}

TEST(Mobility, Composition) {
  Blocks gen{kFlows, Block(9)};
  kab::CompMobGen(gen, 3, 1);
  EXPECT_EQ(gen[1], (Block{2, 0.4f, 0.6f, 0.4f, 2, 0.6f, 0, 0, 0}));

  Blocks attr{kFlows, Block(9)};
  kab::CompMobAttr(attr, 3, 1);
  EXPECT_EQ(attr[1], (Block{2.5f, 1, 1.0f / 3, 1, 10, 6.0f / 9, 0, 0, 0}));

  Blocks internal{kFlows, Block(3)};
  kab::CompMobInt(internal, 3, 1);
  EXPECT_EQ(internal[1], (Block{1, 1, 0}));

  // Two zones, two articulations; origin 0: (1 5 | 3 7), origin 1: (2 4 | 6 12).
  Blocks two{Block{1, 5, 3, 7, 2, 4, 6, 12}, Block(4)};
  kab::CompMobInt(two, 2, 2);
  EXPECT_EQ(two[1], (Block{0.25f, 0.75f, 0.25f, 0.75f}));
  // External totals: generated S = (5 + 7, 2 + 6), attracted S = (2 + 6, 5 + 7).
  Blocks twoGen{two[0], Block(8)};
  kab::CompMobGen(twoGen, 2, 2);
  EXPECT_EQ(twoGen[1], (Block{1.0f / 12, 5.0f / 12, 3.0f / 12, 7.0f / 12, 0.25f, 0.5f, 0.75f, 1.5f}));
  Blocks twoAttr{two[0], Block(8)};
  kab::CompMobAttr(twoAttr, 2, 2);
  EXPECT_EQ(twoAttr[1], (Block{0.125f, 5.0f / 12, 0.375f, 7.0f / 12, 0.25f, 4.0f / 12, 0.75f, 1}));
}

TEST(Mobility, CompositionTotalsMatchThePerCellSums) {
  // The totals are summed once per zone; they must equal the total summed
  // afresh for every cell, bit for bit.
  const int z = 17, n = 3;
  std::mt19937 gen(3);
  std::uniform_real_distribution<float> dist(0.0f, 1000.0f);
  Block a(z * z * n);
  for (float& x : a) x = dist(gen);
  // Nothing reaches zone 2 from the others: its own flows over a total of 0.
  for (int k = 0; k < z; ++k)
    for (int u = 0; u < n; ++u)
      if (k != 2) a[(k * n + u) * z + 2] = 0;
  Block expectGen(a.size()), expectAttr(a.size());
  for (int i = 0; i < z; ++i)
    for (int j = 0; j < z; ++j)
      for (int v = 0; v < n; ++v) {
        float sGen = 0, sAttr = 0;
        for (int u = 0; u < n; ++u)
          for (int k = 0; k < z; ++k) {
            if (k != i) sGen = sGen + a[(i * n + u) * z + k];
            if (k != j) sAttr = sAttr + a[(k * n + u) * z + j];
          }
        const int c = (i * n + v) * z + j;
        expectGen[c] = kab::safeDiv(a[c], sGen);
        expectAttr[c] = kab::safeDiv(a[c], sAttr);
      }
  Blocks m{a, Block(a.size())};
  kab::CompMobGen(m, z, n);
  EXPECT_EQ(m[1], expectGen);
  kab::CompMobAttr(m, z, n);
  EXPECT_EQ(m[1], expectAttr);
}
