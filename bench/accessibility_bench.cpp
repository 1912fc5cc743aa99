/*
 * Times six routines on random operands of 2000 zones and 10 articulations, each handed as a
 * function pointer to one of two runners. The runners differ in the shape of the operands they
 * build, and both take the result from slot 2. Blocks are filled before the loop, so that work is
 * not timed.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;
constexpr std::size_t kRel = std::size_t(kZones) * kZones;

void runAccessibility(benchmark::State& state, void (*routine)(kab::Blocks&, int, int)) {
  // The first operand has a value per pair of zones and articulation, 2000 x 2000 x 10 = 40
  // million floats; the result has 20,000.
  kab::Blocks m{bench::randomBlock(kRel * kArts, 1), bench::randomBlock(kZones, 2), kab::Block(kZones * kArts)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[2].data());
  }
}

void runIndependence(benchmark::State& state, void (*routine)(kab::Blocks&, int, int)) {
  // Here the matrix has no articulations, so 4 million values; the second operand carries them
  // instead.
  kab::Blocks m{bench::randomBlock(kRel, 3), bench::randomBlock(kZones * kArts, 4), kab::Block(kZones * kArts)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[2].data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(runAccessibility, AccSempl, kab::AccSempl)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runAccessibility, AccSemplNetta, kab::AccSemplNetta)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runAccessibility, InfSempl, kab::InfSempl)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runAccessibility, InfSemplNetta, kab::InfSemplNetta)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runIndependence, Indipendenza, kab::Indipendenza)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runIndependence, IndipendenzaNetta, kab::IndipendenzaNetta)->Unit(benchmark::kMillisecond);
