/*
 * Times the surplus and revenue routines on generated blocks. Each runner builds its operands and
 * a result block once, then hands them to loop, which calls the routine on the same blocks in
 * every iteration, so allocation and random filling stay outside the measured time.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;
// One factor is widened before multiplying, so the product is computed in std::size_t rather than
// int.
constexpr std::size_t kRel = std::size_t(kZones) * kZones;

kab::Coefficients coefficients() {
  kab::Coefficients coef;
  coef.alfabeta = 1.5f;
  for (int v = 0; v < kArts; ++v) coef.mu[v] = 0.1f * (v + 1);
  return coef;
}

template <class Run>
void loop(benchmark::State& state, kab::Blocks& m, int result, Run run) {
  // The result block is not cleared between iterations. DoNotOptimize keeps its data pointer in
  // use, so the work is not dropped as unused.
  for (auto _ : state) {
    run(m);
    benchmark::DoNotOptimize(m[result].data());
  }
}

void runSurpAtt(benchmark::State& state) {
  kab::Blocks m{bench::randomBlock(kZones, 1, -10, 100), bench::randomBlock(kRel * kArts, 2), kab::Block(kZones), {}};
  loop(state, m, 2, [](kab::Blocks& b) { kab::SurpAtt(b, kZones, kArts, coefficients()); });
}

void runSurpPro(benchmark::State& state) {
  kab::Blocks m{bench::randomBlock(kZones * kArts, 1, -10, 100), bench::randomBlock(kRel, 2),
                bench::randomBlock(kZones, 3), kab::Block(kZones * kArts)};
  loop(state, m, 3, [](kab::Blocks& b) { kab::SurpPro(b, kZones, kArts, coefficients()); });
}

void runSurpTot(benchmark::State& state) {
  kab::Blocks m{bench::randomBlock(kZones, 1, -10, 100), bench::randomBlock(kRel * kArts, 2),
                bench::randomBlock(kRel * kArts, 3), kab::Block(kZones * kArts)};
  loop(state, m, 3, [](kab::Blocks& b) { kab::SurpTot(b, kZones, kArts, coefficients()); });
}

void runRevenue(benchmark::State& state, void (*routine)(kab::Blocks&, int, int), bool flowsFirst, int columns) {
  // With flowsFirst the point block has one value per zone, otherwise one per zone and
  // articulation.
  kab::Block point = bench::randomBlock(std::size_t(kZones) * (flowsFirst ? 1 : kArts), 1);
  kab::Block flows = bench::randomBlock(kRel * kArts, 2);
  // Operand order matters, since routines find their inputs by position; the result is always
  // block 2.
  kab::Blocks m{flowsFirst ? flows : point, flowsFirst ? point : flows, kab::Block(kZones * columns), {}};
  loop(state, m, 2, [routine](kab::Blocks& b) { routine(b, kZones, kArts); });
}

}  // namespace

BENCHMARK(runSurpAtt)->Unit(benchmark::kMillisecond);
BENCHMARK(runSurpPro)->Unit(benchmark::kMillisecond);
BENCHMARK(runSurpTot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runRevenue, RicavoPotTot, kab::RicavoPotTot, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runRevenue, RicavoPotArt, kab::RicavoPotArt, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runRevenue, RicavoUnit, kab::RicavoUnit, true, 1)->Unit(benchmark::kMillisecond);
