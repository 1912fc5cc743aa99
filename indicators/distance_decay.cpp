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
#include <cmath>

#include "indicators/indicators.h"
#include "indicators/kernels/kernel_table.h"

namespace kab {

namespace {

// R[i][v][j] = term(d, v) for every cell, origins, then destinations, then
// articulations.
template <typename Term>
void articulated(Blocks& dataMatrix, int numRows, int numArt, Term term) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numRows; ++i)
    for (int j = 0; j < numRows; ++j)
      for (int v = 0; v < numArt; ++v) {
        const int k = (i * numArt + v) * numRows + j;
        r[k] = static_cast<float>(term(double(a[k]), v));
      }
}

// R[i][j] = finish(S), S the float sum over v ascending of term(d, v).
template <typename Term, typename Finish>
void totalled(Blocks& dataMatrix, int numRows, int numArt, Term term, Finish finish) {
  const Block& a = dataMatrix[0];
  Block& r = dataMatrix[1];
  for (int i = 0; i < numRows; ++i)
    for (int j = 0; j < numRows; ++j) {
      float s = 0;
      for (int v = 0; v < numArt; ++v)
        s = static_cast<float>(double(s) + term(double(a[(i * numArt + v) * numRows + j]), v));
      r[i * numRows + j] = static_cast<float>(finish(s));
    }
}

double same(float s) {
  return s;
}

}  // namespace

// exp(-beta(v) d), per articulation.
void Dist1(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().Dist1) return kernel(dataMatrix, numRows, numArt, coef);
  articulated(dataMatrix, numRows, numArt, [&](double d, int v) { return std::exp(-double(coef.beta[v]) * d); });
}

// exp of the sum over v of -mu(v) beta(v) d: the weights multiply the exponent.
void Dist2(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().Dist2) return kernel(dataMatrix, numRows, numArt, coef);
  totalled(
      dataMatrix, numRows, numArt, [&](double d, int v) { return -double(coef.mu[v]) * coef.beta[v] * d; },
      [](float s) { return std::exp(double(s)); });
}

// Sum over v of mu(v) exp(-beta(v) d).
void Dist3(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().Dist3) return kernel(dataMatrix, numRows, numArt, coef);
  totalled(
      dataMatrix, numRows, numArt, [&](double d, int v) { return coef.mu[v] * std::exp(-double(coef.beta[v]) * d); },
      same);
}

// d^-beta(v), per articulation.
void Dist4(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().Dist4) return kernel(dataMatrix, numRows, numArt, coef);
  articulated(dataMatrix, numRows, numArt, [&](double d, int v) { return std::pow(d, -double(coef.beta[v])); });
}

// Sum over v of (mu(v) d)^-beta(v): the weight multiplies the distance.
void Dist5(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().Dist5) return kernel(dataMatrix, numRows, numArt, coef);
  totalled(
      dataMatrix, numRows, numArt, [&](double d, int v) { return std::pow(coef.mu[v] * d, -double(coef.beta[v])); },
      same);
}

// Sum over v of mu(v) d^-beta(v).
void Dist6(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef) {
  if (const auto kernel = kernels().Dist6) return kernel(dataMatrix, numRows, numArt, coef);
  totalled(
      dataMatrix, numRows, numArt, [&](double d, int v) { return coef.mu[v] * std::pow(d, -double(coef.beta[v])); },
      same);
}

}  // namespace kab
