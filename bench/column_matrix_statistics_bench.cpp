/*
 * Times three statistics routines that return their result instead of writing it to a slot, so the
 * returned object itself goes to DoNotOptimize. Each operand is drawn before its loop.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;

constexpr std::size_t kPuntuale = std::size_t(kZones) * kArts;

// One repeated name per articulation here and per zone below: the lists must match the data in
// length.
const std::vector<std::string> kArtNames(kArts, "articolazione");
const std::vector<std::string> kRowNames(kZones, "comune");

void BM_MedVarDev(benchmark::State& state) {
  const kab::Block a = bench::randomBlock(kPuntuale, 1);
  for (auto _ : state) benchmark::DoNotOptimize(kab::MedVarDev(a, kZones, kArts, kArtNames));
}
BENCHMARK(BM_MedVarDev);

void BM_MinMaxCol(benchmark::State& state) {
  const kab::Block a = bench::randomBlock(kPuntuale, 1);
  for (auto _ : state) benchmark::DoNotOptimize(kab::MinMaxCol(a, kZones, kArts, kArtNames, kRowNames));
}
BENCHMARK(BM_MinMaxCol);

void BM_MinMaxMat(benchmark::State& state) {
  // 20,000 x 2000 = 40 million values, hence the millisecond unit on this one.
  const kab::Block a = bench::randomBlock(kPuntuale * kZones, 11);
  for (auto _ : state) benchmark::DoNotOptimize(kab::MinMaxMat(a, kZones, kArts, kArtNames, kRowNames));
}
BENCHMARK(BM_MinMaxMat)->Unit(benchmark::kMillisecond);

}  // namespace
