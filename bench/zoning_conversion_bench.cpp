// Conversion to macrozones and filtering at the largest size: 2000 comuni,
// 10 articulations, a Relazionale block of 40 million floats.
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"
#include "zoning/operand_filtering.h"
#include "zoning/zoning_conversion.h"

namespace {

// Comuni dealt to `zones` zones in turn, one in fifty without a zone.
std::vector<int> dealtZones(int zones) {
  std::vector<int> index(bench::kZones);
  for (int k = 0; k < bench::kZones; ++k) index[k] = k % 50 == 49 ? -1 : k % zones;
  return index;
}

void BM_ConvertRelazionale(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0)), convType = static_cast<int>(state.range(1));
  const kab::Block values = bench::randomBlock(bench::kRelArts, 1);
  const std::vector<int> index = dealtZones(zones);
  for (auto _ : state) {
    kab::Block result = kab::convertRelazionale(values, bench::kZones, bench::kArts, index, zones, convType);
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_ConvertRelazionale)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ConvertPuntuale(benchmark::State& state) {
  const kab::Block values = bench::randomBlock(std::size_t(bench::kZones) * bench::kArts, 2);
  const std::vector<int> index = dealtZones(100);
  for (auto _ : state) {
    kab::Block result = kab::convertPuntuale(values, bench::kZones, bench::kArts, index, 100, 1);
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_ConvertPuntuale)->Unit(benchmark::kMicrosecond);

// Narrowing to a zone of half the comuni and widening back.
void BM_FilterRelazionale(benchmark::State& state) {
  const kab::Block values = bench::randomBlock(bench::kRelArts, 3);
  const std::vector<int> members = kab::zoneMembers(dealtZones(2), bench::kZones, 0);
  for (auto _ : state) {
    kab::Block part = kab::narrowOperand(values, 1, bench::kZones, bench::kArts, members);
    kab::Block whole = kab::widenOperand(part, 1, bench::kZones, bench::kArts, members);
    benchmark::DoNotOptimize(whole.data());
  }
}
BENCHMARK(BM_FilterRelazionale)->Unit(benchmark::kMillisecond);

}  // namespace
