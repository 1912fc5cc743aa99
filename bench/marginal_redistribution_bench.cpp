/*
 * Times Redistr on a random flow matrix and two vectors, with the result in slot 3.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kZones;

// A 2000-zone flow matrix balanced over 10 iterations.
void BM_Redistr(benchmark::State& state) {
  const std::size_t matrix = std::size_t(kZones) * kZones;
  // A row of 2000 flows averaging 50 sums to about 100,000, the upper bound of the two vectors.
  kab::Blocks m{bench::randomBlock(matrix, 11), bench::randomBlock(kZones, 2, 0.0f, 1.0e5f),
                bench::randomBlock(kZones, 3, 0.0f, 1.0e5f), kab::Block(matrix)};
  for (auto _ : state) {
    kab::Redistr(m, kZones, 10);
    benchmark::DoNotOptimize(m[3].data());
  }
}
BENCHMARK(BM_Redistr)->Unit(benchmark::kMillisecond);

}  // namespace
