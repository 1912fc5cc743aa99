// The kernels of indicators/urban_indicators.cpp: its formulas run side by side
// in vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Urban indicators: the surplus that the zones offer to each zone, measured
// with the logarithm of a zone quantity and the costs of reaching the zone,
// and revenue indices relating a zone quantity to the flows reaching it.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernels/quotient_sums.h"
#include "indicators/kernels/vector_terms.h"
#include "indicators/kernels/wide_row_sums.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {
namespace {

using zone_sums::rel;

using steps::LogTerms;

LogTerms logTerms(const Block& x, float alfabeta) {
  LogTerms terms{std::vector<double>(x.size(), 0.0), std::vector<char>(x.size(), 0)};
  // A logarithm costs as much as some hundred additions: ranges of a few
  // thousand values are worth a thread.
  constexpr int kLogsPerRange = 2048;
  parallelFor(static_cast<int>(x.size()), kLogsPerRange, [&](int first, int last) {
    for (int k = first; k < last; ++k)
      if (x[k] > 0.0f) {
        terms.value[k] = double(alfabeta) * std::log(double(x[k]));
        terms.counts[k] = 1;
      }
  });
  return terms;
}

// G[j] = Σ over v ascending of mu[v] × B[i][v][j], for every j of row zone i.
void weightedCosts(const Block& B, int Z, int N, int i, const Coefficients& coef, float* G) {
  std::fill(G, G + Z, 0.0f);
  for (int v = 0; v < N; ++v) quotient_sums::addScaledPiece(G, &B[rel(i, v, 0, Z, N)], coef.mu[v], Z);
}

// Calls rows(i0, count, G) for groups of `side` row zones side by side on the
// pool, G holding the weighted costs of each zone of the group, Z apart.
template <class Rows>
void costGroups(const Block& B, int Z, int N, int side, const Coefficients& coef, Rows rows) {
  const int groups = (Z + side - 1) / side;
  parallelFor(groups, leastRows(static_cast<long long>(Z) * N * side), [&](int first, int last) {
    std::vector<float> G(static_cast<std::size_t>(side) * Z);
    for (int g = first; g < last; ++g) {
      const int i0 = g * side, count = std::min(side, Z - i0);
      for (int q = 0; q < count; ++q) weightedCosts(B, Z, N, i0 + q, coef, &G[static_cast<std::size_t>(q) * Z]);
      rows(i0, count, G.data());
    }
  });
}

// out[r] = Σ over j ascending of term(r, j) for the rows r of a group, eight
// side by side; a term left out is +0, which leaves a float sum (never -0)
// as it was.
template <class Term>
void groupSums(int rows, int Z, Term term, float* out) {
  constexpr int kSide = zone_sums::kSide;
  int r[kSide];
  auto each = [&](int q, int, int j) { return term(q, j); };
  int r0 = 0;
  for (; r0 + kSide <= rows; r0 += kSide) {
    for (int q = 0; q < kSide; ++q) r[q] = r0 + q;
    float* o[] = {out + r0};
    zone_sums::rowSums<kSide>(r, nullptr, 1, Z, each, o);
  }
  for (; r0 < rows; ++r0) {
    float* o[] = {out + r0};
    zone_sums::rowSums<1>(&r0, nullptr, 1, Z, each, o);
  }
}

// out[q] = Σ over j ascending of (ln.value[j] − G) where ln counts j, with
// G = float(0 + mu × b[q][j]): SurpAtt with one articulation for four row
// zones b[q], G made in the lanes. Four destinations of the four rows are
// read at once, then turned so that each lane holds one row's sum; a term
// left out is masked to +0.
void surplusFour(const LogTerms& ln, const float* const* b, double mu, int Z, float* out) {
  int j = 0;
  float s[4] = {};
  using namespace vector_terms;
  const __m128d zero = _mm_setzero_pd(), mu2 = _mm_set1_pd(mu);
  __m128d lo = zero, hi = zero;  // rows 0, 1 and 2, 3
  for (; j + 4 <= Z; j += 4) {
    __m128 b0 = _mm_loadu_ps(b[0] + j), b1 = _mm_loadu_ps(b[1] + j);
    __m128 b2 = _mm_loadu_ps(b[2] + j), b3 = _mm_loadu_ps(b[3] + j);
    _MM_TRANSPOSE4_PS(b0, b1, b2, b3);  // bk: the four rows at destination j + k
    const __m128 bk[4] = {b0, b1, b2, b3};
    for (int k = 0; k < 4; ++k) {
      const __m128d value = _mm_set1_pd(ln.value[j + k]);
      const __m128d keep = _mm_castsi128_pd(_mm_set1_epi64x(ln.counts[j + k] ? -1 : 0));
      const __m128d gLo = addRounded(zero, _mm_mul_pd(mu2, low2(bk[k])));
      const __m128d gHi = addRounded(zero, _mm_mul_pd(mu2, high2(bk[k])));
      lo = addRounded(lo, _mm_and_pd(keep, _mm_sub_pd(value, gLo)));
      hi = addRounded(hi, _mm_and_pd(keep, _mm_sub_pd(value, gHi)));
    }
  }
  _mm_storeu_ps(s, toFloat4(lo, hi));
  for (; j < Z; ++j)
    for (int q = 0; q < 4; ++q) {
      const float G = static_cast<float>(0.0f + mu * b[q][j]);
      const double surplus = ln.value[j] - G;
      s[q] = static_cast<float>(s[q] + (ln.counts[j] ? surplus : 0.0));
    }
  std::copy(s, s + 4, out);
}

inline constexpr int kMaxPairs = 5;  // ten articulations

// The log terms of a Puntuale block of N articulations laid out for vector
// lanes: `stride` lanes a zone, the last padded; keep holds all ones where
// the term counts, zeros where it is left out.
struct LaneTerms {
  std::vector<double> value, keep;
};

LaneTerms laneTerms(const LogTerms& ln, int Z, int N, int stride) {
  LaneTerms lanes{std::vector<double>(std::size_t(Z) * stride), std::vector<double>(std::size_t(Z) * stride)};
  for (int j = 0; j < Z; ++j)
    for (int v = 0; v < N; ++v) {
      const std::size_t at = std::size_t(j) * stride + v, k = std::size_t(j) * N + v;
      lanes.value[at] = ln.value[k];
      lanes.keep[at] = std::bit_cast<double>(ln.counts[k] ? ~std::uint64_t(0) : std::uint64_t(0));
    }
  return lanes;
}

// out[q * N + v] = Σ over j ascending of (ln[j][v] − b[q][j]) where ln
// counts (j, v), for two row zones b[q] and their N articulations, a pair
// of articulations in each pair of lanes.
template <int P>
void perCapitaSums(const LaneTerms& ln, const float* const* b, int Z, int N, float* out) {
  using namespace vector_terms;
  __m128d s[2][P];
  for (int q = 0; q < 2; ++q)
    for (int p = 0; p < P; ++p) s[q][p] = _mm_setzero_pd();
  for (int j = 0; j < Z; ++j) {
    const double* value = &ln.value[std::size_t(j) * 2 * P];
    const double* keep = &ln.keep[std::size_t(j) * 2 * P];
    for (int q = 0; q < 2; ++q) {
      const __m128d cost = _mm_set1_pd(b[q][j]);
      for (int p = 0; p < P; ++p)
        s[q][p] =
            addRounded(s[q][p], _mm_and_pd(_mm_load_pd(keep + 2 * p), _mm_sub_pd(_mm_load_pd(value + 2 * p), cost)));
    }
  }
  for (int q = 0; q < 2; ++q) {
    double lanes[2 * P];
    for (int p = 0; p < P; ++p) _mm_storeu_pd(lanes + 2 * p, s[q][p]);
    for (int v = 0; v < N; ++v) out[q * N + v] = static_cast<float>(lanes[v]);
  }
}

// The same sums on processors with eight double lanes a vector, the zones
// in the lanes: the rows of 8P zones, turned eight destinations at a time so
// that one vector holds eight zones' costs at one destination, which then
// serves every articulation; P × N chains of additions side by side. Each
// lane adds its own zone's terms in order, as perCapitaSums does.
template <int N>
inline constexpr int kZoneVectors = N <= 5 ? 2 : 1;

template <int N>
__attribute__((target("avx512f"))) void perCapitaZones(const LogTerms& ln, const float* const* b, int Z, float* out) {
  constexpr int P = kZoneVectors<N>, kZones = 8 * P;
  __m512d s[P][N];
  for (auto& zones : s)
    for (auto& sum : zones) sum = _mm512_setzero_pd();
  int j = 0;
  for (; j + 8 <= Z; j += 8) {
    if (j % 16 == 0)  // the rows lie far apart, more streams than the machine fetches ahead by itself
      for (int q = 0; q < kZones; ++q) _mm_prefetch(reinterpret_cast<const char*>(b[q] + j + 128), _MM_HINT_T0);
    __m256 c[P][8];
    for (int p = 0; p < P; ++p) {
      for (int r = 0; r < 8; ++r) c[p][r] = _mm256_loadu_ps(b[8 * p + r] + j);
      vector_terms::turnEight(c[p]);
    }
    for (int k = 0; k < 8; ++k) {
      const std::size_t at = std::size_t(j + k) * N;
      for (int p = 0; p < P; ++p) {
        const __m512d cost = vector_terms::toDoubles(c[p][k]);
        for (int v = 0; v < N; ++v) {
          const __mmask8 keep = static_cast<__mmask8>(-ln.counts[at + v]);
          const __m512d term = _mm512_maskz_sub_pd(keep, _mm512_set1_pd(ln.value[at + v]), cost);
          s[p][v] = vector_terms::addRoundedEight(s[p][v], term);
        }
      }
    }
  }
  for (int p = 0; p < P; ++p)
    for (int v = 0; v < N; ++v) {
      float lanes[8];
      _mm256_storeu_ps(lanes, vector_terms::toFloats(s[p][v]));
      for (int r = 0; r < 8; ++r) out[(8 * p + r) * N + v] = lanes[r];
    }
  for (; j < Z; ++j)
    for (int q = 0; q < kZones; ++q)
      for (int v = 0; v < N; ++v) {
        const std::size_t at = std::size_t(j) * N + v;
        out[q * N + v] = static_cast<float>(out[q * N + v] + (ln.counts[at] ? ln.value[at] - b[q][j] : 0.0));
      }
}

template <int... N>
constexpr auto zoneKernels(std::integer_sequence<int, N...>) {
  return std::array{std::pair{kZoneVectors<N + 2> * 8, &perCapitaZones<N + 2>}...};
}

// The costs of the terms of surplusRowSums: the values of B as they are, or
// weighted by mu as float(0 + mu × b), eight at a time or one.
struct AsTheyAre {
  __attribute__((target("avx512f"))) __m256 operator()(__m256 x8, int) const { return x8; }
  float operator()(float x) const { return x; }
};
struct WeightedBy {
  double mu;
  __attribute__((target("avx512f"))) __m256 operator()(__m256 x8, int) const {
    const __m512d product = _mm512_mul_pd(_mm512_set1_pd(mu), vector_terms::toDoubles(x8));
    return vector_terms::toFloats(_mm512_add_pd(_mm512_setzero_pd(), product));
  }
  float operator()(float x) const { return static_cast<float>(0.0f + mu * x); }
};

// S[q] = Σ over j ascending, where ln counts j, of ln.value[j] − cost(b[q][j]),
// for wide_row_sums::kRows rows b side by side, on processors with vectors
// of eight doubles: the sums of SurpPro with one articulation, b its rows
// of B, and those of SurpAtt, b its rows of B or the zones' weighted costs.
template <class Cost>
__attribute__((target("avx512f"))) void surplusRowSums(const LogTerms& ln, const float* const* b, int Z, Cost cost,
                                                       float* S) {
  std::fill(S, S + wide_row_sums::kRows, 0.0f);
  wide_row_sums::sums(
      b, Z, cost,
      [&](int, __m256 c, int j) __attribute__((target("avx512f"))) {
        return ln.counts[j] ? _mm512_sub_pd(_mm512_set1_pd(ln.value[j]), vector_terms::toDoubles(c))
                            : _mm512_setzero_pd();
      },
      [&](int, float x, int j) { return ln.counts[j] ? ln.value[j] - cost(x) : 0.0; }, S);
}

// S[q] = Σ over j ascending, where ln counts j, of (ln.value[j] − g[q][j]) ×
// c[q][j]: the sums of SurpTot for wide_row_sums::kRows zones side by side,
// g their weighted costs and c their rows of C at one articulation. Eight
// destinations of eight rows of each are turned so that one vector holds
// the eight rows at one destination.
__attribute__((target("avx512f"))) void surplusTotalSums(const LogTerms& ln, const float* const* g,
                                                         const float* const* c, int Z, float* S) {
  constexpr int kVectors = wide_row_sums::kRows / 8;
  __m512d sum[kVectors];
  for (__m512d& p : sum) p = _mm512_setzero_pd();
  int j = 0;
  for (; j + 8 <= Z; j += 8) {
    if (j % 16 == 0)  // the rows of C lie far apart, more streams than the machine fetches ahead by itself
      for (int q = 0; q < wide_row_sums::kRows; ++q)
        _mm_prefetch(reinterpret_cast<const char*>(c[q] + j + 128), _MM_HINT_T0);
    __m256 gt[kVectors][8], ct[kVectors][8];
    for (int p = 0; p < kVectors; ++p) {
      for (int r = 0; r < 8; ++r)
        gt[p][r] = _mm256_loadu_ps(g[8 * p + r] + j), ct[p][r] = _mm256_loadu_ps(c[8 * p + r] + j);
      vector_terms::turnEight(gt[p]);
      vector_terms::turnEight(ct[p]);
    }
    for (int k = 0; k < 8; ++k) {
      if (!ln.counts[j + k]) continue;  // its term is +0, which leaves every sum as it was
      const __m512d value = _mm512_set1_pd(ln.value[j + k]);
      for (int p = 0; p < kVectors; ++p) {
        const __m512d surplus = _mm512_sub_pd(value, vector_terms::toDoubles(gt[p][k]));
        sum[p] = vector_terms::addRoundedEight(sum[p], _mm512_mul_pd(surplus, vector_terms::toDoubles(ct[p][k])));
      }
    }
  }
  for (int p = 0; p < kVectors; ++p) _mm256_storeu_ps(S + 8 * p, vector_terms::toFloats(sum[p]));
  for (; j < Z; ++j)
    if (ln.counts[j])
      for (int q = 0; q < wide_row_sums::kRows; ++q)
        S[q] = static_cast<float>(S[q] + (ln.value[j] - g[q][j]) * c[q][j]);
}

// R[i][v] = S, or safeDiv(S, C[i]) where there is a C, for every zone i,
// from sums(b, S) for groups of `side` row zones on the pool: b their rows
// of B, a group short of zones repeating its last, S their sums [q * N + v].
template <class Sums>
void zoneGroups(const Block& B, const Block* C, Block& R, int Z, int N, int side, Sums sums) {
  const int groups = (Z + side - 1) / side;
  parallelFor(groups, leastRows(static_cast<long long>(Z) * N * side), [&](int first, int last) {
    std::vector<const float*> b(side);
    std::vector<float> S(static_cast<std::size_t>(side) * N);
    for (int g = first; g < last; ++g) {
      const int i0 = g * side, count = std::min(side, Z - i0);
      for (int q = 0; q < side; ++q) b[q] = &B[std::size_t(i0 + std::min(q, count - 1)) * Z];
      sums(b.data(), S.data());
      for (int q = 0; q < count; ++q)
        for (int v = 0; v < N; ++v)
          R[std::size_t(i0 + q) * N + v] = C ? safeDiv(S[q * N + v], (*C)[i0 + q]) : S[q * N + v];
    }
  });
}

}  // namespace

