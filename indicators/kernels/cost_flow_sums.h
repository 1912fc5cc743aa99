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
// Both sums together walk the blocks by tiles (tile_walk.h): each tile's
// destination sums as above, then its origins' sums from the caches.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/tile_walk.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS::cost_flow_sums {

// T and F per zone, laid out like a Puntuale block: [k * N + v] by
// articulation, [k] general.
struct Sums {
  std::vector<float> cost, flow;
};

namespace detail {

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

// step<kRows>, the destinations side by side in vector lanes of the width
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

// Origins side by side in the origins' sums; rows of a band
// (tile_walk::kBandRows), a multiple of them.
inline int rowsOut() {
  return kEightDoubles ? kWideRowsOut : 8;
}

// The work of the tiles (tile_walk.h): the destination sums of a band
// across a range, then the origin sums of its rows.
struct BothWork {
  const Pass& in;
  Sums& out;

  void destinations(int v, int i0, int i1, int j0, int j1) const { in.band(v, i0, i1, j0, j1); }

  // The K origins from i at articulation v, over the n destinations from j0.
  template <int K>
  void originRows(int i, int v, int j0, int n) const {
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

  void origins(int v, int i0, int i1, int j0, int j1) const {
    int i = i0;
    if (rowsOut() == kWideRowsOut)
      for (; i + kWideRowsOut <= i1; i += kWideRowsOut) originRows<kWideRowsOut>(i, v, j0, j1 - j0);
    for (; i + 8 <= i1; i += 8) originRows<8>(i, v, j0, j1 - j0);
    for (; i < i1; ++i) originRows<1>(i, v, j0, j1 - j0);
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
  detail::BothWork work{in, both.out};
  tile_walk::run({Z, N, general, detail::rangesPerArt(Z, 1), 8}, work);
  return both;
}

}  // namespace kab::CORVANA_KERNELS::cost_flow_sums
