#include <gtest/gtest.h>

#include <cmath>

#include "indicators/indicators.h"

using kab::Block;
using Lines = std::vector<std::string>;

TEST(ColumnMatrixStatistics, MedVarDevListsMeanVarianceDeviation) {
  // Two articulations: (1, 2, 3) and a constant column.
  const Block a = {1, 4, 2, 4, 3, 4};
  EXPECT_EQ(kab::MedVarDev(a, 3, 2, {"Residenti", "Addetti"}),
            (Lines{"<Residenti>", "   Media: 2.000000", "   Varianza: 0.666667", "   Deviazione Standard: 0.816497",
                   "<Addetti>", "   Media: 4.000000", "   Varianza: 0.000000", "   Deviazione Standard: 0.000000"}));
}

TEST(ColumnMatrixStatistics, MinMaxColNamesTheFirstRowFound) {
  const Lines names = {"Assisi", "Bastia", "Cascia", "Deruta"};
  // Column 0 (5, 9, 1, 9); column 1 never passes the tests.
  const Block a = {5, 1.0e38f, 9, 1.0e38f, 1, 1.0e38f, 9, 1.0e38f};
  EXPECT_EQ(kab::MinMaxCol(a, 4, 2, {"x", "y"}, names),
            (Lines{"<x>", "   Min: 1.000000  [Cascia]", "   Max: 9.000000  [Bastia]", "<y>",
                   "   Min: 99999996802856924650656260769173209088.000000  [Assisi]",
                   "   Max: 99999996802856924650656260769173209088.000000  [Assisi]"}));
  // No value below -1.0e37 can be the maximum: the start value stands.
  EXPECT_EQ(kab::MinMaxCol({-2.0e37f, -3.0e37f}, 2, 1, {"z"}, {"A", "B"})[2],
            "   Max: -9999999933815812510711506376257961984.000000  [A]");
}

TEST(ColumnMatrixStatistics, MinMaxMatNamesThePairOfZones) {
  const Lines names = {"Assisi", "Bastia"};
  EXPECT_EQ(kab::MinMaxMat({0, 4, 7, 0}, 2, 1, {""}, names),
            (Lines{"<>", "   Min: 0.000000  [Assisi,Assisi]", "   Max: 7.000000  [Bastia,Assisi]"}));
  // Three zones, two articulations: origin i, articulation c, destination j.
  // Articulation 0 holds its minimum -1 at (2, 1); articulation 1 its maximum 8 at (0, 2).
  const Block a = {1, 2, 3, 1, 1, 8, 4, 5, 6, 0, 0, 0, 7, -1, 2, 1, 1, 1};
  const Lines three = {"A", "B", "C"};
  EXPECT_EQ(kab::MinMaxMat(a, 3, 2, {"auto", "treno"}, three),
            (Lines{"<auto>", "   Min: -1.000000  [C,B]", "   Max: 7.000000  [C,A]", "<treno>",
                   "   Min: 0.000000  [B,A]", "   Max: 8.000000  [A,C]"}));
}

// Rows longer than a few values: the first of equal extremes is named, a
// NaN never is, and -0 stays -0 when it comes before +0.
TEST(ColumnMatrixStatistics, MinMaxMatNamesTheFirstOfEqualExtremes) {
  constexpr int Z = 20;
  Block a(Z * Z, 5.0f);
  Lines names;
  for (int k = 0; k < Z; ++k) names.push_back("Z" + std::to_string(k));
  a[0] = std::nanf("");
  a[3 * Z + 14] = 9, a[3 * Z + 7] = 9, a[6 * Z + 1] = 9;
  a[2 * Z + 6] = -0.0f, a[2 * Z + 9] = 0.0f, a[4 * Z + 2] = 0.0f;
  EXPECT_EQ(kab::MinMaxMat(a, Z, 1, {"x"}, names),
            (Lines{"<x>", "   Min: -0.000000  [Z2,Z6]", "   Max: 9.000000  [Z3,Z7]"}));
}

TEST(ColumnMatrixStatistics, AnOperandWithoutRowsStillLists) {
  // Filtering on a zone without comuni leaves an operand of 0 rows: the mean
  // and variance of no values are 0, and the extremes of no values are none,
  // said so rather than the search's start values.
  EXPECT_EQ(kab::MedVarDev({}, 0, 1, {"x"}),
            (Lines{"<x>", "   Media: 0.000000", "   Varianza: 0.000000", "   Deviazione Standard: 0.000000"}));
  const Lines none{"<x>", "   Nessun valore: l'operando non ha righe"};
  EXPECT_EQ(kab::MinMaxCol({}, 0, 1, {"x"}, {}), none);
  EXPECT_EQ(kab::MinMaxMat({}, 0, 1, {"x"}, {}), none);
}
