/*
 * Times the public-service routines, with one harness for those that take just blocks and sizes
 * and another for those that also read coefficients. Both put two random operands in m[0] and m[1]
 * and a preallocated result in m[2], then call the routine repeatedly on those same blocks. The
 * captures give the result's columns per zone, 1 or kArts.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;
constexpr std::size_t kRelArts = std::size_t(kZones) * kZones * kArts;

void runPublic(benchmark::State& state, void (*routine)(kab::Blocks&, int, int), std::size_t aSize, std::size_t bSize,
               int columns) {
  kab::Blocks m{
      bench::randomBlock(aSize, 1), bench::randomBlock(bSize, 2), kab::Block(std::size_t(kZones) * columns), {}};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[2].data());
  }
}

// Flows and times at the largest size, half of the times within the limit.
void runConditioned(benchmark::State& state, void (*routine)(kab::Blocks&, int, int, const kab::Coefficients&),
                    int columns) {
  kab::Coefficients coef;
  // tLim is the one coefficient set here; the others keep the values a fresh Coefficients has.
  coef.tLim = 50;
  kab::Blocks m{
      bench::randomBlock(kRelArts, 1), bench::randomBlock(kRelArts, 2), kab::Block(std::size_t(kZones) * columns), {}};
  for (auto _ : state) {
    routine(m, kZones, kArts, coef);
    benchmark::DoNotOptimize(m[2].data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(runPublic, SpesaTotArt, kab::SpesaTotArt, kRelArts, kZones, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPublic, UtOffEsist, kab::UtOffEsist, kRelArts, kZones, 1)->Unit(benchmark::kMillisecond);
// The operand sizes are swapped against the two captures above: here the small block of kZones
// values comes first.
BENCHMARK_CAPTURE(runPublic, CostoUnitFruitEff, kab::CostoUnitFruitEff, kZones, kRelArts, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runConditioned, AutoSoddisfTot, kab::AutoSoddisfTot, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runConditioned, AutoSoddisfArt, kab::AutoSoddisfArt, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runConditioned, AutoContTotForn, kab::AutoContTotForn, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runConditioned, AutoContArtForn, kab::AutoContArtForn, kArts)->Unit(benchmark::kMillisecond);
