#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "indicators/indicators.h"
#include "tests/support/float_assert.h"

namespace {

using kab::Block;
using kab::Blocks;
using Routine = void (*)(Blocks&, int, int);

Block run(Routine routine, const Block& a, const Block& b, int zones, int arts, int resultSize) {
  Blocks m{a, b, Block(resultSize, 0.0f)};
  routine(m, zones, arts);
  return m[2];
}

TEST(Accessibility, ExamplesOnThreeZones) {
  const Block ones(9, 1.0f), b{1, 2, 3};
  struct Case {
    const char* name;
    Routine routine;
    Block expected;
  };
  const Case cases[] = {
      {"AccSempl", kab::AccSempl, {6, 6, 6}},
      {"AccSemplNetta", kab::AccSemplNetta, {5, 4, 3}},
      {"InfSempl", kab::InfSempl, {3, 6, 9}},
      {"InfSemplNetta", kab::InfSemplNetta, {2, 4, 6}},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameFloats(c.expected, run(c.routine, ones, b, 3, 1, 3))) << c.name;
}

TEST(Accessibility, SingleZoneNetFormsGiveZero) {
  const Block a{2, 7}, b{3};  // one zone, two articulations
  EXPECT_TRUE(sameFloats({6, 21}, run(kab::AccSempl, a, b, 1, 2, 2)));
  EXPECT_TRUE(sameFloats({0, 0}, run(kab::AccSemplNetta, a, b, 1, 2, 2)));
  EXPECT_TRUE(sameFloats({0, 0}, run(kab::InfSemplNetta, a, b, 1, 2, 2)));
}

TEST(Accessibility, ArticulationsReadTheirOwnColumns) {
  // Two zones, two articulations: row i holds articulation 0 then 1.
  const Block a{1, 2, 10, 20,   // origin 0
                3, 4, 30, 40};  // origin 1
  const Block b{1, 100};
  EXPECT_TRUE(sameFloats({201, 2010, 403, 4030}, run(kab::AccSempl, a, b, 2, 2, 4)));
  EXPECT_TRUE(sameFloats({200, 2000, 3, 30}, run(kab::AccSemplNetta, a, b, 2, 2, 4)));
  EXPECT_TRUE(sameFloats({3, 30, 700, 7000}, run(kab::InfSempl, a, b, 2, 2, 4)));
}

TEST(Independence, Examples) {
  struct Case {
    const char* name;
    Block a, b;
    int zones;
    Block expected;
  };
  const Case cases[] = {
      {"worked example", {5, 1, 2, 4}, {1, 1}, 2, {0.625f, 1.6f}},
      // zone 1 has a zero diagonal: zone 0 divides by 1 in place of S3;
      // zone 1 itself gets 0 from its zero diagonal.
      {"other diagonals zero", {2, 3, 1, 0}, {1, 1}, 2, {6, 0}},
      // zone 0 has nothing outside its diagonal: S1 = 0.
      {"empty row", {9, 0, 0, 2, 5, 0, 1, 1, 3}, {1, 1, 1}, 3, {0, 10.0f / 12, 6.0f / 14}},
  };
  for (const Case& c : cases)
    for (Routine routine : {kab::Indipendenza, kab::IndipendenzaNetta})
      EXPECT_TRUE(sameFloats(c.expected, run(routine, c.a, c.b, c.zones, 1, c.zones))) << c.name;
}

// The column sums are gathered for all zones in one pass over the rows; they
// must round exactly like one column summed on its own.
TEST(Independence, MatchesColumnByColumnSums) {
  // 37 zones: more than the sums the routine runs side by side; columns
  // of B few (taken row by row) and many (taken origin by origin).
  for (const auto& [Z, N] : {std::pair{7, 3}, {37, 3}, {37, 5}, {19, 10}}) {
    SCOPED_TRACE(testing::Message() << Z << " zones, " << N << " columns");
    MixedValues value(5);
    Block a(Z * Z), b(Z * N);
    for (float& x : a) x = value();
    for (float& x : b) x = value();

    Block expected(Z * N);
    for (int i = 0; i < Z; ++i)
      for (int v = 0; v < N; ++v) {
        float s1 = 0, s2 = 0, s3 = 0;
        for (int j = 0; j < Z; ++j) {
          if (j == i) continue;
          s1 = float(s1 + double(a[i * Z + j]) * b[i * N + v]);
          s2 = float(s2 + double(a[j * Z + i]) * b[j * N + v]);
          s3 = float(s3 + double(a[j * Z + j]) * b[j * N + v]);
        }
        expected[i * N + v] = kab::safeDiv(kab::safeDiv(float(double(a[i * Z + i]) * b[i * N + v] * s1), s2), s3);
      }
    EXPECT_TRUE(sameFloats(expected, run(kab::Indipendenza, a, b, Z, N, Z * N)));
  }
}

}  // namespace
