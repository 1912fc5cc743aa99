#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;
constexpr std::size_t kRelArts = std::size_t(kZones) * kZones * kArts;

void runInternalTotal(benchmark::State& state, void (*routine)(kab::Blocks&, int, int), bool perCapita,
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

BENCHMARK_CAPTURE(runInternalTotal, TraspInt1, kab::TraspInt1, false, kArts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runInternalTotal, TraspInt2, kab::TraspInt2, false, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runInternalTotal, TraspInt3, kab::TraspInt3, false, kArts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runInternalTotal, TraspInt4, kab::TraspInt4, false, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runInternalTotal, TraspInt5, kab::TraspInt5, true, kArts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runInternalTotal, TraspInt6, kab::TraspInt6, true, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runInternalTotal, TraspTot1, kab::TraspTot1, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runInternalTotal, TraspTot2, kab::TraspTot2, false, 1)->Unit(benchmark::kMillisecond);
