#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;
constexpr std::size_t kRelArts = std::size_t(kZones) * kZones * kArts;

// Flows, costs and population at the largest size; the result in its slot.
void runTransport(benchmark::State& state, void (*routine)(kab::Blocks&, int, int), bool perCapita,
                  int columns) {
  kab::Blocks m{bench::randomBlock(kRelArts, 1), bench::randomBlock(kRelArts, 2), {}, {}};
  const int result = perCapita ? 3 : 2;
  if (perCapita) m[2] = bench::randomBlock(kZones, 3);
  m[result] = kab::Block(std::size_t(kZones) * columns);
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[result].data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(runTransport, Trasp1, kab::Trasp1, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp2, kab::Trasp2, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp3, kab::Trasp3, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp4, kab::Trasp4, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp5, kab::Trasp5, true, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp6, kab::Trasp6, true, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp7, kab::Trasp7, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp8, kab::Trasp8, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp9, kab::Trasp9, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp10, kab::Trasp10, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp11, kab::Trasp11, true, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTransport, Trasp12, kab::Trasp12, true, 1)->Unit(benchmark::kMillisecond);
