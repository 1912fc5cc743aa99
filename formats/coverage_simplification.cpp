#include "formats/coverage_simplification.h"

#include <algorithm>
#include <queue>
#include <tuple>

#include "formats/grid_geometry.h"

namespace kab {

namespace {

using namespace grid;

struct EdgeKey {
  P a, b;
  bool operator==(const EdgeKey&) const = default;
};

EdgeKey edgeKey(P p, P q) {
  if (std::tie(q.x, q.y) < std::tie(p.x, p.y)) std::swap(p, q);
  return {p, q};
}

bool before(const P& a, const P& b) {
  return std::tie(a.x, a.y) < std::tie(b.x, b.y);
}

// Equal keys (edges or points) of every ring gathered by sorting: each gets
// a group, and each group the rings that hold it, each once.
template <typename Key>
class Groups {
 public:
  struct Held {
    Key key;
    int ring;
    std::size_t at;  // where the ring holds it, among all rings' entries
  };

  explicit Groups(std::vector<Held> held) : groupAt_(held.size()) {
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
      return less(a.key, b.key) || (!less(b.key, a.key) && a.ring < b.ring);
    });
    for (std::size_t k = 0; k < held.size(); ++k) {
      const bool sameKey = k > 0 && !less(held[k - 1].key, held[k].key);
      if (!sameKey) starts_.push_back(rings_.size());
      if (!sameKey || held[k - 1].ring != held[k].ring) rings_.push_back(held[k].ring);
      groupAt_[held[k].at] = starts_.size() - 1;
    }
    starts_.push_back(rings_.size());
  }

  std::size_t group(std::size_t at) const { return groupAt_[at]; }
  std::size_t size() const { return starts_.size() - 1; }
  std::size_t ringCount(std::size_t g) const { return starts_[g + 1] - starts_[g]; }
  bool sameRings(std::size_t g, std::size_t h) const {
    return std::equal(rings_.begin() + starts_[g], rings_.begin() + starts_[g + 1], rings_.begin() + starts_[h],
                      rings_.begin() + starts_[h + 1]);
  }

 private:
  static bool less(const P& a, const P& b) { return before(a, b); }
  static bool less(const EdgeKey& a, const EdgeKey& b) { return before(a.a, b.a) || (a.a == b.a && before(a.b, b.b)); }

  std::vector<std::size_t> groupAt_, starts_;
  std::vector<int> rings_;
};

// A run of a ring between two meeting points, shared by every ring that
// holds it: points first..last of the pool, its ends never removed.
struct Arc {
  std::size_t first = 0, last = 0;
  std::vector<int> rings;  // a ring that runs along it twice is here twice
};

struct Use {
  int arc;
  bool reversed;
};

class Coverage {
 public:
  Coverage(const std::vector<std::vector<P>>& rings, std::size_t budget)
      : rings_(rings), budget_(budget), offset_(offsets(rings_)), edges_(edgesOf(rings_)), points_(pointsOf(rings_)) {
    arcOfEdge_.assign(edges_.size(), -1);
    uses_.resize(rings_.size());
    for (std::size_t r = 0; r < rings_.size(); ++r)
      if (rings_[r].size() >= 3) splitIntoArcs(static_cast<int>(r));
    prev_.resize(pool_.size());
    next_.resize(pool_.size());
    alive_.assign(pool_.size(), true);
    version_.assign(pool_.size(), 0);
    for (const Arc& arc : arcs_)
      for (std::size_t k = arc.first; k <= arc.last; ++k) prev_[k] = k - 1, next_[k] = k + 1;
    count_.assign(rings_.size(), 0);
    for (std::size_t r = 0; r < rings_.size(); ++r)
      for (const Use& use : uses_[r]) count_[r] += arcs_[use.arc].last - arcs_[use.arc].first;
  }

  std::vector<std::vector<P>> run() {
    if (!pool_.empty()) reduce();
    std::vector<std::vector<P>> out;
    for (std::size_t r = 0; r < rings_.size(); ++r) {
      // A ring that lost no point is given back as it came, from its first point.
      const bool whole = rings_[r].size() < 3 || count_[r] == rings_[r].size();
      std::vector<P> ring = whole ? rings_[r] : assemble(static_cast<int>(r));
      if (ring.size() > budget_ || (ring.size() < 3 && rings_[r].size() >= 3)) ring = simplifyRing(rings_[r], budget_);
      out.push_back(std::move(ring));
    }
    return out;
  }

