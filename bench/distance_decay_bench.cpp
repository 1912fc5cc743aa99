/*
 * Times six routines that take a set of coefficients besides the blocks. One runner serves them
 * all, and its flag sets the size of the result block.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;

constexpr std::size_t kMatrix = std::size_t(kZones) * kZones;

void BM_DistanceDecay(benchmark::State& state, void (*routine)(kab::Blocks&, int, int, const kab::Coefficients&),
                      bool articulated) {
  // Distances of 1 to 100 and coefficients of every articulation.
  static const kab::Block a = bench::randomBlock(kMatrix * kArts, 11, 1.0f, 100.0f);
  // Over the ten articulations beta rises from 0.05 to 0.95 and mu falls from 1 to 0.1, so no two
  // share their coefficients.
  kab::Coefficients coef;
  for (int v = 0; v < kArts; ++v) {
    coef.beta[v] = 0.05f + 0.1f * v;
    coef.mu[v] = 1.0f / (v + 1);
  }
  // An articulated result is as large as the operand, 40 million values; otherwise it is one
  // matrix of 4 million. The flag has to agree with the routine it is registered with.
  kab::Blocks m{a, kab::Block(articulated ? a.size() : kMatrix)};
  for (auto _ : state) {
    routine(m, kZones, kArts, coef);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK_CAPTURE(BM_DistanceDecay, Dist1, kab::Dist1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DistanceDecay, Dist2, kab::Dist2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DistanceDecay, Dist3, kab::Dist3, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DistanceDecay, Dist4, kab::Dist4, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DistanceDecay, Dist5, kab::Dist5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DistanceDecay, Dist6, kab::Dist6, false)->Unit(benchmark::kMillisecond);

}  // namespace
