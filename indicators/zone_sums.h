// Internal helpers of the indicator routines that sum Relazionale blocks.
//
// Each helper computes many independent float sums at once, each still
// receiving its terms in the order of its formula, so the result is
// bit-identical to summing each on its own: the block is walked in storage
// order, several sums run side by side in one thread, and independent groups
// of sums run on the threads of the pool.
//
// A term function returns the term in double (a product formed in double) or
// as a float (a value of the block): a float sum of two floats rounds once,
// exactly as their double sum rounded to float does, and runs faster.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "indicators/thread_pool.h"

namespace kab::zone_sums {

// Index of element (origin i, articulation v, destination j) of a
// Relazionale block of numZon zones and numArt articulations.
inline std::size_t rel(int i, int v, int j, int numZon, int numArt) {
  return (static_cast<std::size_t>(i) * numArt + v) * numZon + j;
}

// Destinations of one range of a column sum: a range reads a piece of every
// row, so it is at least 512 bytes wide, and there are about two ranges a
// thread; at most kMaxWidth, so that its sums stay in the first cache.
inline constexpr int kMaxWidth = 512;
inline int columnWidth(int numZon, int groups) {
  if (poolSplitsFinest()) return 1;
  constexpr int kLeast = 128;
  const int ranges = std::max(1, poolThreads() * 2 / std::max(groups, 1));
  return std::clamp((numZon + ranges - 1) / ranges, kLeast, kMaxWidth);
}

// Calls f(q) for q = 0 .. K-1 as constants, so that K sums kept in local
// variables stay in registers, side by side.
template <int K, class F>
inline void eachLane(F f) {
  [&]<int... q>(std::integer_sequence<int, q...>) {
    (f(q), ...);
  }
  (std::make_integer_sequence<int, K>{});
}

// The sums of K rows side by side: out[q] = Σ over v ascending in
// [0, arts), then over j ascending, of term(i[q], v or vq[q], j).
template <int K, class Term>
inline void rowSums(const int* i, const int* vq, int arts, int numZon, Term term, float* out) {
  float s[K] = {};
  for (int v = 0; v < arts; ++v)
    for (int j = 0; j < numZon; ++j)
      eachLane<K>([&](int q) { s[q] = static_cast<float>(s[q] + term(i[q], vq ? vq[q] : v, j)); });
  std::copy(s, s + K, out);
}

// Column sums of one range of destinations [j0, j1), at most kMaxWidth:
// out[j - j0] = Σ over v in [v0, v1), then over i ascending, of
// term(i, v, j), the sums of the range side by side in local memory.
template <class Term>
inline void columnSums(int numZon, int v0, int v1, int j0, int j1, Term term, float* out) {
  float s[kMaxWidth];
  const int n = j1 - j0;
  std::fill(s, s + n, 0.0f);
  // Four rows a pass: each sum still takes them one after another, and the
  // four reads run ahead together.
  for (int v = v0; v < v1; ++v) {
    int i = 0;
    for (; i + 4 <= numZon; i += 4)
      for (int k = 0; k < n; ++k) {
        float x = static_cast<float>(s[k] + term(i, v, j0 + k));
        x = static_cast<float>(x + term(i + 1, v, j0 + k));
        x = static_cast<float>(x + term(i + 2, v, j0 + k));
        s[k] = static_cast<float>(x + term(i + 3, v, j0 + k));
      }
    for (; i < numZon; ++i)
      for (int k = 0; k < n; ++k) s[k] = static_cast<float>(s[k] + term(i, v, j0 + k));
  }
  std::copy(s, s + n, out);
}

// sum[j * numArt + v] = Σ over i ascending of term(i, v, j), laid out like
// a Puntuale block. Each articulation's destinations are cut in ranges; a
// range's sums take the rows in order, side by side across its destinations.
template <class Term>
std::vector<float> perDestinationByArt(int numZon, int numArt, Term term) {
  std::vector<float> byArt(static_cast<std::size_t>(numZon) * numArt, 0.0f);
  const int width = columnWidth(numZon, numArt);
  const int perArt = (numZon + width - 1) / width;
  parallelFor(numArt * perArt, leastRows(static_cast<long long>(numZon) * width), [&](int first, int last) {
    for (int task = first; task < last; ++task) {
      const int v = task / perArt, j0 = task % perArt * width, j1 = std::min(numZon, j0 + width);
      columnSums(numZon, v, v + 1, j0, j1, term, &byArt[static_cast<std::size_t>(v) * numZon + j0]);
    }
  });
  std::vector<float> sum(byArt.size());
  for (int j = 0; j < numZon; ++j)
    for (int v = 0; v < numArt; ++v)
      sum[static_cast<std::size_t>(j) * numArt + v] = byArt[static_cast<std::size_t>(v) * numZon + j];
  return sum;
}

// sum[j] = Σ over v ascending, then over i ascending, of term(i, v, j).
template <class Term>
std::vector<float> perDestination(int numZon, int numArt, Term term) {
  std::vector<float> sum(numZon, 0.0f);
  const int width = columnWidth(numZon, 1);
  const int ranges = (numZon + width - 1) / width;
  parallelFor(ranges, leastRows(static_cast<long long>(numZon) * numArt * width), [&](int first, int last) {
    for (int r = first; r < last; ++r) {
      const int j0 = r * width, j1 = std::min(numZon, j0 + width);
      columnSums(numZon, 0, numArt, j0, j1, term, &sum[j0]);
    }
  });
  return sum;
}

// Eight sums side by side: each takes its own row of the block in memory
// order, and the eight rows lie next to each other.
inline constexpr int kSide = 8;

// sum[i * numArt + v] = Σ over j ascending of term(i, v, j): the row sums,
// laid out like a Puntuale block, eight rows (i, v) of the block side by side.
template <class Term>
std::vector<float> perOriginByArt(int numZon, int numArt, Term term) {
  const int rows = numZon * numArt;
  std::vector<float> sum(rows, 0.0f);
  const int groups = (rows + kSide - 1) / kSide;
  parallelFor(groups, leastRows(static_cast<long long>(numZon) * kSide), [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      int i[kSide], v[kSide];
      const int r0 = g * kSide, count = std::min(kSide, rows - r0);
      for (int q = 0; q < count; ++q) i[q] = (r0 + q) / numArt, v[q] = (r0 + q) % numArt;
      if (count == kSide)
        rowSums<kSide>(i, v, 1, numZon, term, &sum[r0]);
      else
        for (int q = 0; q < count; ++q) rowSums<1>(i + q, v + q, 1, numZon, term, &sum[r0 + q]);
    }
  });
  return sum;
}

// sum[i] = Σ over v ascending, then over j ascending, of term(i, v, j).
// Eight zones run side by side, each with its own accumulator.
template <class Term>
std::vector<float> perOrigin(int numZon, int numArt, Term term) {
  std::vector<float> sum(numZon, 0.0f);
  const int groups = (numZon + kSide - 1) / kSide;
  parallelFor(groups, leastRows(static_cast<long long>(numZon) * numArt * kSide), [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      int i[kSide];
      const int i0 = g * kSide, count = std::min(kSide, numZon - i0);
      for (int q = 0; q < count; ++q) i[q] = i0 + q;
      if (count == kSide)
        rowSums<kSide>(i, nullptr, numArt, numZon, term, &sum[i0]);
      else
        for (int q = 0; q < count; ++q) rowSums<1>(i + q, nullptr, numArt, numZon, term, &sum[i0 + q]);
    }
  });
  return sum;
}

}  // namespace kab::zone_sums
