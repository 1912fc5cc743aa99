#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "indicators/indicators.h"

using kab::Block;
using kab::Blocks;

namespace {

// Two zones, two articulations: rows (30, 10 / 10, 50).
const Block kTwoZones = {30, 10, 10, 50};

Block run(void (*routine)(Blocks&, int, int), const Block& a, int numZon, int numArt, std::size_t size) {
  Blocks m{a, Block(size)};
  routine(m, numZon, numArt);
  return m[1];
}

}  // namespace

TEST(HomogeneitySpecialisation, SpecialisationOfTwoZones) {
  // Shares s = (30/40, 10/40 / 10/60, 50/60); regional shares C/G = (0.4, 0.6).
  const float s00 = 30.0f / 40, s01 = 10.0f / 40, s10 = 10.0f / 60, s11 = 50.0f / 60;
  const Block zonal = {s00 / (40.0f / 100), s01 / (60.0f / 100), s10 / (40.0f / 100), s11 / (60.0f / 100)};
  EXPECT_EQ(run(kab::SpecZon, kTwoZones, 2, 2, 4), zonal);
  EXPECT_NEAR(zonal[0], 1.875, 1e-6);
  EXPECT_NEAR(zonal[3], 1.3889, 1e-4);

  const float m0 = (s00 + s10) / 2, m1 = (s01 + s11) / 2;  // 0.4583, 0.5417
  const Block relative = {s00 / m0, s01 / m1, s10 / m0, s11 / m1};
  EXPECT_EQ(run(kab::SpecRel, kTwoZones, 2, 2, 4), relative);
  EXPECT_NEAR(relative[0], 1.6364, 1e-4);
  EXPECT_NEAR(relative[3], 1.5385, 1e-4);
  EXPECT_EQ(run(kab::SpecAss, kTwoZones, 2, 2, 2), (Block{relative[0], relative[3]}));

  // Threshold M(0) + 0.5 * 10 = 5.4583 is out of reach of any share.
  EXPECT_EQ(run(kab::PluriSpec, kTwoZones, 2, 2, 4), (Block{0, 0, 0, 0}));
  // Scaled down, sigma = 0.04 and the threshold 0.52: the dominant parts pass.
  EXPECT_EQ(run(kab::PluriSpec, {0.09f, 0.01f, 0.01f, 0.09f}, 2, 2, 4), (Block{1, 0, 0, 1}));
}

TEST(HomogeneitySpecialisation, ZeroRowTotals) {
  // Zone 1 has a zero total: shares 0 for zero cells, 1.0e8 for non-zero ones.
  const Block a = {2, 2, 1, -1};
  const Block zonal = run(kab::SpecZon, a, 2, 2, 4);
  EXPECT_EQ(zonal[0], 0.5f / (3.0f / 4));
  EXPECT_EQ(zonal[2], 1.0e8f / (3.0f / 4));
  // SpecAss starts below every value it can meet.
  EXPECT_EQ(run(kab::SpecAss, {0, 0, 0, 0}, 2, 2, 2), (Block{0, 0}));
}

TEST(HomogeneitySpecialisation, OmSempComparesMacrozoneAndRegionalVariance) {
  // Articulation 0: (1, 3 | 10, 10) and an unassigned comune valued 6, so the
  // regional mean is 6 and the variance 66 / 5; articulation 1 is constant.
  // Macrozone 2 has no comuni.
  const Block a = {1, 7, 3, 7, 10, 7, 10, 7, 6, 7};
  Blocks m{a, Block(6)};
  kab::OmSemp(m, 3, {0, 0, 1, 1, -1}, 2);
  EXPECT_EQ(m[1], (Block{1.0f / 13.2f, 0, 0, 0, 0, 0}));

  Blocks plain{Block{1, 3, 10, 10}, Block(2)};
  kab::OmSemp(plain, 2, {0, 0, 1, 1}, 1);
  EXPECT_EQ(plain[1], (Block{1.0f / 16.5f, 0}));
  EXPECT_NEAR(plain[1][0], 0.0606, 1e-4);
}

TEST(HomogeneitySpecialisation, HoistedTotalsMatchThePerCellSums) {
  // Every total is summed once per call; it must equal the total summed afresh
  // for every cell in the stated order, bit for bit.
  // Small values and more articulations than zones, so that PluriSpec's
  // threshold (mean share plus half a deviation) splits the cells.
  const int z = 9, n = 12;
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> dist(0.0f, 0.01f);
  Block a(z * n);
  for (float& x : a) x = dist(gen);
  auto rowTotal = [&](int i) {
    float t = 0;
    for (int v = 0; v < n; ++v) t = t + a[i * n + v];
    return t;
  };
  auto colTotal = [&](int v) {
    float c = 0;
    for (int k = 0; k < z; ++k) c = c + a[k * n + v];
    return c;
  };
  auto share = [&](int i, int v) { return kab::safeDiv(a[i * n + v], rowTotal(i)); };
  auto meanShare = [&](int v) {
    float s = 0;
    for (int k = 0; k < z; ++k) s = s + share(k, v);
    return static_cast<float>(double(s) / z);
  };
  Block zonal(a.size()), relative(a.size()), pluri(a.size());
  for (int i = 0; i < z; ++i)
    for (int v = 0; v < n; ++v) {
      float g = 0;
      for (float x : a) g = g + x;
      zonal[i * n + v] = kab::safeDiv(share(i, v), kab::safeDiv(colTotal(v), g));
      relative[i * n + v] = kab::safeDiv(share(i, v), meanShare(v));
      const float mu = static_cast<float>(double(colTotal(v)) / z);
      float sq = 0;
      for (int h = 0; h < z; ++h)
        sq = static_cast<float>(sq + (double(a[h * n + v]) - mu) * (double(a[h * n + v]) - mu));
      const float sigma = static_cast<float>(std::sqrt(double(sq) / z));
      pluri[i * n + v] = kab::safeDiv(a[i * n + v], colTotal(v)) > meanShare(v) + 0.5 * sigma ? 1 : 0;
    }
  ASSERT_NE(std::count(pluri.begin(), pluri.end(), 1.0f), 0);
  ASSERT_NE(std::count(pluri.begin(), pluri.end(), 0.0f), 0);
  EXPECT_EQ(run(kab::SpecZon, a, z, n, a.size()), zonal);
  EXPECT_EQ(run(kab::SpecRel, a, z, n, a.size()), relative);
  EXPECT_EQ(run(kab::PluriSpec, a, z, n, a.size()), pluri);
}
