// Sums over the rows of a range of destinations of a Relazionale block, the
// rows taken in order four at a time: each sum still takes them one after
// another, and the four reads run ahead together. The rows of a range lie
// far apart, beyond what the machine fetches ahead by itself, so the rows
// further on are fetched meanwhile.
#pragma once

#include <algorithm>

#include "indicators/indicators.h"
#include "indicators/zone_sums.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kab::row_passes {

// How many rows ahead the elements are fetched.
inline constexpr int kAhead = 16;

// Fetches the line at k of each of `rows` rows, once a line of floats.
inline void fetchAhead([[maybe_unused]] const float* const* ahead, [[maybe_unused]] int rows, [[maybe_unused]] int k) {
#if defined(__SSE2__)
  if (k % 16 == 0)
    for (int r = 0; r < rows; ++r) _mm_prefetch(reinterpret_cast<const char*>(ahead[r] + k), _MM_HINT_T0);
#endif
}

// Calls add<rows>(s, x, ahead, n, i, v) for the rows i ascending of
// articulation v, x the rows from i at destination j0 and `ahead` the rows
// to fetch meanwhile, for the sums s of the n destinations from j0.
template <class Add>
void overRows(const Block& A, int Z, int N, int v, int j0, int n, float* s, Add add) {
  int i = 0;
  const auto pass = [&]<int rows>() {
    const float *x[rows], *ahead[rows];
    for (int r = 0; r < rows; ++r) {
      x[r] = &A[zone_sums::rel(i + r, v, j0, Z, N)];
      ahead[r] = &A[zone_sums::rel(std::min(i + r + kAhead, Z - 1), v, j0, Z, N)];
    }
    add.template operator()<rows>(s, x, ahead, n, i, v);
    i += rows;
  };
  while (i + 4 <= Z) pass.template operator()<4>();
  while (i < Z) pass.template operator()<1>();
}

}  // namespace kab::row_passes
