// The kernels of indicators/mobility.cpp: its formulas run side by side in
// vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Mobility interrelations of a flow matrix: generation and attraction indices,
// self-containment, and the composition of a zone's flows.
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/block_writes.h"
#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernels/row_passes.h"
#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {

namespace {

// A left-out term adds +0, which leaves a float sum as it was: the sums
// start at +0 and are never -0. A float sum of floats rounds once, exactly
// as the double sum rounded to float does.

// Sum over j != i of m[i][j] (rows) for every zone i, j ascending.
std::vector<float> externalRowTotals(const Block& m, int numZon) {
  return zone_sums::perOriginByArt(numZon, 1, [&](int i, int, int j) {
    const float x = m[static_cast<std::size_t>(i) * numZon + j];
    return j != i ? x : 0.0f;
  });
}

std::vector<float> externalInflows(const Block& a, int Z, int N);

// Sum over i != j of m[i][j] (columns) for every zone j, i ascending: the
// inflows of one articulation.
std::vector<float> externalColumnTotals(const Block& m, int numZon) {
  return externalInflows(m, numZon, 1);
}

using steps::selfContainment;

// s[q] = s[q] + x[q][k] for k in [0, n) ascending, in float, for the eight
// rows x of the zones i0 + q, each leaving out its element i0 + q (the flow
// within the zone, which adds +0): eight elements of the eight rows are
// turned so that one vector holds the eight sums' terms at one k.
__attribute__((target("avx"))) void addExternalEight(const float* const* x, int i0, int n, float* s) {
  __m256 sum = _mm256_loadu_ps(s);
  const __m256 zones =
      _mm256_cvtepi32_ps(_mm256_setr_epi32(i0, i0 + 1, i0 + 2, i0 + 3, i0 + 4, i0 + 5, i0 + 6, i0 + 7));
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    __m256 c[8];
    for (int q = 0; q < 8; ++q) c[q] = _mm256_loadu_ps(x[q] + k);
    vector_terms::turnEight(c);
    const bool near = k + 8 > i0 && k < i0 + 8;
    for (int e = 0; e < 8; ++e) {
      // Zone numbers, exact in float.
      const __m256 term =
          near ? _mm256_andnot_ps(_mm256_cmp_ps(zones, _mm256_set1_ps(float(k + e)), _CMP_EQ_OQ), c[e]) : c[e];
      sum = _mm256_add_ps(sum, term);
    }
  }
  _mm256_storeu_ps(s, sum);
  for (; k < n; ++k)
    for (int q = 0; q < 8; ++q) s[q] += k != i0 + q ? x[q][k] : 0.0f;
}

// out[k] = x[k] / y for k in [0, n), y not 0, written around the caches a
// whole line a store, sixteen lanes at once: the same divisions as one by
// one.
__attribute__((target("avx512f"))) void wideSharesOut(float* out, const float* x, float y, int n) {
  int k = 0;
  for (; k < n && reinterpret_cast<std::uintptr_t>(out + k) % 64 != 0; ++k) out[k] = x[k] / y;
  const __m512 y16 = _mm512_set1_ps(y);
  for (; k + 16 <= n; k += 16) _mm512_stream_ps(out + k, _mm512_div_ps(_mm512_loadu_ps(x + k), y16));
  for (; k < n; ++k) out[k] = x[k] / y;
}

}  // namespace

// R[i] = the flows from i to the other zones as a percentage of B[i].
void Generazione(Blocks& dataMatrix, int numZon) {
  const std::vector<float> sent = externalRowTotals(dataMatrix[0], numZon);
  for (int i = 0; i < numZon; ++i) dataMatrix[2][i] = percent(sent[i], dataMatrix[1][i]);
}

// R[i] = the flows from the other zones into i as a percentage of B[i].
void Attrazione(Blocks& dataMatrix, int numZon) {
  const std::vector<float> received = externalColumnTotals(dataMatrix[0], numZon);
  for (int i = 0; i < numZon; ++i) dataMatrix[2][i] = percent(received[i], dataMatrix[1][i]);
}

// Self-containment of attracted mobility: against column j's external flows.
void AutoContDom(Blocks& dataMatrix, int numZon) {
  selfContainment(dataMatrix, numZon, externalColumnTotals(dataMatrix[0], numZon));
}

