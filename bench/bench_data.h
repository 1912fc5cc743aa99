// Random operand blocks for the benchmarks: fixed seed, so runs compare.
#pragma once

#include <benchmark/benchmark.h>

#include <random>

#include "core/value_blocks.h"
#include "indicators/indicators.h"

namespace bench {

inline constexpr int kZones = 2000;
inline constexpr int kArts = 10;

// Made as the program makes an operand it loads: a large block on huge pages
// where the system allows them.
inline kab::Block randomBlock(std::size_t size, unsigned seed, float lo = 0.0f, float hi = 100.0f) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(lo, hi);
  kab::Block b = kab::makeBlock(size);
  for (float& x : b) x = dist(gen);
  return b;
}

inline constexpr std::size_t kRelArts = std::size_t(kZones) * kZones * kArts;

// Two Relazionale operands (flows and costs) at the largest size, with a
// Puntuale third (population) for the per-capita routines; the result in its slot.
inline void runFlowsAndCosts(benchmark::State& state, void (*routine)(kab::Blocks&, int, int), bool perCapita,
                             int columns) {
  kab::Blocks m{randomBlock(kRelArts, 1), randomBlock(kRelArts, 2), {}, {}};
  const int result = perCapita ? 3 : 2;
  if (perCapita) m[2] = randomBlock(kZones, 3);
  m[result] = kab::Block(std::size_t(kZones) * columns);
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[result].data());
  }
}

}  // namespace bench
