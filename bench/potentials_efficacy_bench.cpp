/*
 * Times the potential routines and Efficacia on random operands. Both operands and the result
 * block are made before the timed loop, so the figures leave out filling and allocation, and every
 * iteration is handed the same m[2].
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;

void runPotential(benchmark::State& state, void (*routine)(kab::Blocks&, int, int)) {
  kab::Blocks m{bench::randomBlock(std::size_t(kZones) * kZones * kArts, 1), bench::randomBlock(kZones * kArts, 2),
                kab::Block(kZones * kArts)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[2].data());
  }
}

void runEfficacia(benchmark::State& state) {
  // The second operand is drawn between -1 and 1, so the routine meets values of both signs.
  kab::Blocks m{bench::randomBlock(kZones * kArts, 1), bench::randomBlock(kZones * kArts, 2, -1, 1),
                kab::Block(kZones * kArts)};
  for (auto _ : state) {
    kab::Efficacia(m, kZones, kArts);
    benchmark::DoNotOptimize(m[2].data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(runPotential, PotenzFruiz, kab::PotenzFruiz)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPotential, PotenzProd, kab::PotenzProd)->Unit(benchmark::kMillisecond);
BENCHMARK(runEfficacia)->Unit(benchmark::kMicrosecond);