// R[i] = Σ over j with A[j] > 0 of (alfabeta × ln A[j] − G), G the
// mu-weighted costs from i to j over the N articulations of B. Many zones'
// sums run side by side.
void SurpAtt(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  const int Z = numRows, N = numArt;
  const LogTerms ln = logTerms(dataMatrix[0], coef.alfabeta);
  Block& R = dataMatrix[2];
  // Thirty-two zones side by side: with one articulation their costs are
  // weighted in the lanes, straight from their rows of B.
  constexpr int side = wide_row_sums::kRows;
  if (kEightDoubles && N == 1)
    return zoneGroups(dataMatrix[1], nullptr, R, Z, 1, side,
                      [&](const float* const* b, float* S) { surplusRowSums(ln, b, Z, WeightedBy{coef.mu[0]}, S); });
  if (kEightDoubles)
    return costGroups(dataMatrix[1], Z, N, side, coef, [&](int i0, int count, const float* G) {
      const float* g[side];  // a group short of zones repeats its last zone
      for (int q = 0; q < side; ++q) g[q] = G + static_cast<std::size_t>(std::min(q, count - 1)) * Z;
      float S[side];
      surplusRowSums(ln, g, Z, AsTheyAre{}, S);
      std::copy(S, S + count, &R[i0]);
    });
  if (N == 1) {  // four zones at a time, straight from their rows of B
    const int groups = (Z + 3) / 4;
    return parallelFor(groups, leastRows(static_cast<long long>(Z) * 4), [&](int first, int last) {
      for (int g = first; g < last; ++g) {
        const float* b[4];
        float s[4];
        const int i0 = g * 4, count = std::min(4, Z - i0);
        for (int q = 0; q < 4; ++q) b[q] = &dataMatrix[1][static_cast<std::size_t>(i0 + std::min(q, count - 1)) * Z];
        surplusFour(ln, b, coef.mu[0], Z, s);
        std::copy(s, s + count, &R[i0]);
      }
    });
  }
  costGroups(dataMatrix[1], Z, N, zone_sums::kSide, coef, [&](int i0, int count, const float* G) {
    groupSums(
        count, Z,
        [&](int q, int j) {
          const double surplus = ln.value[j] - G[static_cast<std::size_t>(q) * Z + j];
          return ln.counts[j] ? surplus : 0.0;
        },
        &R[i0]);
  });
}