// Self-containment of generated mobility: against row j's external flows.
void AutoContOff(Blocks& dataMatrix, int numZon) {
  selfContainment(dataMatrix, numZon, externalRowTotals(dataMatrix[0], numZon));
}

// R[i][v][j] = A[i][v][j] over S(i), the flows of every articulation from i
// to the other zones (articulations outer, zones inner). The numerator keeps
// the internal flows. S(i) is the same for the whole row, so it is summed
// once; eight rows are summed side by side, then divided while still in cache.
void CompMobGen(Blocks& dataMatrix, int numZon, int numArt) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  constexpr int kSide = zone_sums::kSide;
  const std::size_t row = static_cast<std::size_t>(numArt) * numZon;
  const int groups = (numZon + kSide - 1) / kSide;
  constexpr int kPiece = 1024;
  parallelFor(groups, leastRows(static_cast<long long>(row) * kSide), [&](int first, int last) {
    alignas(16) float piece[kPiece];
    for (int g = first; g < last; ++g) {
      const int i0 = g * kSide, count = std::min(kSide, numZon - i0);
      int i[kSide];
      float s[kSide];
      for (int q = 0; q < count; ++q) i[q] = i0 + q;
      const auto external = [&](int o, int u, int k) {
        const float x = a[zone_sums::rel(o, u, k, numZon, numArt)];
        return k != o ? x : 0.0f;
      };
      if (count == kSide && kFourDoubles) {
        std::fill(s, s + kSide, 0.0f);
        for (int u = 0; u < numArt; ++u) {
          const float* x[kSide];
          for (int q = 0; q < kSide; ++q) x[q] = &a[zone_sums::rel(i0 + q, u, 0, numZon, numArt)];
          addExternalEight(x, i0, numZon, s);
        }
      } else {
        for (int q = 0; q < count; q += count == kSide ? kSide : 1) {
          float* out[] = {s + q};
          if (count == kSide)
            zone_sums::rowSums<kSide>(i, nullptr, numArt, numZon, external, out);
          else
            zone_sums::rowSums<1>(i + q, nullptr, numArt, numZon, external, out);
        }
      }
      for (int q = 0; q < count; ++q) {
        const float total = s[q];
        const float* in = &a[(i0 + q) * row];
        if (total != 0.0f && kEightDoubles) {
          wideSharesOut(&r[(i0 + q) * row], in, total, static_cast<int>(row));
          continue;
        }
        for (std::size_t c0 = 0; c0 < row; c0 += kPiece) {
          const int n = static_cast<int>(std::min<std::size_t>(kPiece, row - c0));
          for (int c = 0; c < n; ++c) piece[c] = safeDiv(in[c0 + c], total);
          streamOut(piece, &r[(i0 + q) * row + c0], n);
        }
      }
    }
    streamedOut();
  });
}

