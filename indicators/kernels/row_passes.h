// Sums over the rows of a range of destinations of a Relazionale block, the
// rows taken in order four at a time: each sum still takes them one after
// another, and the four reads run ahead together. The rows of a range lie
// far apart, beyond what the machine fetches ahead by itself, so the rows
// further on are fetched meanwhile.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS::row_passes {

// How many rows ahead the elements are fetched.
inline constexpr int kAhead = 16;

// Calls quad(k) for k = 0, 4, ... while k + 4 <= n, fetching meanwhile the
// line of floats at k of each of `rows` rows ahead; returns where the rest
// of the n elements begins. Each line is fetched once, before its quads.
template <class Quad>
inline int byQuads([[maybe_unused]] const float* const* ahead, [[maybe_unused]] int rows, int n, Quad quad) {
  int k = 0;
  for (; k + 16 <= n; k += 16) {
    for (int r = 0; r < rows; ++r) _mm_prefetch(reinterpret_cast<const char*>(ahead[r] + k), _MM_HINT_T0);
    for (int c = k; c < k + 16; c += 4) quad(c);
  }
  for (; k + 4 <= n; k += 4) quad(k);
  return k;
}

// For four rows x in order: s[k] = add(add(add(add(s[k], x[0][k], 0, k),
// x[1][k], 1, k), x[2][k], 2, k), x[3][k], 3, k) for k in [0, n), each
// line of the rows `ahead` fetched once. The loop runs in the vector lanes of
// the width: each destination's sum takes one lane and its terms in order,
// and no product is fused with its addition.
template <class Add>
KERNEL_LOOPS inline void fourRows(float* __restrict s, const float* const* x, const float* const* ahead, int n,
                                  Add add) {
  const float* __restrict x0 = x[0], * __restrict x1 = x[1], * __restrict x2 = x[2], * __restrict x3 = x[3];
  for (int k0 = 0; k0 < n; k0 += 16) {
    for (int r = 0; r < 4; ++r) __builtin_prefetch(ahead[r] + k0);
    for (int k = k0; k < std::min(n, k0 + 16); ++k)
      s[k] = add(add(add(add(s[k], x0[k], 0, k), x1[k], 1, k), x2[k], 2, k), x3[k], 3, k);
  }
}

// Calls add<rows>(s, x, ahead, n, i) for the rows i ascending of
// articulation v of A (of `arts` articulations), x the rows from i at
// destination j0 and `ahead` the rows to fetch meanwhile, for the sums s of
// the n destinations from j0.
template <class Add>
void overRows(const Block& A, int Z, int arts, int v, int j0, int n, float* s, Add add) {
  int i = 0;
  const auto pass = [&]<int rows>() {
    const float *x[rows], *ahead[rows];
    for (int r = 0; r < rows; ++r) {
      x[r] = &A[zone_sums::rel(i + r, v, j0, Z, arts)];
      ahead[r] = &A[zone_sums::rel(std::min(i + r + kAhead, Z - 1), v, j0, Z, arts)];
    }
    add.template operator()<rows>(s, x, ahead, n, i);
    i += rows;
  };
  while (i + 4 <= Z) pass.template operator()<4>();
  while (i < Z) pass.template operator()<1>();
}

// sums[v * Z + j] for the N articulations v of the result: the sum over the
// rows i ascending of A at destination j, as add<rows>(s, x, ahead, n, i, v,
// j0) adds them in overRows; A has N articulations (row (i, v)) or one (row i).
// Each articulation's destinations are cut in ranges, a range's sums side by
// side.
template <class Add>
std::vector<float> destinationSums(const Block& A, int Z, int arts, int N, Add add) {
  std::vector<float> sums(static_cast<std::size_t>(Z) * N);
  const int width = zone_sums::columnWidth(Z, N);
  const int perArt = (Z + width - 1) / width;
  parallelFor(N * perArt, leastRows(static_cast<long long>(Z) * width), [&](int first, int last) {
    float s[zone_sums::kMaxWidth];
    for (int task = first; task < last; ++task) {
      const int v = task / perArt, j0 = task % perArt * width, n = std::min(Z, j0 + width) - j0;
      std::fill(s, s + n, 0.0f);
      overRows(A, Z, arts, arts == 1 ? 0 : v, j0, n, s,
               [&]<int rows>(float* sums, const float* const* x, const float* const* ahead, int count, int i) {
                 add.template operator()<rows>(sums, x, ahead, count, i, v, j0);
               });
      std::copy(s, s + n, &sums[static_cast<std::size_t>(v) * Z + j0]);
    }
  });
  return sums;
}

}  // namespace kab::CORVANA_KERNELS::row_passes
