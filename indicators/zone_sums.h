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
// thread.
inline int columnWidth(int numZon, int groups) {
  if (poolSplitsFinest()) return 1;
  constexpr int kLeast = 128;
  const int ranges = std::max(1, poolThreads() * 2 / std::max(groups, 1));
  return std::max(kLeast, (numZon + ranges - 1) / ranges);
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
      float* s = &byArt[static_cast<std::size_t>(v) * numZon];
      for (int i = 0; i < numZon; ++i)
        for (int j = j0; j < j1; ++j) s[j] = static_cast<float>(s[j] + term(i, v, j));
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
    const int j0 = first * width, j1 = std::min(numZon, last * width);
    for (int v = 0; v < numArt; ++v)
      for (int i = 0; i < numZon; ++i)
        for (int j = j0; j < j1; ++j) sum[j] = static_cast<float>(sum[j] + term(i, v, j));
  });
  return sum;
}

// sum[i * numArt + v] = Σ over j ascending of term(i, v, j): the row sums,
// laid out like a Puntuale block. The sums of a few zones run side by side,
// at least eight sums in all.
template <class Term>
std::vector<float> perOriginByArt(int numZon, int numArt, Term term) {
  std::vector<float> sum(static_cast<std::size_t>(numZon) * numArt, 0.0f);
  const int side = std::max(1, 8 / std::max(numArt, 1));
  const int groups = (numZon + side - 1) / side;
  parallelFor(groups, leastRows(static_cast<long long>(numZon) * numArt * side), [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      const int i0 = g * side, count = std::min(side, numZon - i0);
      float* s = &sum[static_cast<std::size_t>(i0) * numArt];
      for (int j = 0; j < numZon; ++j)
        for (int q = 0; q < count; ++q)
          for (int v = 0; v < numArt; ++v)
            s[q * numArt + v] = static_cast<float>(s[q * numArt + v] + term(i0 + q, v, j));
    }
  });
  return sum;
}

// sum[i] = Σ over v ascending, then over j ascending, of term(i, v, j).
// Eight zones run side by side, each with its own accumulator.
template <class Term>
std::vector<float> perOrigin(int numZon, int numArt, Term term) {
  constexpr int kSide = 8;
  std::vector<float> sum(numZon, 0.0f);
  const int groups = (numZon + kSide - 1) / kSide;
  parallelFor(groups, leastRows(static_cast<long long>(numZon) * numArt * kSide), [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      const int i0 = g * kSide, count = std::min(kSide, numZon - i0);
      float s[kSide] = {};
      for (int v = 0; v < numArt; ++v)
        for (int j = 0; j < numZon; ++j)
          for (int q = 0; q < count; ++q) s[q] = static_cast<float>(s[q] + term(i0 + q, v, j));
      std::copy(s, s + count, &sum[i0]);
    }
  });
  return sum;
}

}  // namespace kab::zone_sums