namespace {

// For each row r of `rows` in order, s[k] += x[r][k] for k in [0, n), in
// float, but for k = skip[r], the flow within a zone, which adds +0.
template <int rows>
void addExternal(float* s, const float* const* x, [[maybe_unused]] const float* const* ahead, int n, const int* skip) {
  int k = 0;
  __m128i skip4[rows];
  for (int r = 0; r < rows; ++r) skip4[r] = _mm_set1_epi32(skip[r]);
  k = row_passes::byQuads(ahead, rows, n, [&](int c) {
    const __m128i at = _mm_add_epi32(_mm_set1_epi32(c), _mm_setr_epi32(0, 1, 2, 3));
    __m128 s4 = _mm_loadu_ps(s + c);
    for (int r = 0; r < rows; ++r) {
      const __m128 within = _mm_castsi128_ps(_mm_cmpeq_epi32(at, skip4[r]));
      s4 = _mm_add_ps(s4, _mm_andnot_ps(within, _mm_loadu_ps(x[r] + c)));
    }
    _mm_storeu_ps(s + c, s4);
  });
  for (; k < n; ++k)
    for (int r = 0; r < rows; ++r) s[k] += k != skip[r] ? x[r][k] : 0.0f;
}

// S(j) = Σ over v ascending, then over i ascending, i != j, of A[i][v][j]:
// each range of destinations through every articulation in order.
std::vector<float> externalInflows(const Block& a, int Z, int N) {
  std::vector<float> total(Z);
  const int width = zone_sums::columnWidth(Z, 1);
  const int ranges = (Z + width - 1) / width;
  parallelFor(ranges, leastRows(static_cast<long long>(Z) * N * width), [&](int first, int last) {
    float s[zone_sums::kMaxWidth];
    for (int task = first; task < last; ++task) {
      const int j0 = task * width, n = std::min(Z, j0 + width) - j0;
      std::fill(s, s + n, 0.0f);
      for (int v = 0; v < N; ++v)
        row_passes::overRows(
            a, Z, N, v, j0, n, s,
            [&]<int rows>(float* sums, const float* const* x, const float* const* ahead, int count, int i) {
              int skip[rows];
              for (int q = 0; q < rows; ++q) skip[q] = i + q - j0;
              if constexpr (rows == 4)
                row_passes::fourRows(sums, x, ahead, count,
                                     [&](float t, float a, int r, int k) { return t + (k != skip[r] ? a : 0.0f); });
              else
                addExternal<rows>(sums, x, ahead, count, skip);
            });
      std::copy(s, s + n, &total[j0]);
    }
  });
  return total;
}

// out[k] = safeDiv(x[k], y[k]) for k in [0, n); `zeros` when some y is 0.
void quotients(float* out, const float* x, const float* y, int n, [[maybe_unused]] bool zeros) {
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m128 x4 = _mm_loadu_ps(x + k), y4 = _mm_loadu_ps(y + k);
    _mm_store_ps(out + k, zeros ? vector_terms::safeDiv4(x4, y4) : _mm_div_ps(x4, y4));
  }
  for (; k < n; ++k) out[k] = safeDiv(x[k], y[k]);
}

// out[k] = x[k] / y[k] for k in [0, n), no y being 0, written around the
// caches a whole line a store: on the processors that have them, sixteen
// lanes divide and store at once, the same divisions as the narrow code.
__attribute__((target("avx512f"))) void wideQuotientsOut(float* out, const float* x, const float* y, int n) {
  int k = 0;
  for (; k < n && reinterpret_cast<std::uintptr_t>(out + k) % 64 != 0; ++k) out[k] = x[k] / y[k];
  for (; k + 16 <= n; k += 16) _mm512_stream_ps(out + k, _mm512_div_ps(_mm512_loadu_ps(x + k), _mm512_loadu_ps(y + k)));
  for (; k < n; ++k) out[k] = x[k] / y[k];
}

// out[k] = safeDiv(x[k], y[k]) for k in [0, n), written around the caches
// through `piece`, of kPiece floats; `zeros` when some y is 0.
constexpr int kPiece = 1024;
void quotientsOut(float* out, const float* x, const float* y, int n, bool zeros, float* piece) {
  if (kEightDoubles && !zeros) return wideQuotientsOut(out, x, y, n);
  for (int j0 = 0; j0 < n; j0 += kPiece) {
    const int m = std::min(kPiece, n - j0);
    quotients(piece, x + j0, y + j0, m, zeros);
    streamOut(piece, out + j0, m);
  }
}

}  // namespace

// R[i][v][j] = A[i][v][j] over S(j), the flows of every articulation into j
// from the other zones (articulations outer, zones inner). The totals of all
// zones are summed once, then reused by every cell: the ranges of rows from
// the last, which the summing left in the caches, each range in memory order
// (rows taken backwards, the machine fetches them ahead far worse).
void CompMobAttr(Blocks& dataMatrix, int numZon, int numArt) {
  const int Z = numZon, N = numArt;
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const std::vector<float> s = externalInflows(a, Z, N);
  const bool zeros = std::find(s.begin(), s.end(), 0.0f) != s.end();
  parallelFor(Z * N, leastRows(Z), [&](int first, int last) {
    alignas(16) float piece[kPiece];
    for (int task = Z * N - last; task < Z * N - first; ++task) {
      const std::size_t base = static_cast<std::size_t>(task) * Z;
      quotientsOut(&r[base], &a[base], s.data(), Z, zeros, piece);
    }
    streamedOut();
  });
}

}  // namespace kab::CORVANA_KERNELS
