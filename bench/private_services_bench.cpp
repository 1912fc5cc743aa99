/*
 * Times the private-service routines through one harness that receives the operand sizes and the
 * result shape as arguments. Each capture passes the sizes of A and B, the result's columns per
 * zone and whether a third operand is present. The blocks are built once before the timed loop and
 * reused by every iteration.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;
// The cast comes first so that the whole product is worked out in std::size_t rather than int.
constexpr std::size_t kRelArts = std::size_t(kZones) * kZones * kArts;

// A of aSize, B of bSize, the result of columns per zone; SurpServ also C.
void runPrivate(benchmark::State& state, void (*routine)(kab::Blocks&, int, int), std::size_t aSize, std::size_t bSize,
                int columns, bool withC) {
  kab::Blocks m{bench::randomBlock(aSize, 1), bench::randomBlock(bSize, 2), {}, {}};
  // The result takes the slot after the last operand: m[2] after A and B, m[3] when C fills m[2].
  // A wrong flag would hand the routine an empty block.
  const int result = withC ? 3 : 2;
  if (withC) m[2] = bench::randomBlock(kZones, 3);
  m[result] = kab::Block(std::size_t(kZones) * columns);
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[result].data());
  }
}

constexpr std::size_t kPoint = std::size_t(kZones) * kArts;

}  // namespace

BENCHMARK_CAPTURE(runPrivate, PotenzFruizTot, kab::PotenzFruizTot, kRelArts, kZones, 1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPrivate, TassoFruiz1, kab::TassoFruiz1, kRelArts, kPoint, kArts, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPrivate, TassoFruiz2, kab::TassoFruiz2, kRelArts, kPoint, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPrivate, EfficaciaDistr, kab::EfficaciaDistr, kZones, kPoint, kArts, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runPrivate, TassoUtilizzo1, kab::TassoUtilizzo1, kRelArts, kPoint, kArts, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPrivate, TassoUtilizzo2, kab::TassoUtilizzo2, kRelArts, kPoint, 1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPrivate, EfficienzaDistr, kab::EfficienzaDistr, kZones, kPoint, 1, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runPrivate, RicavoTot, kab::RicavoTot, kRelArts, kPoint, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPrivate, RicavoAtt, kab::RicavoAtt, kPoint, kPoint, 1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runPrivate, SurpServ, kab::SurpServ, kRelArts, kPoint, 1, true)->Unit(benchmark::kMillisecond);