// R[i][m] = Σ over j with A[j] > 0 of (alfabeta × ln A[j] − G) × C[i][m][j],
// G as in SurpAtt (the same for every m); R is dataMatrix[3]. The sums of a
// few zones run side by side, eight in all.
void SurpTot(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  const int Z = numRows, N = numArt;
  const int side = std::max(1, zone_sums::kSide / std::max(N, 1));
  const LogTerms ln = logTerms(dataMatrix[0], coef.alfabeta);
  const Block& C = dataMatrix[2];
  Block& R = dataMatrix[3];
  if (kEightDoubles) {
    constexpr int wide = wide_row_sums::kRows;
    return costGroups(dataMatrix[1], Z, N, wide, coef, [&](int i0, int count, const float* G) {
      const float *g[wide], *c[wide];  // a group short of zones repeats its last zone
      for (int m = 0; m < N; ++m) {
        for (int q = 0; q < wide; ++q) {
          const int k = std::min(q, count - 1);
          g[q] = G + static_cast<std::size_t>(k) * Z, c[q] = &C[rel(i0 + k, m, 0, Z, N)];
        }
        float S[wide];
        surplusTotalSums(ln, g, c, Z, S);
        for (int q = 0; q < count; ++q) R[static_cast<std::size_t>(i0 + q) * N + m] = S[q];
      }
    });
  }
  costGroups(dataMatrix[1], Z, N, side, coef, [&](int i0, int count, const float* G) {
    // Row r of the group: zone i0 + r / N, articulation r % N of C.
    groupSums(
        count * N, Z,
        [&](int r, int j) {
          const int q = r / N, m = r % N;
          const double surplus = ln.value[j] - G[static_cast<std::size_t>(q) * Z + j];
          const double term = surplus * C[rel(i0 + q, m, j, Z, N)];
          return ln.counts[j] ? term : 0.0;
        },
        &R[static_cast<std::size_t>(i0) * N]);
  });
}

