// Reduction of a comune's outline to the few points COMUNI.VEC holds, by
// areas (Visvalingam): the point whose triangle with its two neighbours is
// smallest goes first, so the shape is kept as long as points allow. A point
// is removed only when no other point of the ring lies in that triangle, so
// a ring that did not cross itself never comes to cross itself.
#pragma once

#include <cstdint>
#include <vector>

namespace kab {

struct GridPoint {
  std::int64_t x = 0, y = 0;
  bool operator==(const GridPoint&) const = default;
};

// The ring (first point not repeated at the end) reduced to at most
// `budget` points (at least 3), in the original order. Repeated points in
// a row are dropped first.
std::vector<GridPoint> simplifyRing(const std::vector<GridPoint>& ring, std::size_t budget);

// Whether two edges of the closed ring cross or touch, other than
// neighbouring edges at their shared point.
bool selfIntersects(const std::vector<GridPoint>& ring);

}  // namespace kab
