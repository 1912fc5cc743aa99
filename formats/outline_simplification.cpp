/*
 * Thins a ring of grid points down to a budget, taking out the point that forms the smallest
 * triangle with its two neighbours, and tests whether a ring touches itself. The points still in
 * place form a linked ring over their input positions. Each removal joins the two neighbours and
 * queues them again with their new areas, while a version number per point marks older queue
 * entries as stale.
 */
#include "formats/outline_simplification.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>

#include "formats/grid_geometry.h"

namespace kab {

namespace {

using namespace grid;

// Keeps a reference to the ring, which must outlive it and must not be empty. A run uses up the
// links and counters, so each object serves one run.
class Reducer {
 public:
  explicit Reducer(const std::vector<P>& ring)
      : points_(ring),
        grid_(ring),
        prev_(ring.size()),
        next_(ring.size()),
        alive_(ring.size(), true),
        version_(ring.size(), 0),
        left_(ring.size()) {
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
      // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n = 5,
      // point 0 gets 4.
      prev_[k] = (k + n - 1) % n;
      next_[k] = (k + 1) % n;
    }
  }

  std::vector<P> run(std::size_t budget) {
    for (std::size_t k = 0; k < points_.size(); ++k) push(k);
    bool removedSinceRetry = false;
    while (left_ > budget) {
      if (queue_.empty()) {
        // Every point left was blocked; points removed since may have freed some.
        if (!removedSinceRetry) break;
        // Reset before the retry, so a round that removes nothing ends the loop.
        removedSinceRetry = false;
        // A point may be listed twice; the second push makes the first entry stale.
        for (std::size_t k : blocked_)
          if (alive_[k]) push(k);
        blocked_.clear();
        continue;
      }
      const auto [area, k, version] = queue_.top();
      queue_.pop();
      if (!alive_[k] || version != version_[k]) continue;
      // The grid still holds removed points, hence the test for those alive.
      if (grid_.anyInTriangle(prev_[k], k, next_[k], [this](std::size_t i) { return alive_[i]; })) {
        blocked_.push_back(k);
        continue;
      }
      remove(k);
      removedSinceRetry = true;
    }
    // A ring that crossed itself already may leave no free point: the
    // budget still holds, taking the smallest triangles.
    while (left_ > budget) remove(smallest());
    return result();
  }

 private:
  using Entry = std::tuple<std::int64_t, std::size_t, unsigned>;

  std::int64_t area(std::size_t k) const {
    const std::int64_t a = cross(points_[prev_[k]], points_[k], points_[next_[k]]);
    return a < 0 ? -a : a;
  }
  // Twice the area orders triangles as well as the area and stays an integer: (0,0), (4,0), (4,3)
  // give 12. Equal areas go by lower position.
  void push(std::size_t k) { queue_.emplace(area(k), k, ++version_[k]); }

  void remove(std::size_t k) {
    alive_[k] = false;
    --left_;
    const std::size_t p = prev_[k], n = next_[k];
    next_[p] = n;
    prev_[n] = p;
    push(p);
    push(n);
  }

  std::size_t smallest() const {
    std::size_t best = points_.size();
    for (std::size_t k = 0; k < points_.size(); ++k)
      if (alive_[k] && (best == points_.size() || area(k) < area(best))) best = k;
    return best;
  }

  std::vector<P> result() const {
    std::vector<P> out;
    for (std::size_t k = 0; k < points_.size(); ++k)
      if (alive_[k]) out.push_back(points_[k]);
    return out;
  }

  const std::vector<P>& points_;
  PointGrid grid_;
  std::vector<std::size_t> prev_, next_;
  std::vector<bool> alive_;
  std::vector<unsigned> version_;
  std::size_t left_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue_;
  std::vector<std::size_t> blocked_;
};

}  // namespace

std::vector<GridPoint> simplifyRing(const std::vector<GridPoint>& ring, std::size_t budget) {
  const std::vector<P> points = withoutRepeats(ring);
  // With at least 3 points kept, the reducer is reached only by rings of 4 or more.
  budget = std::max<std::size_t>(budget, 3);
  if (points.size() <= budget) return points;
  return Reducer(points).run(budget);
}

// Compares every pair of edges, the last edge running back to point 0. The ring must come without
// repeated neighbours or a repeated closing point, since an edge of zero length counts as a
// meeting.
bool selfIntersects(const std::vector<GridPoint>& ring) {
  const std::size_t n = ring.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const P &a = ring[i], &b = ring[(i + 1) % n];
    for (std::size_t j = i + 1; j < n; ++j) {
      const P &c = ring[j], &d = ring[(j + 1) % n];
      const bool follows = j == i + 1, wraps = i == 0 && j == n - 1;
      if (follows || wraps) {
        // Neighbours share one point; they meet elsewhere only by folding back.
        const P& far = follows ? d : c;
        const P& shared = follows ? b : a;
        const P& other = follows ? a : b;
        // After the edge (0,0)-(4,0), going on to (2,0) folds back and counts; going on to (6,0)
        // is straight and does not.
        if (cross(other, shared, far) == 0 && (inBox(far, other, shared) || inBox(other, shared, far))) return true;
        continue;
      }
      if (segmentsMeet(a, b, c, d)) return true;
    }
  }
  return false;
}

}  // namespace kab