// R[i][v] = safeDiv(Σ over j with A[j][v] > 0 of (alfabeta × ln A[j][v] −
// B[i][j]), C[i]); B has one articulation, its cost is not weighted by mu.
// The sums of a few zones run side by side, at least eight in all.
void SurpPro(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  const int Z = numRows, N = numArt;
  const LogTerms ln = logTerms(dataMatrix[0], coef.alfabeta);
  const Block& B = dataMatrix[1];
  const Block& C = dataMatrix[2];
  Block& R = dataMatrix[3];
  if (kEightDoubles && N == 1)
    return zoneGroups(B, &C, R, Z, N, wide_row_sums::kRows,
                      [&](const float* const* b, float* S) { surplusRowSums(ln, b, Z, AsTheyAre{}, S); });
  if (kEightDoubles && N >= 2 && N <= 2 * kMaxPairs) {
    static constexpr auto kernels = zoneKernels(std::make_integer_sequence<int, 2 * kMaxPairs - 1>{});
    const auto [zones, sums] = kernels[N - 2];
    return zoneGroups(B, &C, R, Z, N, zones, [&, sums = sums](const float* const* b, float* S) { sums(ln, b, Z, S); });
  }
  // Two or more articulations: each zone's sums side by side in lanes, two
  // zones at a time.
  if (N >= 2 && N <= 2 * kMaxPairs) {
    constexpr decltype(&perCapitaSums<1>) kernels[kMaxPairs] = {perCapitaSums<1>, perCapitaSums<2>, perCapitaSums<3>,
                                                                perCapitaSums<4>, perCapitaSums<5>};
    const int pairs = (N + 1) / 2;
    const LaneTerms lanes = laneTerms(ln, Z, N, 2 * pairs);
    return zoneGroups(B, &C, R, Z, N, 2,
                      [&](const float* const* b, float* S) { kernels[pairs - 1](lanes, b, Z, N, S); });
  }
  const std::vector<float> S = zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) {
    const std::size_t k = static_cast<std::size_t>(j) * N + v;
    const double surplus = ln.value[k] - B[static_cast<std::size_t>(i) * Z + j];
    return ln.counts[k] ? surplus : 0.0;
  });
  for (int i = 0; i < Z; ++i)
    for (int v = 0; v < N; ++v) R[static_cast<std::size_t>(i) * N + v] = safeDiv(S[i * N + v], C[i]);
}