 private:
  using Entry = std::tuple<std::int64_t, std::size_t, unsigned>;

  const P& at(int r, std::size_t k) const { return rings_[r][k % rings_[r].size()]; }

  static std::vector<std::size_t> offsets(const std::vector<std::vector<P>>& rings) {
    std::vector<std::size_t> out{0};
    for (const auto& ring : rings) out.push_back(out.back() + ring.size());
    return out;
  }
  static Groups<EdgeKey> edgesOf(const std::vector<std::vector<P>>& rings) {
    std::vector<Groups<EdgeKey>::Held> held;
    for (std::size_t r = 0; r < rings.size(); ++r)
      for (std::size_t k = 0, n = rings[r].size(); k < n; ++k)
        held.push_back({edgeKey(rings[r][k], rings[r][(k + 1) % n]), static_cast<int>(r), held.size()});
    return Groups<EdgeKey>(std::move(held));
  }
  static Groups<P> pointsOf(const std::vector<std::vector<P>>& rings) {
    std::vector<Groups<P>::Held> held;
    for (std::size_t r = 0; r < rings.size(); ++r)
      for (const P& p : rings[r]) held.push_back({p, static_cast<int>(r), held.size()});
    return Groups<P>(std::move(held));
  }

  // The group of ring r's edge from point k to point k + 1.
  std::size_t edge(int r, std::size_t k) const { return edges_.group(offset_[r] + k % rings_[r].size()); }

  // A meeting point: the rings along the border change there, or more rings
  // touch it than run along the border.
  bool isMeetingPoint(int r, std::size_t k) const {
    const std::size_t before = edge(r, k + rings_[r].size() - 1), after = edge(r, k);
    return !edges_.sameRings(before, after) ||
           points_.ringCount(points_.group(offset_[r] + k)) > edges_.ringCount(after);
  }

  void splitIntoArcs(int r) {
    const std::size_t n = rings_[r].size();
    std::vector<std::size_t> meets;
    for (std::size_t k = 0; k < n; ++k)
      if (isMeetingPoint(r, k)) meets.push_back(k);
    // A ring that meets no other (an island), or only once, is cut in two
    // runs of its own, so that no run closes on itself.
    if (meets.empty()) meets.push_back(0);
    if (meets.size() == 1) meets.push_back((meets[0] + n / 2) % n), std::sort(meets.begin(), meets.end());
    for (std::size_t i = 0; i < meets.size(); ++i) {
      const std::size_t from = meets[i], to = i + 1 < meets.size() ? meets[i + 1] : meets[0] + n;
      std::vector<P> run;
      std::vector<std::size_t> runEdges;
      for (std::size_t k = from; k <= to; ++k) {
        run.push_back(at(r, k));
        if (k < to) runEdges.push_back(edge(r, k));
      }
      uses_[r].push_back(arcFor(run, runEdges, r));
    }
  }

  // The arc of the run: the one a ring before made of the same border, or a new one.
  Use arcFor(const std::vector<P>& run, const std::vector<std::size_t>& runEdges, int r) {
    const int known = arcOfEdge_[runEdges[0]];
    if (known >= 0) {
      Arc& arc = arcs_[known];
      const std::size_t length = arc.last - arc.first + 1;
      const bool forward =
          pool_[arc.first] == run.front() && pool_[arc.last] == run.back() && pool_[arc.first + 1] == run[1];
      const bool backward =
          pool_[arc.last] == run.front() && pool_[arc.first] == run.back() && pool_[arc.last - 1] == run[1];
      if (length == run.size() && (forward || backward)) {
        arc.rings.push_back(r);
        return {known, !forward};
      }
    }
    const int id = static_cast<int>(arcs_.size());
    arcs_.push_back({pool_.size(), pool_.size() + run.size() - 1, {r}});
    for (std::size_t k = 0; k < run.size(); ++k) {
      pool_.push_back(run[k]);
      arcOf_.push_back(id);
      if (k + 1 < run.size() && known < 0) arcOfEdge_[runEdges[k]] = id;
    }
    return {id, false};
  }

