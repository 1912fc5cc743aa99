// Geometry on the integer grid of the outline file, shared by the reductions
// of single outlines and of neighbouring ones.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "formats/outline_simplification.h"

namespace kab::grid {

using P = GridPoint;

// Twice the signed area of the triangle a b c.
inline std::int64_t cross(const P& a, const P& b, const P& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline int sign(std::int64_t v) {
  return (v > 0) - (v < 0);
}

inline bool inBox(const P& p, const P& a, const P& b) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// p inside the closed triangle a b c (a flat triangle is its segment a c).
inline bool inTriangle(const P& p, const P& a, const P& b, const P& c) {
  const P lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
  const P hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
  if (!inBox(p, lo, hi)) return false;
  const int d1 = sign(cross(a, b, p)), d2 = sign(cross(b, c, p)), d3 = sign(cross(c, a, p));
  const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// Closed segments p q and r s share a point.
inline bool segmentsMeet(const P& p, const P& q, const P& r, const P& s) {
  const int o1 = sign(cross(p, q, r)), o2 = sign(cross(p, q, s));
  const int o3 = sign(cross(r, s, p)), o4 = sign(cross(r, s, q));
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && inBox(r, p, q)) || (o2 == 0 && inBox(s, p, q)) || (o3 == 0 && inBox(p, r, s)) ||
         (o4 == 0 && inBox(q, r, s));
}

inline std::vector<P> withoutRepeats(const std::vector<P>& ring) {
  std::vector<P> out;
  for (const P& p : ring)
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  while (out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

// The ring's points in buckets of a square grid, to find the points that
// lie in a triangle without looking at all of them.
class PointGrid {
 public:
  explicit PointGrid(const std::vector<P>& points) : points_(points) {
    lo_ = hi_ = points.front();
    for (const P& p : points) {
      lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)};
      hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
    }
    side_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(double(points.size()))));
    cellW_ = (hi_.x - lo_.x) / side_ + 1;
    cellH_ = (hi_.y - lo_.y) / side_ + 1;
    cells_.resize(static_cast<std::size_t>(side_ * side_));
    for (std::size_t k = 0; k < points.size(); ++k) cells_[cell(points[k])].push_back(k);
  }

  // Whether a point other than a, b, c (by position in the ring) and still
  // on the ring lies in the triangle of a, b, c.
  template <typename Alive>
  bool anyInTriangle(std::size_t a, std::size_t b, std::size_t c, const Alive& alive) const {
    const P &pa = points_[a], &pb = points_[b], &pc = points_[c];
    const std::int64_t x0 = column(std::min({pa.x, pb.x, pc.x})), x1 = column(std::max({pa.x, pb.x, pc.x}));
    const std::int64_t y0 = row(std::min({pa.y, pb.y, pc.y})), y1 = row(std::max({pa.y, pb.y, pc.y}));
    for (std::int64_t gy = y0; gy <= y1; ++gy)
      for (std::int64_t gx = x0; gx <= x1; ++gx)
        for (std::size_t k : cells_[static_cast<std::size_t>(gy * side_ + gx)])
          if (k != a && k != b && k != c && alive(k) && inTriangle(points_[k], pa, pb, pc)) return true;
    return false;
  }

 private:
  std::int64_t column(std::int64_t x) const { return (x - lo_.x) / cellW_; }
  std::int64_t row(std::int64_t y) const { return (y - lo_.y) / cellH_; }
  std::size_t cell(const P& p) const { return static_cast<std::size_t>(row(p.y) * side_ + column(p.x)); }

  const std::vector<P>& points_;
  P lo_, hi_;
  std::int64_t side_ = 1, cellW_ = 1, cellH_ = 1;
  std::vector<std::vector<std::size_t>> cells_;
};

}  // namespace kab::grid