// R[j] = safeDiv(Σ v A[j][v], Σ v Σ i B[i][v][j]).
void RicavoPotTot(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> inflow =
      zone_sums::perDestination(Z, N, [&](int i, int v, int j) { return B[rel(i, v, j, Z, N)]; });
  for (int j = 0; j < Z; ++j) {
    float total = 0;
    for (int v = 0; v < N; ++v) total = static_cast<float>(total + double(A[static_cast<std::size_t>(j) * N + v]));
    R[j] = safeDiv(total, inflow[j]);
  }
}

// R[j][v] = safeDiv(A[j][v], Σ i B[i][v][j]).
void RicavoPotArt(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> inflow =
      zone_sums::perDestinationByArt(Z, N, [&](int i, int v, int j) { return B[rel(i, v, j, Z, N)]; });
  for (std::size_t k = 0; k < inflow.size(); ++k) R[k] = safeDiv(A[k], inflow[k]);
}

// R[j] = safeDiv(Σ v Σ i A[i][v][j], B[j]).
void RicavoUnit(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const Block& B = dataMatrix[1];
  Block& R = dataMatrix[2];
  const std::vector<float> inflow =
      zone_sums::perDestination(Z, N, [&](int i, int v, int j) { return A[rel(i, v, j, Z, N)]; });
  for (int j = 0; j < Z; ++j) R[j] = safeDiv(inflow[j], B[j]);
}

}  // namespace kab::CORVANA_KERNELS
