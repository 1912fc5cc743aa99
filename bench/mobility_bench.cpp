/*
 * Times seven mobility routines through two runners, one for a single matrix and one for a matrix
 * with articulations. The first reads its result from slot 2, the second from slot 1.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;

constexpr std::size_t kMatrix = std::size_t(kZones) * kZones;

void BM_SingleMatrix(benchmark::State& state, void (*routine)(kab::Blocks&, int)) {
  // The same three blocks serve all four routines: 4 million flows, a vector of 2000 and a result
  // of one value per zone.
  kab::Blocks m{bench::randomBlock(kMatrix, 11), bench::randomBlock(kZones, 2), kab::Block(kZones)};
  for (auto _ : state) {
    routine(m, kZones);
    benchmark::DoNotOptimize(m[2].data());
  }
}
BENCHMARK_CAPTURE(BM_SingleMatrix, Generazione, kab::Generazione)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SingleMatrix, Attrazione, kab::Attrazione)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SingleMatrix, AutoContDom, kab::AutoContDom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SingleMatrix, AutoContOff, kab::AutoContOff)->Unit(benchmark::kMillisecond);

void BM_Composition(benchmark::State& state, void (*routine)(kab::Blocks&, int, int), bool relazionale) {
  // The captures share this function and so this static: its 40 million values are drawn once, on
  // the first run.
  static const kab::Block a = bench::randomBlock(kMatrix * kArts, 11);
  // The flag picks a result as large as the operand or one of 2000 x 10 = 20,000 values, and has
  // to suit the routine.
  kab::Blocks m{a, kab::Block(relazionale ? a.size() : std::size_t(kZones) * kArts)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK_CAPTURE(BM_Composition, CompMobGen, kab::CompMobGen, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Composition, CompMobAttr, kab::CompMobAttr, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Composition, CompMobInt, kab::CompMobInt, false)->Unit(benchmark::kMillisecond);

}  // namespace
