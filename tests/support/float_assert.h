// Exact comparison of float blocks that names every differing cell with the
// expected value, the value got and their difference.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <random>
#include <span>
#include <sstream>

// Either side may be a value block, any other vector of floats or a list.
inline ::testing::AssertionResult sameFloats(std::span<const float> expected, std::span<const float> got) {
  std::ostringstream out;
  out.precision(9);
  if (expected.size() != got.size()) out << "size " << got.size() << ", expected " << expected.size();
  for (std::size_t k = 0; k < got.size() && k < expected.size(); ++k)
    if (!(expected[k] == got[k]))
      out << "\n  [" << k << "] expected " << expected[k] << ", got " << got[k] << ", difference "
          << double(got[k]) - double(expected[k]);
  if (out.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << out.str();
}

// Bit for bit, NaN and the sign of zero included; the cells that differ by
// value are listed.
inline ::testing::AssertionResult sameBits(std::span<const float> expected, std::span<const float> got) {
  if (expected.size() == got.size() &&
      (got.empty() || std::memcmp(expected.data(), got.data(), got.size() * sizeof(float)) == 0))
    return ::testing::AssertionSuccess();
  ::testing::AssertionResult values = sameFloats(expected, got);
  if (!values) return values << "\n  (bit patterns differ)";
  for (std::size_t k = 0; k < got.size(); ++k)
    if (std::memcmp(&expected[k], &got[k], sizeof(float)) != 0)
      return ::testing::AssertionFailure() << "[" << k << "] equal values of other bits (the sign of a zero)";
  return ::testing::AssertionFailure();
}

inline ::testing::AssertionResult sameFloats(std::initializer_list<float> expected, std::span<const float> got) {
  return sameFloats(std::span<const float>(expected.begin(), expected.size()), got);
}
inline ::testing::AssertionResult sameBits(std::initializer_list<float> expected, std::span<const float> got) {
  return sameBits(std::span<const float>(expected.begin(), expected.size()), got);
}

// Values of mixed magnitudes (a mantissa of 0.1 to 9.9 times a power of two
// up to 2^maxExponent either way) from a fixed seed: float sums of them round
// differently when their order changes, so they show a reordered sum.
class MixedValues {
 public:
  explicit MixedValues(unsigned seed, int maxExponent = 6) : gen_(seed), exponent_(-maxExponent, maxExponent) {}
  float operator()() {
    const float m = mantissa_(gen_);
    return std::ldexp(m, exponent_(gen_));
  }

 private:
  std::mt19937 gen_;
  std::uniform_real_distribution<float> mantissa_{0.1f, 9.9f};
  std::uniform_int_distribution<int> exponent_;
};
