/*
 * Checks the element-wise operators, the products by a constant or a vector, and the choice of one
 * articulation. Each routine reads the leading blocks and writes into the last, which the test has
 * already sized. Results are compared exactly, so expected values must be rounded as the routine
 * rounds them.
 */
#include <gtest/gtest.h>

#include "indicators/indicators.h"

using kab::Block;
using kab::Blocks;

TEST(ArithmeticOperators, ElementWiseOnTwoPuntuali) {
  // Two zones, two articulations.
  const Block a = {5, 3, 0, -3};
  const Block b = {7, 0, 0, 0};
  struct Case {
    const char* name;
    void (*routine)(Blocks&, int, int);
    Block expected;
  };
  // With a zero divisor, Rapporto gives 0 for 0/0 and 1.0e8 otherwise, positive even for -3/0.
  const Case cases[] = {
      {"Somma", kab::Somma, {12, 3, 0, -3}},
      {"Differenza is A minus B", kab::Differenza, {-2, 3, 0, -3}},
      {"Prodotto", kab::Prodotto, {35, 0, 0, 0}},
      {"Rapporto guards zero divisors", kab::Rapporto, {5.0f / 7.0f, 1.0e8f, 0, 1.0e8f}},
  };
  for (const Case& c : cases) {
    Blocks m{a, b, Block(4)};
    c.routine(m, 2, 2);
    EXPECT_EQ(m[2], c.expected) << c.name;
  }
}

TEST(ArithmeticOperators, ProductsByConstantKeepTheDoubleConstant) {
  // 5 * (1/3) rounded once differs from 5 times the constant rounded to float.
  const double third = 1.0 / 3.0;
  const float expected = static_cast<float>(5 * third);
  // Guards the test itself: if both roundings agreed, it could not tell a double constant from a
  // float one.
  ASSERT_NE(expected, 5.0f * static_cast<float>(third));
  Blocks vec{Block{5, 3, -6, 9}, Block(4)};
  kab::ProdVettCost(vec, 2, 2, third);
  EXPECT_EQ(vec[1], (Block{expected, 1, -2, 3}));

  Blocks unit{Block{1.5f, -2, 7, 0}, Block(4)};
  kab::ProdVettCost(unit, 4, 1, 1.0);
  EXPECT_EQ(unit[1], unit[0]);
  // Writes over the copy left by the factor 1, so stale cells would show.
  kab::ProdVettCost(unit, 4, 1, 0.0);
  EXPECT_EQ(unit[1], (Block{0, 0, 0, 0}));

  // Relazionale, 2 zones x 2 articulations: every cell scaled.
  Blocks mat{Block{3, 6, 9, 12, 15, 18, 21, 5}, Block(8)};
  kab::ProdMatrCost(mat, 2, 2, third);
  EXPECT_EQ(mat[1], (Block{1, 2, 3, 4, 5, 6, 7, expected}));
}

// ProdMatrVett1 multiplies by the origin's entry, ProdMatrVett2 by the destination's. With the
// vector (2, 3), the 20 at origin 0, destination 1 becomes 40 and 60 respectively.
TEST(ArithmeticOperators, MatrixByVectorScalesRowsOrColumns) {
  const Block ones = {1, 1, 1, 1};
  Blocks rows{ones, Block{2, 3}, Block(4)};
  kab::ProdMatrVett1(rows, 2, 1);
  EXPECT_EQ(rows[2], (Block{2, 2, 3, 3}));
  Blocks cols{ones, Block{2, 3}, Block(4)};
  kab::ProdMatrVett2(cols, 2, 1);
  EXPECT_EQ(cols[2], (Block{2, 3, 2, 3}));

  // Two articulations: the vector is indexed by zone in both groups.
  const Block a = {1, 2, 10, 20, 3, 4, 30, 40};  // origin 0: (1 2 | 10 20), origin 1: (3 4 | 30 40)
  Blocks rows2{a, Block{2, 3}, Block(8)};
  kab::ProdMatrVett1(rows2, 2, 2);
  EXPECT_EQ(rows2[2], (Block{2, 4, 20, 40, 9, 12, 90, 120}));
  Blocks cols2{a, Block{2, 3}, Block(8)};
  kab::ProdMatrVett2(cols2, 2, 2);
  EXPECT_EQ(cols2[2], (Block{2, 6, 20, 60, 6, 12, 60, 120}));
}

TEST(ArithmeticOperators, SelArtCopiesOneArticulation) {
  // Command 359 selects the second articulation (whichArt 1).
  Blocks m{Block{10, 20, 30, 11, 21, 31}, Block(2)};
  // Articulations lie side by side within each zone, so zone i is read at i * 3 + 1, giving 20 and
  // 21.
  kab::SelArt(m, 2, 3, 359 - 358);
  EXPECT_EQ(m[1], (Block{20, 21}));
  kab::SelArt(m, 2, 3, 2);
  EXPECT_EQ(m[1], (Block{30, 31}));
}
