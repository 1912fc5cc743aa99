// The sums of the transport costs, from one reading of a block of flows A
// and a block of unit costs B (Relazionale, Z zones, N articulations): the
// cost T = Σ A × B, each product formed in double and added to a float sum,
// and the flow F = Σ A, per destination (over the origins ascending) and,
// where asked, per origin (over the destinations ascending) too; by
// articulation, or general (over the articulations ascending first).
//
// The destinations are cut in ranges, each walking the rows of its
// articulations in the order of the sums, eight rows a step, its sums side
// by side in vector lanes. The rows of a range lie far apart, beyond what
// the machine fetches ahead by itself, so each step fetches the next one's.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/processor_vectors.h"
#include "indicators/thread_pool.h"
#include "indicators/zone_sums.h"
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kab::cost_flow_sums {

// T and F per zone, laid out like a Puntuale block: [k * N + v] by
// articulation, [k] general.
struct Sums {
  std::vector<float> cost, flow;
};

namespace detail {

// A moment's wait in a loop that waits on another thread.
inline void pause() {
#if defined(__x86_64__)
  _mm_pause();
#endif
}

// Rows a step.
inline constexpr int kRows = 8;
// The fewest destinations of a range where the zones allow it.
inline constexpr int kLeastWidth = 64;

// K rows x[q], y[q] of A and B at n destinations added to their sums ct, cf;
// the rows of the next step, xa and ya, are fetched meanwhile.
template <int K>
inline void step(const float* const* x, const float* const* y, const float* const* xa, const float* const* ya, int n,
                 float* __restrict ct, float* __restrict cf) {
  for (int j = 0; j < n; ++j) {
    if (j % 16 == 0)
      for (int q = 0; q < K; ++q) __builtin_prefetch(xa[q] + j), __builtin_prefetch(ya[q] + j);
    float t = ct[j], f = cf[j];
    zone_sums::eachLane<K>([&](int q) {
      const float a = x[q][j];
      t = static_cast<float>(t + double(a) * y[q][j]);
      f = f + a;
    });
    ct[j] = t, cf[j] = f;
  }
}

// step<kRows>, the destinations side by side in vector lanes, also built for
// the wider vectors of newer processors and chosen at run time
// (cost_flow_sums.cpp): each lane adds its own destination's terms in
// order, and no product is fused with its addition.
void stepOfRows(const float* const* x, const float* const* y, const float* const* xa, const float* const* ya, int n,
                float* ct, float* cf);
template <>
inline void step<kRows>(const float* const* x, const float* const* y, const float* const* xa, const float* const* ya,
                        int n, float* __restrict ct, float* __restrict cf) {
  stepOfRows(x, y, xa, ya, n, ct, cf);
}

struct Pass {
  const Block &A, &B;
  int Z, N;
  bool general;
  Sums& sums;

  std::size_t at(int j, int v) const { return general ? j : static_cast<std::size_t>(j) * N + v; }
  const float* row(const Block& M, int i, int v, int j) const { return &M[zone_sums::rel(i, v, j, Z, N)]; }

  // The rows of articulation v from i to `last`, K at a time, at the n
  // destinations from j0.
  template <int K>
  void steps(int v, int& i, int last, int j0, int n, float* ct, float* cf) const {
    const float *x[K], *y[K], *xa[K], *ya[K];
    for (; i + K <= last; i += K) {
      for (int q = 0; q < K; ++q) {
        const int ahead = std::min(i + q + K, Z - 1);
        x[q] = row(A, i + q, v, j0), y[q] = row(B, i + q, v, j0);
        xa[q] = row(A, ahead, v, j0), ya[q] = row(B, ahead, v, j0);
      }
      step<K>(x, y, xa, ya, n, ct, cf);
    }
  }

  // The destinations [j0, j1) over the rows [i0, i1) of articulation v,
  // from and to their sums so far (zero at first).
  void band(int v, int i0, int i1, int j0, int j1) const {
    const int n = j1 - j0;
    float ct[zone_sums::kMaxWidth], cf[zone_sums::kMaxWidth];
    for (int k = 0; k < n; ++k) ct[k] = sums.cost[at(j0 + k, v)], cf[k] = sums.flow[at(j0 + k, v)];
    int i = i0;
    steps<kRows>(v, i, i1, j0, n, ct, cf);
    steps<1>(v, i, i1, j0, n, ct, cf);
    for (int k = 0; k < n; ++k) sums.cost[at(j0 + k, v)] = ct[k], sums.flow[at(j0 + k, v)] = cf[k];
  }

  // Each articulation in `perArt` ranges, or all together in as many when
  // general.
  void run(int perArt) const {
    const int ranges = general ? perArt : N * perArt;
    parallelFor(ranges, 1, [&](int first, int last) {
      for (int r = first; r < last; ++r) {
        const int c = r % perArt, j0 = static_cast<int>(1LL * Z * c / perArt);
        const int j1 = static_cast<int>(1LL * Z * (c + 1) / perArt);
        if (!general) band(r / perArt, 0, Z, j0, j1);
        for (int v = 0; general && v < N; ++v) band(v, 0, Z, j0, j1);
      }
    });
  }
};

// Ranges for each of `arts` articulations taken side by side: enough for
// every thread, in whole rounds of the threads where a few more give them,
// each at most kMaxWidth and, where the zones allow, at least kLeastWidth
// wide.
inline int rangesPerArt(int Z, int arts) {
  if (poolSplitsFinest()) return Z;
  const int threads = poolThreads(), least = (threads + arts - 1) / arts;
  int ranges = least;
  while (ranges < 2 * least && arts * ranges % threads != 0) ++ranges;
  if (arts * ranges % threads != 0) ranges = least;
  ranges = std::min(ranges, std::max(1, Z / kLeastWidth));
  return std::max(ranges, (Z + zone_sums::kMaxWidth - 1) / zone_sums::kMaxWidth);
}

// K rows x[q], y[q] of n destinations added to their sums rt[q], rf[q],
// side by side.
template <int K>
inline void rowSums(const float* const* x, const float* const* y, int n, float* rt, float* rf) {
  float sT[K], sF[K];
  for (int q = 0; q < K; ++q) sT[q] = rt[q], sF[q] = rf[q];
  for (int j = 0; j < n; ++j)
    zone_sums::eachLane<K>([&](int q) {
      const float a = x[q][j];
      sT[q] = static_cast<float>(sT[q] + double(a) * y[q][j]);
      sF[q] = sF[q] + a;
    });
  for (int q = 0; q < K; ++q) rt[q] = sT[q], rf[q] = sF[q];
}

// rowSums<kWideRowsOut>, eight rows to a vector of doubles, on processors
// that have them (cost_flow_sums.cpp): four chains of additions side by
// side, where rowSums<8> holds one row a chain. Its rows are a tile's,
// already in the nearer caches: it fetches nothing ahead.
inline constexpr int kWideRowsOut = 32;
void wideRowSums(const float* const* x, const float* const* y, int n, float* rt, float* rf);

// Origins side by side in the origins' sums; rows of a band, a multiple of
// them.
inline int rowsOut() {
  return processor::hasAvx512f() ? kWideRowsOut : 8;
}
inline constexpr int kBandRows = 64;

// The sums per origin and per destination from one reading. The
// destinations are cut in ranges and the rows of each articulation in
// bands; a tile, one band across one range, is read once, by one thread,
// which adds it to the range's destination sums and then, while it is in
// its nearer caches, to the band's origin sums. A tile follows the one above
// it (the destination sums take the origins in order) and the one on its
// left (the origin sums take the destinations in order); a general origin's
// first tile of an articulation follows its last of the articulation before.
// A thread holds a range while it takes its tiles: it adds their
// destination sums a few tiles ahead, as far as they stay in its caches,
// and their origin sums once the range it follows is past them; it waits
// only on a range that another thread holds, and lets its own go
// otherwise, so that every wait ends.
struct Tiles {
  const Pass& in;
  Sums& out;
  const int bandsPerArt, bands;
  const int ranges;  // at most bandsPerArt: a general origin's tiles of two articulations lie ranges apart
  struct alignas(64) Range {
    std::atomic<int> done{0};  // bands whose origin sums are done, in order
    int ahead = 0;             // bands whose destination sums are done, by the thread that holds the range
    std::atomic<bool> taken{false};
  };
  std::unique_ptr<Range[]> range;
  std::atomic<int> rangesLeft;

  Tiles(const Pass& p, Sums& o)
      : in(p),
        out(o),
        bandsPerArt((p.Z + kBandRows - 1) / kBandRows),
        bands(bandsPerArt * p.N),
        ranges(std::min(rangesPerArt(p.Z, 1), bandsPerArt)),
        range(new Range[ranges]),
        rangesLeft(bands > 0 ? ranges : 0),
        aheadBands(std::max(1, kAheadBytes / std::max(1, 8 * kBandRows * (p.Z / ranges + 8)))) {}

  // The tiles a range's destination sums run ahead of its origin sums.
  static constexpr int kAheadBytes = 768 << 10;
  const int aheadBands;

  // The first destination of range r, on a whole vector of eight but for
  // the end; a range stays within kMaxWidth for up to 10,000 zones.
  int edge(int r) const { return r == ranges ? in.Z : static_cast<int>(1LL * in.Z * r / ranges) / 8 * 8; }

  // The K origins from i at articulation v, over the n destinations from j0.
  template <int K>
  void origins(int i, int v, int j0, int n) const {
    const float *x[K], *y[K];
    float rt[K], rf[K];
    for (int q = 0; q < K; ++q) {
      x[q] = in.row(in.A, i + q, v, j0), y[q] = in.row(in.B, i + q, v, j0);
      rt[q] = out.cost[in.at(i + q, v)], rf[q] = out.flow[in.at(i + q, v)];
    }
    if constexpr (K == kWideRowsOut)
      wideRowSums(x, y, n, rt, rf);
    else
      rowSums<K>(x, y, n, rt, rf);
    for (int q = 0; q < K; ++q) out.cost[in.at(i + q, v)] = rt[q], out.flow[in.at(i + q, v)] = rf[q];
  }

  int bandStart(int b) const { return b % bandsPerArt * kBandRows; }
  int bandEnd(int b) const { return std::min(in.Z, bandStart(b) + kBandRows); }

  void destinations(int b, int r) const { in.band(b / bandsPerArt, bandStart(b), bandEnd(b), edge(r), edge(r + 1)); }

  void originSums(int b, int r) const {
    const int v = b / bandsPerArt, i1 = bandEnd(b), j0 = edge(r), n = edge(r + 1) - j0;
    int i = bandStart(b);
    if (rowsOut() == kWideRowsOut)
      for (; i + kWideRowsOut <= i1; i += kWideRowsOut) origins<kWideRowsOut>(i, v, j0, n);
    for (; i + 8 <= i1; i += 8) origins<8>(i, v, j0, n);
    for (; i < i1; ++i) origins<1>(i, v, j0, n);
  }

  // The range whose bands band b of range r follows, and how many of them
  // it needs done; none (-1) when it follows none but its own.
  std::pair<int, int> follows(int b, int r) const {
    if (r > 0) return {r - 1, b + 1};
    if (in.general && b >= bandsPerArt) return {ranges - 1, b - bandsPerArt + 1};
    return {-1, 0};
  }

  // Takes the tiles of range r while they come, if no thread holds it;
  // whether it took any.
  bool take(int r) {
    Range& own = range[r];
    bool expected = false;
    if (own.done.load(std::memory_order_acquire) >= bands ||
        !own.taken.compare_exchange_strong(expected, true, std::memory_order_acquire))
      return false;
    bool took = false;
    int b = own.done.load(std::memory_order_relaxed);
    while (b < bands) {
      const auto [k, needed] = follows(b, r);
      const bool followed = k < 0 || range[k].done.load(std::memory_order_acquire) >= needed;
      if (followed && b < own.ahead) {
        originSums(b, r);
        own.done.store(++b, std::memory_order_release);
      } else if (own.ahead < bands && own.ahead - b < aheadBands) {
        destinations(own.ahead++, r);
      } else if (!followed && !range[k].taken.load(std::memory_order_acquire)) {
        break;
      } else {  // the range it follows is held: it comes past soon
        pause();
        continue;
      }
      took = true;
    }
    if (b == bands) --rangesLeft;
    own.taken.store(false, std::memory_order_release);
    return took;
  }

  void work(int from) {
    while (rangesLeft.load() > 0) {
      bool took = false;
      for (int k = 0; k < ranges; ++k) took = take((from + k) % ranges) || took;
      if (!took) std::this_thread::yield();
    }
  }
};

}  // namespace detail

// T and F per destination.
inline Sums perDestination(const Block& A, const Block& B, int Z, int N, bool general) {
  const std::size_t size = general ? Z : static_cast<std::size_t>(Z) * N;
  Sums sums{std::vector<float>(size), std::vector<float>(size)};
  const detail::Pass pass{A, B, Z, N, general, sums};
  pass.run(detail::rangesPerArt(Z, general ? 1 : N));
  return sums;
}

// T and F per origin (out) and per destination (in), from one reading.
struct BothSums {
  Sums out, in;
};
inline BothSums perOriginAndDestination(const Block& A, const Block& B, int Z, int N, bool general) {
  const std::size_t size = general ? Z : static_cast<std::size_t>(Z) * N;
  BothSums both{{std::vector<float>(size), std::vector<float>(size)},
                {std::vector<float>(size), std::vector<float>(size)}};
  const detail::Pass in{A, B, Z, N, general, both.in};
  detail::Tiles tiles(in, both.out);
  parallelFor(poolThreads(), 1, [&](int first, int last) {
    for (int t = first; t < last; ++t) tiles.work(t);
  });
  return both;
}

}  // namespace kab::cost_flow_sums
