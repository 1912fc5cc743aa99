// The sums of the transport costs over the origins, from one reading of a
// block of flows A and a block of unit costs B (Relazionale, Z zones, N
// articulations): per destination j, the cost T = Σ A × B, each product
// formed in double and added to a float sum, and the flow F = Σ A, over the
// origins ascending; by articulation, or general (over the articulations
// ascending first).
//
// The destinations are cut in ranges, each walking the rows of its
// articulations in the order of the sums, eight rows a step, its sums side
// by side in vector lanes. The rows of a range lie far apart, beyond what
// the machine fetches ahead by itself, so each step fetches the next one's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "indicators/indicators.h"
#include "indicators/thread_pool.h"
#include "indicators/zone_sums.h"

namespace kab::cost_flow_sums {

// T and F per destination, laid out like a Puntuale block: [j * N + v] by
// articulation, [j] general.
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

struct Pass {
  const Block &A, &B;
  int Z, N;
  bool general;
  Sums& sums;

  std::size_t at(int j, int v) const { return general ? j : static_cast<std::size_t>(j) * N + v; }
  const float* row(const Block& M, int i, int v, int j) const { return &M[zone_sums::rel(i, v, j, Z, N)]; }

  // The rows of articulation v from i, K at a time, at the n destinations
  // from j0.
  template <int K>
  void steps(int v, int& i, int j0, int n, float* ct, float* cf) const {
    const float *x[K], *y[K], *xa[K], *ya[K];
    for (; i + K <= Z; i += K) {
      for (int q = 0; q < K; ++q) {
        const int ahead = std::min(i + q + K, Z - 1);
        x[q] = row(A, i + q, v, j0), y[q] = row(B, i + q, v, j0);
        xa[q] = row(A, ahead, v, j0), ya[q] = row(B, ahead, v, j0);
      }
      step<K>(x, y, xa, ya, n, ct, cf);
    }
  }

  // The destinations [j0, j1) over the rows of the articulations [v0, v1).
  void range(int v0, int v1, int j0, int j1) const {
    const int n = j1 - j0;
    float ct[zone_sums::kMaxWidth], cf[zone_sums::kMaxWidth];
    std::fill(ct, ct + n, 0.0f), std::fill(cf, cf + n, 0.0f);
    for (int v = v0; v < v1; ++v) {
      int i = 0;
      steps<kRows>(v, i, j0, n, ct, cf);
      steps<1>(v, i, j0, n, ct, cf);
      if (general && v + 1 < v1) continue;
      for (int k = 0; k < n; ++k) sums.cost[at(j0 + k, v)] = ct[k], sums.flow[at(j0 + k, v)] = cf[k];
      std::fill(ct, ct + n, 0.0f), std::fill(cf, cf + n, 0.0f);
    }
  }

  // Each articulation in `perArt` ranges, or all together in as many when
  // general.
  void run(int perArt) const {
    const int ranges = general ? perArt : N * perArt;
    parallelFor(ranges, 1, [&](int first, int last) {
      for (int r = first; r < last; ++r) {
        const int c = r % perArt, v = general ? 0 : r / perArt;
        range(v, general ? N : v + 1, static_cast<int>(1LL * Z * c / perArt),
              static_cast<int>(1LL * Z * (c + 1) / perArt));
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

}  // namespace detail

// T and F per destination.
inline Sums perDestination(const Block& A, const Block& B, int Z, int N, bool general) {
  const std::size_t size = general ? Z : static_cast<std::size_t>(Z) * N;
  Sums sums{std::vector<float>(size), std::vector<float>(size)};
  const detail::Pass pass{A, B, Z, N, general, sums};
  pass.run(detail::rangesPerArt(Z, general ? 1 : N));
  return sums;
}

}  // namespace kab::cost_flow_sums
