// Internal helpers of the indicator routines that sum Relazionale blocks.
//
// A sum over origin zones for one destination j (a column of the block) is
// computed for every destination at once: the block is walked in row order
// and each destination has its own float accumulator, which still receives
// its terms with the origin ascending. The result is bit-identical to summing
// each column on its own, without striding through memory.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kab::zone_sums {

// Index of element (origin i, articulation v, destination j) of a
// Relazionale block of numZon zones and numArt articulations.
inline std::size_t rel(int i, int v, int j, int numZon, int numArt) {
  return (static_cast<std::size_t>(i) * numArt + v) * numZon + j;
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

// sum[j * numArt + v] = Σ over i ascending of term(i, v, j), laid out like
// a Puntuale block. term returns the double term; the accumulator is rounded
// after each step.
template <class Term>
std::vector<float> perDestinationByArt(int numZon, int numArt, Term term) {
  // Summed articulation by articulation in contiguous runs, then laid out.
  std::vector<float> byArt(static_cast<std::size_t>(numZon) * numArt, 0.0f);
  for (int i = 0; i < numZon; ++i)
    for (int v = 0; v < numArt; ++v) {
      float* s = &byArt[static_cast<std::size_t>(v) * numZon];
      for (int j = 0; j < numZon; ++j) s[j] = static_cast<float>(s[j] + term(i, v, j));
    }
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
  for (int v = 0; v < numArt; ++v)
    for (int i = 0; i < numZon; ++i)
      for (int j = 0; j < numZon; ++j) sum[j] = static_cast<float>(sum[j] + term(i, v, j));
  return sum;
}

// sum[i * numArt + v] = Σ over j ascending of term(i, v, j): the row sums,
// laid out like a Puntuale block. The sums of one zone run side by side.
template <class Term>
std::vector<float> perOriginByArt(int numZon, int numArt, Term term) {
  std::vector<float> sum(static_cast<std::size_t>(numZon) * numArt, 0.0f);
  for (int i = 0; i < numZon; ++i) {
    float* s = &sum[static_cast<std::size_t>(i) * numArt];
    for (int j = 0; j < numZon; ++j)
      for (int v = 0; v < numArt; ++v) s[v] = static_cast<float>(s[v] + term(i, v, j));
  }
  return sum;
}

// sum[i] = Σ over v ascending, then over j ascending, of term(i, v, j).
// A few zones run side by side, each with its own accumulator.
template <class Term>
std::vector<float> perOrigin(int numZon, int numArt, Term term) {
  constexpr int kSide = 8;
  std::vector<float> sum(numZon, 0.0f);
  for (int i0 = 0; i0 < numZon; i0 += kSide) {
    const int count = numZon - i0 < kSide ? numZon - i0 : kSide;
    float s[kSide] = {};
    for (int v = 0; v < numArt; ++v)
      for (int j = 0; j < numZon; ++j)
        for (int q = 0; q < count; ++q) s[q] = static_cast<float>(s[q] + term(i0 + q, v, j));
    for (int q = 0; q < count; ++q) sum[i0 + q] = s[q];
  }
  return sum;
}

}  // namespace kab::zone_sums
