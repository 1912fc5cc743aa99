// The kernels of indicators/distance_decay.cpp: its formulas run side by side
// in vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Distance-decay indicators: exponential and power impedances of a matrix of
// distances d(i, v, j) = A[i][v][j], per articulation or totalled over the
// articulations with the weights mu.
//
// exp and pow are the C library's double functions and their results are
// stored as they come: a zero distance with a positive beta gives +inf in the
// power forms, a negative distance with a non-integer exponent gives NaN, and
// an exponential beyond the float range gives +inf. These are the true values
// of the formulas (an unbounded or undefined impedance), and they stay
// visible in the result rather than passing for ordinary data.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/block_writes.h"
#include "core/thread_pool.h"
#include "indicators/indicators.h"
#include "indicators/kernels/quotient_sums.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS {

namespace {

// R[i][v][j] = term(d, v) for every cell. The cells are independent: the
// origins run side by side, each row in memory order.
template <typename Term>
void articulated(Blocks& dataMatrix, int numRows, int numArt, Term term) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  parallelFor(numRows, leastRows(static_cast<long long>(numArt) * numRows), [&](int first, int last) {
    for (int i = first; i < last; ++i)
      for (int v = 0; v < numArt; ++v)
        for (int j = 0; j < numRows; ++j) {
          const int k = (i * numArt + v) * numRows + j;
          r[k] = static_cast<float>(term(double(a[k]), v));
        }
  });
}

// R[i][j] = finish(S), S the float sum over v ascending of the terms that
// addRow(s, d, n, v) adds to the n sums s from the row d of articulation v. The
// origins are taken one at a time by the threads, so that they end together;
// within a row the sums of all destinations run side by side while each
// articulation's row is read in memory order. A thread claims its next origin
// before it finishes the row (finish may be a call of the C library) and
// fetches that origin's rows ahead meanwhile, a few lines for every few
// destinations, so that reading them overlaps the calls; the finished row is
// written around the caches.
template <typename AddRow, typename Finish>
void totalled(Blocks& dataMatrix, int numRows, int numArt, AddRow addRow, Finish finish) {
  constexpr int kLine = 16;  // floats
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  const std::size_t perOrigin = static_cast<std::size_t>(numArt) * numRows;
  const int least = leastRows(static_cast<long long>(perOrigin));
  const int takers = poolSplitsFinest() ? poolThreads() : std::clamp(numRows / least, 1, poolThreads());
  std::atomic<int> unclaimed{0};
  parallelFor(takers, 1, [&](int, int) {
    std::vector<float> sums(numRows);
    float* __restrict s = sums.data();  // so that the coefficients stay out of the loops
    for (int i = unclaimed++; i < numRows;) {
      const int following = unclaimed++;
      const float* block = &a[i * perOrigin];
      std::fill(s, s + numRows, 0.0f);
      for (int v = 0; v < numArt; ++v) {
        const float* __restrict d = block + static_cast<std::size_t>(v) * numRows;
        addRow(s, d, numRows, v);
      }
      // The following origin's values are numArt lines for every kLine
      // destinations.
      const float* ahead = following < numRows ? &a[following * perOrigin] : nullptr;
      for (int j0 = 0; j0 < numRows; j0 += kLine) {
        const int j1 = std::min(numRows, j0 + kLine);
        for (int j = j0; j < j1; ++j) s[j] = static_cast<float>(finish(s[j]));
        if (ahead != nullptr)
          for (int q = 0; q < numArt; ++q)
            __builtin_prefetch(ahead + (static_cast<std::size_t>(j0) * numArt + q * kLine));
      }
      streamOut(s, &r[static_cast<std::size_t>(i) * numRows], numRows);
      i = following;
    }
    streamedOut();
  });
}

double same(float s) {
  return s;
}

// The terms term(d, v) of a row added to its sums, one addition each.
template <typename Term>
auto adding(Term term) {
  return [term](float* __restrict s, const float* __restrict d, int n, int v) {
    for (int j = 0; j < n; ++j) s[j] = static_cast<float>(double(s[j]) + term(double(d[j]), v));
  };
}

}  // namespace

// exp(-beta(v) d), per articulation.
void Dist1(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  articulated(dataMatrix, numRows, numArt, [&](double d, int v) { return std::exp(-double(coef.beta[v]) * d); });
}

// exp of the sum over v of -mu(v) beta(v) d: the weights multiply the exponent.
// The product -mu(v) beta(v) is formed first, as the formula reads, once per
// articulation.
void Dist2(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  std::array<double, std::size(Coefficients{}.mu)> weight{};
  for (int v = 0; v < numArt; ++v) weight[v] = -double(coef.mu[v]) * coef.beta[v];
  totalled(
      dataMatrix, numRows, numArt,
      [&](float* s, const float* d, int n, int v) { quotient_sums::addScaledPiece(s, d, weight[v], n); },
      [](float s) { return std::exp(double(s)); });
}

// Sum over v of mu(v) exp(-beta(v) d).
void Dist3(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  totalled(dataMatrix, numRows, numArt,
           adding([&](double d, int v) { return coef.mu[v] * std::exp(-double(coef.beta[v]) * d); }), same);
}

// d^-beta(v), per articulation.
void Dist4(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  articulated(dataMatrix, numRows, numArt, [&](double d, int v) { return std::pow(d, -double(coef.beta[v])); });
}

// Sum over v of (mu(v) d)^-beta(v): the weight multiplies the distance.
void Dist5(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  totalled(dataMatrix, numRows, numArt,
           adding([&](double d, int v) { return std::pow(coef.mu[v] * d, -double(coef.beta[v])); }), same);
}

// Sum over v of mu(v) d^-beta(v).
void Dist6(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  totalled(dataMatrix, numRows, numArt,
           adding([&](double d, int v) { return coef.mu[v] * std::pow(d, -double(coef.beta[v])); }), same);
}

}  // namespace kab::CORVANA_KERNELS
