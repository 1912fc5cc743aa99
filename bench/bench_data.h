// Random operand blocks for the benchmarks: fixed seed, so runs compare.
#pragma once

#include <random>

#include "indicators/indicators.h"

namespace bench {

inline constexpr int kZones = 2000;
inline constexpr int kArts = 10;

inline kab::Block randomBlock(std::size_t size, unsigned seed, float lo = 0.0f, float hi = 100.0f) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(lo, hi);
  kab::Block b(size);
  for (float& x : b) x = dist(gen);
  return b;
}

}  // namespace bench