  bool interior(std::size_t k) const { return k != arcs_[arcOf_[k]].first && k != arcs_[arcOf_[k]].last; }

  std::int64_t area(std::size_t k) const {
    const std::int64_t a = cross(pool_[prev_[k]], pool_[k], pool_[next_[k]]);
    return a < 0 ? -a : a;
  }
  void push(std::size_t k) {
    if (interior(k)) queue_.emplace(area(k), k, ++version_[k]);
  }

  // Whether taking a point off the arc still helps a ring over the budget
  // and leaves every ring of it at least three points.
  bool worthRemoving(const Arc& arc) const {
    bool over = false;
    for (int r : arc.rings) {
      const auto times = static_cast<std::size_t>(std::count(arc.rings.begin(), arc.rings.end(), r));
      if (count_[r] < 3 + times) return false;
      over = over || count_[r] > budget_;
    }
    return over;
  }

  bool blocked(std::size_t k, const PointGrid& grid) const {
    const P &a = pool_[prev_[k]], &b = pool_[k], &c = pool_[next_[k]];
    return grid.anyInTriangle(prev_[k], k, next_[k], [&](std::size_t i) {
      return alive_[i] && !(pool_[i] == a) && !(pool_[i] == b) && !(pool_[i] == c);
    });
  }

  void remove(std::size_t k) {
    alive_[k] = false;
    for (int r : arcs_[arcOf_[k]].rings) --count_[r];
    const std::size_t p = prev_[k], n = next_[k];
    next_[p] = n;
    prev_[n] = p;
    push(p);
    push(n);
  }

  void reduce() {
    const PointGrid grid(pool_);
    for (std::size_t k = 0; k < pool_.size(); ++k) push(k);
    std::vector<std::size_t> waiting;
    bool removedSinceRetry = false;
    for (;;) {
      if (queue_.empty()) {
        // Points blocked before may be free now that others went.
        if (!removedSinceRetry) return;
        removedSinceRetry = false;
        for (std::size_t k : waiting)
          if (alive_[k]) push(k);
        waiting.clear();
        continue;
      }
      const auto [area, k, version] = queue_.top();
      queue_.pop();
      if (!alive_[k] || version != version_[k] || !worthRemoving(arcs_[arcOf_[k]])) continue;
      if (blocked(k, grid)) {
        waiting.push_back(k);
        continue;
      }
      remove(k);
      removedSinceRetry = true;
    }
  }

  std::vector<P> assemble(int r) const {
    std::vector<P> ring;
    for (const Use& use : uses_[r]) {
      const Arc& arc = arcs_[use.arc];
      std::vector<P> run;
      for (std::size_t k = arc.first; k <= arc.last; k = next_[k]) run.push_back(pool_[k]);
      if (use.reversed) std::reverse(run.begin(), run.end());
      ring.insert(ring.end(), run.begin(), run.end() - 1);  // the last is the next run's first
    }
    return ring;
  }

  std::vector<std::vector<P>> rings_;
  std::size_t budget_;
  std::vector<std::size_t> offset_;  // of each ring's first point among all rings' points
  Groups<EdgeKey> edges_;
  Groups<P> points_;
  std::vector<int> arcOfEdge_;  // by edge group; -1 before an arc holds it
  std::vector<Arc> arcs_;
  std::vector<std::vector<Use>> uses_;
  std::vector<P> pool_;
  std::vector<int> arcOf_;
  std::vector<std::size_t> prev_, next_, count_;
  std::vector<bool> alive_;
  std::vector<unsigned> version_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue_;
};

}  // namespace

std::vector<std::vector<GridPoint>> simplifyCoverage(const std::vector<std::vector<GridPoint>>& rings,
                                                     std::size_t budget) {
  std::vector<std::vector<P>> clean;
  for (const auto& ring : rings) clean.push_back(withoutRepeats(ring));
  return Coverage(clean, std::max<std::size_t>(budget, 3)).run();
}

}  // namespace kab
