// Neighbouring outlines reduced together keep fitting together: no gap and
// no overlap along their borders, every outline within its points.
#include "formats/coverage_simplification.h"

#include <gtest/gtest.h>
#include <ogr_geometry.h>

#include <map>
#include <memory>

namespace {

using kab::GridPoint;
using Ring = std::vector<GridPoint>;

constexpr int kCell = 3000;  // a 3 x 3 patchwork of cells of this side
constexpr int kSteps = 30;   // points of a border between two corners

// A jagged border from corner a to corner b, the same for both cells that
// share it: its points follow one of the axes and wander off the other.
Ring border(GridPoint a, GridPoint b) {
  const bool flip = std::tie(b.x, b.y) < std::tie(a.x, a.y);
  if (flip) std::swap(a, b);
  Ring out;
  for (int t = 0; t < kSteps; ++t) {
    const std::int64_t x = a.x + (b.x - a.x) * t / kSteps, y = a.y + (b.y - a.y) * t / kSteps;
    const std::int64_t wander = t == 0 ? 0 : (t * 7919 + x * 31 + y * 17) % 81 - 40;
    out.push_back(a.x == b.x ? GridPoint{x + wander, y} : GridPoint{x, y + wander});
  }
  if (flip) {
    out.push_back(b);
    std::reverse(out.begin(), out.end());
    out.pop_back();
  }
  return out;
}

Ring cell(int i, int j) {
  const GridPoint corners[] = {{i * kCell, j * kCell},
                               {(i + 1) * kCell, j * kCell},
                               {(i + 1) * kCell, (j + 1) * kCell},
                               {i * kCell, (j + 1) * kCell}};
  Ring ring;
  for (int k = 0; k < 4; ++k) {
    const Ring side = border(corners[k], corners[(k + 1) % 4]);
    ring.insert(ring.end(), side.begin(), side.end());
  }
  return ring;
}

std::unique_ptr<OGRPolygon> polygon(const Ring& ring) {
  auto linear = std::make_unique<OGRLinearRing>();
  for (const GridPoint& p : ring) linear->addPoint(double(p.x), double(p.y));
  linear->closeRings();
  auto out = std::make_unique<OGRPolygon>();
  out->addRingDirectly(linear.release());
  return out;
}

double areaOf(const OGRGeometry& g) {
  return wkbFlatten(g.getGeometryType()) == wkbPolygon ? g.toPolygon()->get_Area() : g.toMultiPolygon()->get_Area();
}

}  // namespace

TEST(CoverageSimplification, NeighboursKeepTheirCommonBordersAndTheirPoints) {
  std::vector<Ring> rings;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) rings.push_back(cell(i, j));
  ASSERT_EQ(rings[0].size(), 4u * kSteps);
  for (const Ring& ring : rings) ASSERT_FALSE(kab::selfIntersects(ring));
  const std::vector<Ring> reduced = kab::simplifyCoverage(rings, 40);
  ASSERT_EQ(reduced.size(), rings.size());

  double sum = 0;
  std::unique_ptr<OGRGeometry> all;
  for (const Ring& ring : reduced) {
    EXPECT_LE(ring.size(), 40u);
    EXPECT_GE(ring.size(), 3u);
    EXPECT_FALSE(kab::selfIntersects(ring));
    const auto piece = polygon(ring);
    EXPECT_TRUE(piece->IsValid());
    sum += piece->get_Area();
    all.reset(all ? all->Union(piece.get()) : piece->clone());
  }
  // No overlap: the pieces' areas add up to their union's; no gap: the
  // union is one polygon without holes.
  ASSERT_EQ(wkbFlatten(all->getGeometryType()), wkbPolygon);
  EXPECT_EQ(all->toPolygon()->getNumInteriorRings(), 0);
  EXPECT_NEAR(areaOf(*all), sum, 1e-6 * sum);
  // The corners where cells meet stay where they were.
  for (const Ring& ring : reduced)
    EXPECT_TRUE(
        std::any_of(ring.begin(), ring.end(), [](const GridPoint& p) { return p.x % kCell == 0 && p.y % kCell == 0; }));
}

// Outlines under the budget, and an island alone, keep every point; an
// outline whose meeting points alone pass the budget is reduced on its own.
TEST(CoverageSimplification, SmallRingsStayAndCrowdedOnesStillFit) {
  const Ring square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Ring neighbour{{10, 0}, {20, 0}, {20, 10}, {10, 10}};
  EXPECT_EQ(kab::simplifyCoverage({square, neighbour}, 40), (std::vector<Ring>{square, neighbour}));
  // A comb of 60 cells along a bar: the bar meets 61 corners.
  Ring bar;
  std::vector<Ring> rings;
  for (int t = 0; t <= 60; ++t) bar.push_back({100 * t, 0});
  bar.push_back({6000, -100});
  bar.push_back({0, -100});
  rings.push_back(bar);
  for (int t = 0; t < 60; ++t)
    rings.push_back({{100 * t, 0}, {100 * t, 100}, {100 * t + 100, 100}, {100 * t + 100, 0}});
  const std::vector<Ring> reduced = kab::simplifyCoverage(rings, 40);
  EXPECT_LE(reduced[0].size(), 40u);
  for (std::size_t r = 1; r < rings.size(); ++r) EXPECT_EQ(reduced[r], rings[r]);
}
