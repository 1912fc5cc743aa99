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
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/thread_pool.h"
#include "indicators/kernels/width.h"
#include "indicators/zone_sums.h"

namespace kab::CORVANA_KERNELS::zone_sums {

using kab::zone_sums::eachLane;
using kab::zone_sums::rel;

// Destinations of one range of a column sum: about two ranges a thread, in
// whole rounds of the threads; a range reads a piece of every row, so it is
// at least 512 bytes wide where the zones allow it (then one round), and at
// most kMaxWidth, so that its sums stay in the first caches.
inline constexpr int kMaxWidth = 1024;
inline int columnWidth(int numZon, int groups) {
  if (poolSplitsFinest()) return 1;
  constexpr int kLeast = 128;
  const int threads = poolThreads();
  int ranges = std::max(1, threads * 2 / std::max(groups, 1));
  if ((numZon + ranges - 1) / ranges < kLeast) {
    ranges = std::max(1, numZon / kLeast);
    if (groups == 1 && ranges >= threads) ranges = ranges / threads * threads;
  }
  return std::min((numZon + ranges - 1) / ranges, kMaxWidth);
}

// Several sums from one reading: a term function may return a Terms of M
// terms, each the term of its own sum (the m-th result), so that sums over
// the same elements read the block once.
template <class T, int M>
struct Terms {
  T t[M];
  T operator[](int m) const { return t[m]; }
};
template <class T>
struct TermCount {
  static constexpr int value = 1;
};
template <class T, int M>
struct TermCount<Terms<T, M>> {
  static constexpr int value = M;
};
template <class T>
inline T termOf(T t, int) {
  return t;
}
template <class T, int M>
inline T termOf(const Terms<T, M>& t, int m) {
  return t[m];
}
template <class Term>
inline constexpr int termCount = TermCount<std::invoke_result_t<Term, int, int, int>>::value;

// M results of a helper, each laid out as one sum alone.
template <int M>
using Sums = std::conditional_t<M == 1, std::vector<float>, std::array<std::vector<float>, M>>;
template <int M>
inline std::vector<float>& sumsAt(Sums<M>& sums, int m) {
  if constexpr (M == 1)
    return sums;
  else
    return sums[m];
}

// The sums of K rows side by side: out[m][q] = Σ over v ascending in
// [0, arts), then over j ascending, of term m of term(i[q], v or vq[q], j).
template <int K, class Term>
inline void rowSums(const int* i, const int* vq, int arts, int numZon, Term term, float* const* out) {
  constexpr int M = termCount<Term>;
  float s[M][K] = {};
  for (int v = 0; v < arts; ++v)
    for (int j = 0; j < numZon; ++j)
      eachLane<K>([&](int q) {
        const auto t = term(i[q], vq ? vq[q] : v, j);
        for (int m = 0; m < M; ++m) s[m][q] = static_cast<float>(s[m][q] + termOf(t, m));
      });
  for (int m = 0; m < M; ++m) std::copy(s[m], s[m] + K, out[m]);
}

// Column sums of one range of destinations [j0, j1), at most kMaxWidth:
// out[m][j - j0] = Σ over v in [v0, v1), then over i ascending, of term m of
// term(i, v, j), the sums of the range side by side in local memory, in
// the vector lanes of the width: each destination's sum takes one lane and
// its terms in order; the range's pieces of the rows then take few enough
// instructions that the machine reads the next rows while it adds.
template <class Term>
KERNEL_LOOPS inline void columnSums(int numZon, int v0, int v1, int j0, int j1, Term term, float* const* out) {
  constexpr int M = termCount<Term>;
  float s[M][kMaxWidth];
  const int n = j1 - j0;
  for (int m = 0; m < M; ++m) std::fill(s[m], s[m] + n, 0.0f);
  // Four rows a pass: each sum still takes them one after another, and the
  // four reads run ahead together.
  for (int v = v0; v < v1; ++v) {
    int i = 0;
    for (; i + 4 <= numZon; i += 4)
      for (int k = 0; k < n; ++k) {
        const auto t0 = term(i, v, j0 + k), t1 = term(i + 1, v, j0 + k);
        const auto t2 = term(i + 2, v, j0 + k), t3 = term(i + 3, v, j0 + k);
        for (int m = 0; m < M; ++m) {
          float x = static_cast<float>(s[m][k] + termOf(t0, m));
          x = static_cast<float>(x + termOf(t1, m));
          x = static_cast<float>(x + termOf(t2, m));
          s[m][k] = static_cast<float>(x + termOf(t3, m));
        }
      }
    for (; i < numZon; ++i)
      for (int k = 0; k < n; ++k) {
        const auto t = term(i, v, j0 + k);
        for (int m = 0; m < M; ++m) s[m][k] = static_cast<float>(s[m][k] + termOf(t, m));
      }
  }
  for (int m = 0; m < M; ++m) std::copy(s[m], s[m] + n, out[m]);
}

// Pointers to element `at` of each of the M results.
template <int M>
struct Outputs {
  float* p[M];
  Outputs(Sums<M>& sums, std::size_t at) {
    for (int m = 0; m < M; ++m) p[m] = sumsAt<M>(sums, m).data() + at;
  }
};

template <int M>
Sums<M> zeroSums(std::size_t size) {
  Sums<M> sums;
  for (int m = 0; m < M; ++m) sumsAt<M>(sums, m).assign(size, 0.0f);
  return sums;
}

// sum[j * numArt + v] = Σ over i ascending of term(i, v, j), laid out like
// a Puntuale block. Each articulation's destinations are cut in ranges; a
// range's sums take the rows in order, side by side across its destinations.
template <class Term, int M = termCount<Term>>
Sums<M> perDestinationByArt(int numZon, int numArt, Term term) {
  Sums<M> byArt = zeroSums<M>(static_cast<std::size_t>(numZon) * numArt);
  const int width = columnWidth(numZon, numArt);
  const int perArt = (numZon + width - 1) / width;
  parallelFor(numArt * perArt, leastRows(static_cast<long long>(numZon) * width), [&](int first, int last) {
    for (int task = first; task < last; ++task) {
      const int v = task / perArt, j0 = task % perArt * width, j1 = std::min(numZon, j0 + width);
      columnSums(numZon, v, v + 1, j0, j1, term, Outputs<M>(byArt, static_cast<std::size_t>(v) * numZon + j0).p);
    }
  });
  Sums<M> sum = zeroSums<M>(static_cast<std::size_t>(numZon) * numArt);
  for (int m = 0; m < M; ++m)
    for (int j = 0; j < numZon; ++j)
      for (int v = 0; v < numArt; ++v)
        sumsAt<M>(sum, m)[static_cast<std::size_t>(j) * numArt + v] =
            sumsAt<M>(byArt, m)[static_cast<std::size_t>(v) * numZon + j];
  return sum;
}

// sum[j] = Σ over v ascending, then over i ascending, of term(i, v, j).
template <class Term, int M = termCount<Term>>
Sums<M> perDestination(int numZon, int numArt, Term term) {
  Sums<M> sum = zeroSums<M>(numZon);
  const int width = columnWidth(numZon, 1);
  const int ranges = (numZon + width - 1) / width;
  parallelFor(ranges, leastRows(static_cast<long long>(numZon) * numArt * width), [&](int first, int last) {
    for (int r = first; r < last; ++r) {
      const int j0 = r * width, j1 = std::min(numZon, j0 + width);
      columnSums(numZon, 0, numArt, j0, j1, term, Outputs<M>(sum, j0).p);
    }
  });
  return sum;
}

// Eight sums side by side, each over its row in memory order: the rows of a
// group lie next to each other; with M sums a row, 8 / M rows a group.
inline constexpr int kSide = 8;
template <int M>
inline constexpr int kRowsSide = M >= kSide ? 1 : kSide / M;

// The rows of a group, from r0: side by side, or one at a time for the last
// group.
template <class Term, int M>
inline void rowGroup(const int* i, const int* v, int count, int arts, int numZon, Term term, Sums<M>& sum,
                     std::size_t r0) {
  constexpr int K = kRowsSide<M>;
  if (count == K) return rowSums<K>(i, v, arts, numZon, term, Outputs<M>(sum, r0).p);
  for (int q = 0; q < count; ++q) rowSums<1>(i + q, v ? v + q : nullptr, arts, numZon, term, Outputs<M>(sum, r0 + q).p);
}

// sum[i * numArt + v] = Σ over j ascending of term(i, v, j): the row sums,
// laid out like a Puntuale block, rows (i, v) of the block side by side.
template <class Term, int M = termCount<Term>>
Sums<M> perOriginByArt(int numZon, int numArt, Term term) {
  constexpr int K = kRowsSide<M>;
  const int rows = numZon * numArt;
  Sums<M> sum = zeroSums<M>(rows);
  const int groups = (rows + K - 1) / K;
  parallelFor(groups, leastRows(static_cast<long long>(numZon) * K), [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      int i[K], v[K];
      const int r0 = g * K, count = std::min(K, rows - r0);
      for (int q = 0; q < count; ++q) i[q] = (r0 + q) / numArt, v[q] = (r0 + q) % numArt;
      rowGroup<Term, M>(i, v, count, 1, numZon, term, sum, r0);
    }
  });
  return sum;
}

// sum[i] = Σ over v ascending, then over j ascending, of term(i, v, j).
// Zones run side by side, each with its own accumulators.
template <class Term, int M = termCount<Term>>
Sums<M> perOrigin(int numZon, int numArt, Term term) {
  constexpr int K = kRowsSide<M>;
  Sums<M> sum = zeroSums<M>(numZon);
  const int groups = (numZon + K - 1) / K;
  parallelFor(groups, leastRows(static_cast<long long>(numZon) * numArt * K), [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      int i[K];
      const int i0 = g * K, count = std::min(K, numZon - i0);
      for (int q = 0; q < count; ++q) i[q] = i0 + q;
      rowGroup<Term, M>(i, nullptr, count, numArt, numZon, term, sum, i0);
    }
  });
  return sum;
}

}  // namespace kab::CORVANA_KERNELS::zone_sums
