/*
 * Times one pass of safeDiv over kZones pairs with divisors of both signs, summing the quotients
 * so that no call can be dropped.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

static void BM_SafeDiv(benchmark::State& state) {
  const kab::Block a = bench::randomBlock(bench::kZones, 1);
  const kab::Block b = bench::randomBlock(bench::kZones, 2, -1.0f, 1.0f);
  for (auto _ : state) {
    float s = 0;
    for (int i = 0; i < bench::kZones; ++i) s += kab::safeDiv(a[i], b[i]);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SafeDiv);
