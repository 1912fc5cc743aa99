/*
 * Checks the row, column and matrix summaries on small inputs worked by hand, then on random data
 * against a plain recomputation. A routine takes its input from m[0] and leaves its result in
 * m[1], which the caller must size beforehand. Routines with two dimensions go through run, while
 * those with the diagonal and null switches are called directly. Results are compared for exact
 * equality, so a change in rounding or summing order can fail a test.
 */
#include <gtest/gtest.h>

#include <random>

#include "indicators/indicators.h"

using kab::Block;
using kab::Blocks;

namespace {

using Routine = void (*)(Blocks&, int, int);

// Runs a one-input routine on A (numRows x numColumns) into a zeroed result.
Block run(Routine routine, const Block& a, int numRows, int numColumns, std::size_t resultSize) {
  Blocks m{a, Block(resultSize)};
  routine(m, numRows, numColumns);
  return m[1];
}

struct Case {
  const char* name;
  Routine routine;
  Block a;
  int numRows, numColumns;
  // Its length also sizes the result block: VarPercRow on 1 x 3 gives two values, one per step
  // between neighbouring columns, and MedioRow one per row.
  Block expected;
};

}  // namespace

TEST(Percentages, SharesVariationAndRowSummaries) {
  // A zero total gives 0 for zero cells and 1.0e10 for the others whatever their sign, so the
  // column (1, -1) becomes 1.0e10 twice. ModaleRow's row maximum never falls below -1.0e37.
  const Case cases[] = {
      {"PercCol", kab::PercCol, {2, 0, 6}, 3, 1, {25, 0, 75}},
      {"PercCol per column", kab::PercCol, {1, 0, 3, 5}, 2, 2, {25, 0, 75, 100}},
      {"PercCol zero total", kab::PercCol, {1, 0, -1, 0}, 2, 2, {1.0e10f, 0, 1.0e10f, 0}},
      {"PercRow zero total with parts", kab::PercRow, {1, -1}, 1, 2, {1.0e10f, 1.0e10f}},
      {"PercRow", kab::PercRow, {1, 3, 0, 0}, 2, 2, {25, 75, 0, 0}},
      {"VarPercRow", kab::VarPercRow, {100, 150, 150}, 1, 3, {0.5f, 0}},
      {"VarPercRow from zero", kab::VarPercRow, {0, 5}, 1, 2, {1.0e8f}},
      {"VarPercRow two rows", kab::VarPercRow, {1, 2, 4, 10, 5, 5}, 2, 3, {1, 1, -0.5f, 0}},
      {"MedioRow", kab::MedioRow, {1, 2, 4, 10, 5, 6}, 2, 3, {7.0f / 3.0f, 7}},
      {"Mediano odd", kab::Mediano, {3, 1, 2}, 1, 3, {2}},
      {"Mediano even", kab::Mediano, {4, 1, 3, 2}, 1, 4, {2.5f}},
      {"Mediano one column", kab::Mediano, {7, -1, 3}, 3, 1, {7, -1, 3}},
      {"ModaleRow", kab::ModaleRow, {3, 7, 5, -2, -9, -5}, 2, 3, {7, -2}},
      {"ModaleRow floor", kab::ModaleRow, {-2.0e37f, -3.0e37f}, 1, 2, {-1.0e37f}},
      {"NormMinMax", kab::NormMinMax, {2, 4, 6}, 3, 1, {0, 0.5f, 1}},
      {"NormMinMax constant column", kab::NormMinMax, {5, 5}, 2, 1, {0, 0}},
      {"NormMinMax per column", kab::NormMinMax, {2, 5, 6, 5}, 2, 2, {0, 0, 1, 0}},
      {"NormZeroMax", kab::NormZeroMax, {2, 4}, 2, 1, {0.5f, 1}},
      {"NormZeroMax zeros", kab::NormZeroMax, {0, 0}, 2, 1, {0, 0}},
      {"NormZeroMax negative", kab::NormZeroMax, {-2, -4}, 2, 1, {1, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(c.routine, c.a, c.numRows, c.numColumns, c.expected.size()), c.expected) << c.name;
}

TEST(Percentages, MeansAreFormedInDouble) {
  // Mediano's even mean in double: the float sum of these two overflows.
  EXPECT_EQ(run(kab::Mediano, {3.0e38f, 3.0e38f}, 1, 2, 1), (Block{3.0e38f}));
  // NormMinMax divides the double differences: (1 - 0.1f) / (3 - 0.1f) rounded once.
  const float expected = static_cast<float>((1.0 - double(0.1f)) / (3.0 - double(0.1f)));
  EXPECT_EQ(run(kab::NormMinMax, {0.1f, 1, 3}, 3, 1, 3)[1], expected);
}

TEST(Percentages, MatrixTotalsAndMeansHonourTheSwitches) {
  // Zone 0's row is (0, 4, 2); zone 1's row is (3, 0, 6); zone 2's (0, 0, 0).
  const Block a = {0, 4, 2, 3, 0, 6, 0, 0, 0};
  using SwitchRoutine = void (*)(Blocks&, int, int, int, int);
  struct SwitchCase {
    const char* name;
    SwitchRoutine routine;
    int ignoreDiag, ignoreNull;
    Block expected;
  };
  // Zone 0's row (0, 4, 2) has the mean 6 / 3 = 2, or 6 / 2 = 3 once its zero is left out. The
  // diagonal here is all zeros, so skipping it changes the means through their count but not the
  // totals. A row with no cell left to count, like zone 2's without nulls, gives 0.
  const SwitchCase cases[] = {
      {"MedMatRow plain", kab::MedMatRow, 0, 0, {2, 3, 0}},
      {"MedMatRow without nulls", kab::MedMatRow, 0, 1, {3, 4.5f, 0}},
      {"MedMatRow without diagonal", kab::MedMatRow, 1, 0, {3, 4.5f, 0}},
      {"MedMatRow without both", kab::MedMatRow, 1, 1, {3, 4.5f, 0}},
      {"TotMatRow plain", kab::TotMatRow, 0, 0, {6, 9, 0}},
      {"TotMatRow without diagonal", kab::TotMatRow, 1, 1, {6, 9, 0}},
      {"TotMatCol plain", kab::TotMatCol, 0, 0, {3, 4, 8}},
      {"TotMatCol without diagonal", kab::TotMatCol, 1, 0, {3, 4, 8}},
      {"MedMatCol plain", kab::MedMatCol, 0, 0, {1, 4.0f / 3.0f, 8.0f / 3.0f}},
      {"MedMatCol without nulls", kab::MedMatCol, 0, 1, {3, 4, 4}},
      {"MedMatCol without diagonal", kab::MedMatCol, 1, 0, {1.5f, 2, 4}},
  };
  for (const SwitchCase& c : cases) {
    Blocks m{a, Block(3)};
    c.routine(m, 3, 1, c.ignoreDiag, c.ignoreNull);
    EXPECT_EQ(m[1], c.expected) << c.name;
  }

  // Two articulations: the diagonal of each articulation's group is the zone's own.
  // Origin 0: (1 2 | 10 20), origin 1: (3 4 | 30 40).
  Blocks m{Block{1, 2, 10, 20, 3, 4, 30, 40}, Block(4)};
  // Results are ordered by zone, then articulation: without the diagonal, zone 0 receives 3 and 30
  // from origin 1, and zone 1 receives 2 and 20 from origin 0.
  kab::TotMatCol(m, 2, 2, 1, 0);
  EXPECT_EQ(m[1], (Block{3, 30, 2, 20}));
  // The block still holds the column totals, so this passes only if the routine overwrites them
  // instead of adding to them.
  kab::TotMatRow(m, 2, 2, 0, 0);
  EXPECT_EQ(m[1], (Block{3, 30, 7, 70}));
}

TEST(Percentages, ColumnMeansMatchColumnByColumnSums) {
  // Column sums are taken side by side; they must equal the sums taken one
  // column at a time over k ascending, bit for bit.
  const int z = 37, n = 3;
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> dist(0.0f, 1000.0f);
  Block a(z * z * n);
  // About one cell in five is exactly 0, which gives the null switch something to skip.
  for (float& x : a) x = gen() % 5 == 0 ? 0.0f : dist(gen);
  for (int diag = 0; diag < 2; ++diag)
    for (int null = 0; null < 2; ++null) {
      Block expected(z * n);
      for (int v = 0; v < n; ++v)
        for (int j = 0; j < z; ++j) {
          // The sum stays in float because rounding depends on precision and order; a double sum
          // could differ in the last bit.
          float s = 0;
          int count = 0;
          for (int k = 0; k < z; ++k) {
            // Flows are stored by origin k, articulation v, then destination j: k = 1, v = 2, j =
            // 5 is cell (1 * 3 + 2) * 37 + 5 = 190.
            const float x = a[(k * n + v) * z + j];
            if ((diag && k == j) || (null && x == 0)) continue;
            s = s + x;
            ++count;
          }
          expected[j * n + v] = kab::safeDiv(s, static_cast<float>(count));
        }
      Blocks m{a, Block(z * n)};
      kab::MedMatCol(m, z, n, diag, null);
      EXPECT_EQ(m[1], expected) << "ignoreDiag " << diag << " ignoreNull " << null;
    }
}
