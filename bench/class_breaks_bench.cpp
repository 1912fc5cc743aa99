// Natural breaks at the size of the national register: 7,904 comuni, 16
// classes, on heavy-tailed values like their populations. Target: under 200 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "commands/class_breaks.h"

namespace {

std::vector<double> populations(std::size_t n) {
  std::mt19937 gen(2011);
  std::lognormal_distribution<double> size(8.0, 1.3);
  std::vector<double> v(n);
  for (double& x : v) x = std::round(size(gen));
  return v;
}

void BM_NaturalBreaks(benchmark::State& state) {
  const std::vector<double> values = populations(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<double> limits = kab::NaturalBreaks(values, static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(limits.data());
  }
}
BENCHMARK(BM_NaturalBreaks)->Args({7904, 16})->Args({10000, 16})->Unit(benchmark::kMillisecond);

// Distinct values throughout: no ties to shorten the work.
void BM_NaturalBreaksDistinct(benchmark::State& state) {
  std::vector<double> values = populations(10000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] += static_cast<double>(i) * 1e-3;
  for (auto _ : state) {
    std::vector<double> limits = kab::NaturalBreaks(values, 16);
    benchmark::DoNotOptimize(limits.data());
  }
}
BENCHMARK(BM_NaturalBreaksDistinct)->Unit(benchmark::kMillisecond);

void BM_OtherBreaks(benchmark::State& state) {
  const std::vector<double> values = populations(7904);
  for (auto _ : state) {
    benchmark::DoNotOptimize(kab::QuantileBreaks(values, 16).data());
    benchmark::DoNotOptimize(kab::HeadTailBreaks(values, 16).data());
  }
}
BENCHMARK(BM_OtherBreaks)->Unit(benchmark::kMillisecond);

}  // namespace
