// Sums per origin and per destination of a Relazionale block from one
// reading. The destinations are cut in ranges and the rows of each
// articulation in bands; a tile, one band across one range, is read once,
// by one thread, which adds it to the range's destination sums and then,
// while it is in its nearer caches, to the band's origin sums. A tile
// follows the one above it (the destination sums take the origins in order)
// and the one on its left (the origin sums take the destinations in order);
// a general origin's first tile of an articulation follows its last of the
// articulation before.
//
// A thread holds a range while it takes its tiles: it adds their
// destination sums a few tiles ahead, as far as they stay in its caches,
// and their origin sums once the range it follows is past them; it waits
// only on a range that another thread holds, and lets its own go
// otherwise, so that every wait ends. Every wait is on a tile of an earlier
// diagonal (a band plus a range), so none waits on itself.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "core/thread_pool.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS::tile_walk {

// The rows of a band.
inline constexpr int kBandRows = 64;

// The block's shape and how it is walked: Z zones, N articulations, the
// ranges asked for (fewer where the bands are few), the bytes its blocks
// hold for one cell, and whether an origin's sums run through every
// articulation.
struct Shape {
  int Z, N;
  bool general;
  int ranges;
  int bytesPerCell;
};

// Work has destinations(v, i0, i1, j0, j1) and origins(v, i0, i1, j0, j1),
// which add the rows [i0, i1) of articulation v at the destinations [j0, j1)
// to the destination sums and to the origin sums. A range starts on a whole
// vector of eight destinations but for the first.
template <class Work>
class Tiles {
 public:
  Tiles(const Shape& s, Work& work)
      : shape_(s),
        work_(work),
        bandsPerArt_((s.Z + kBandRows - 1) / kBandRows),
        bands_(bandsPerArt_ * s.N),
        ranges_(std::clamp(s.ranges, 1, std::max(1, bandsPerArt_))),
        range_(new Range[ranges_]),
        aheadBands_(std::max(1, kAheadBytes / std::max(1, s.bytesPerCell * kBandRows * (s.Z / ranges_ + 8)))) {}

  // All the tiles, on the threads of the pool.
  void run() {
    parallelFor(poolThreads(), 1, [&](int first, int last) {
      for (int t = first; t < last; ++t) work(t);
    });
  }

 private:
  // The tiles a range's destination sums run ahead of its origin sums.
  static constexpr int kAheadBytes = 768 << 10;

  struct alignas(64) Range {
    std::atomic<int> done{0};  // bands whose origin sums are done, in order
    int ahead = 0;             // bands whose destination sums are done, by the thread that holds the range
    std::atomic<bool> taken{false};
  };

  static void pause() { _mm_pause(); }

  // The first destination of range r, on a whole vector of eight but for
  // the end.
  int edge(int r) const { return r == ranges_ ? shape_.Z : static_cast<int>(1LL * shape_.Z * r / ranges_) / 8 * 8; }
  int bandStart(int b) const { return b % bandsPerArt_ * kBandRows; }
  int bandEnd(int b) const { return std::min(shape_.Z, bandStart(b) + kBandRows); }

  void destinations(int b, int r) {
    work_.destinations(b / bandsPerArt_, bandStart(b), bandEnd(b), edge(r), edge(r + 1));
  }
  void origins(int b, int r) { work_.origins(b / bandsPerArt_, bandStart(b), bandEnd(b), edge(r), edge(r + 1)); }

  // The range whose bands band b of range r follows, and how many of them
  // it needs done; none (-1) when it follows none but its own. The ranges
  // are at most the bands of an articulation, so that a general origin's
  // tiles of two articulations lie diagonals apart.
  std::pair<int, int> follows(int b, int r) const {
    if (r > 0) return {r - 1, b + 1};
    if (shape_.general && b >= bandsPerArt_) return {ranges_ - 1, b - bandsPerArt_ + 1};
    return {-1, 0};
  }

  // Takes the tiles of range r while they come, if no thread holds it;
  // whether it took any.
  bool take(int r) {
    Range& own = range_[r];
    bool expected = false;
    if (own.done.load(std::memory_order_acquire) >= bands_ ||
        !own.taken.compare_exchange_strong(expected, true, std::memory_order_acquire))
      return false;
    bool took = false;
    int b = own.done.load(std::memory_order_relaxed);
    while (b < bands_) {
      const auto [k, needed] = follows(b, r);
      const bool followed = k < 0 || range_[k].done.load(std::memory_order_acquire) >= needed;
      if (followed && b < own.ahead) {
        origins(b, r);
        own.done.store(++b, std::memory_order_release);
      } else if (own.ahead < bands_ && own.ahead - b < aheadBands_) {
        destinations(own.ahead++, r);
      } else if (!followed && !range_[k].taken.load(std::memory_order_acquire)) {
        break;
      } else {  // the range it follows is held: it comes past soon
        pause();
        continue;
      }
      took = true;
    }
    own.taken.store(false, std::memory_order_release);
    return took;
  }

  // Takes what comes until every range is done: a range is done when its
  // last band's origin sums are, which no thread takes twice.
  void work(int from) {
    for (;;) {
      bool took = false, left = false;
      for (int k = 0; k < ranges_; ++k) {
        const int r = (from + k) % ranges_;
        took = take(r) || took;
        left = left || range_[r].done.load(std::memory_order_acquire) < bands_;
      }
      if (!left) return;
      if (!took) std::this_thread::yield();
    }
  }

  const Shape shape_;
  Work& work_;
  const int bandsPerArt_, bands_, ranges_;
  std::unique_ptr<Range[]> range_;
  const int aheadBands_;
};

template <class Work>
void run(const Shape& shape, Work& work) {
  Tiles<Work>(shape, work).run();
}

}  // namespace kab::CORVANA_KERNELS::tile_walk
