/*
 * Times twelve routines that take one operand in slot 0 and leave the result in slot 1. Eight work
 * on a block of zones by articulations; the other four take a value per pair of zones and
 * articulation and have two more int arguments.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;

constexpr std::size_t kPuntuale = std::size_t(kZones) * kArts;
constexpr std::size_t kRelazionale = kPuntuale * kZones;

void BM_Puntuale(benchmark::State& state, void (*routine)(kab::Blocks&, int, int)) {
  // Operand and result have the same 20,000 values, so one runner fits all eight routines.
  kab::Blocks m{bench::randomBlock(kPuntuale, 1), kab::Block(kPuntuale)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK_CAPTURE(BM_Puntuale, PercCol, kab::PercCol);
BENCHMARK_CAPTURE(BM_Puntuale, PercRow, kab::PercRow);
BENCHMARK_CAPTURE(BM_Puntuale, VarPercRow, kab::VarPercRow);
BENCHMARK_CAPTURE(BM_Puntuale, MedioRow, kab::MedioRow);
BENCHMARK_CAPTURE(BM_Puntuale, Mediano, kab::Mediano);
BENCHMARK_CAPTURE(BM_Puntuale, ModaleRow, kab::ModaleRow);
BENCHMARK_CAPTURE(BM_Puntuale, NormMinMax, kab::NormMinMax);
BENCHMARK_CAPTURE(BM_Puntuale, NormZeroMax, kab::NormZeroMax);

void BM_MatrixTotals(benchmark::State& state, void (*routine)(kab::Blocks&, int, int, int, int)) {
  // Kept static because the benchmark library may call this function several times for each
  // capture, and refilling 40 million values each time would be slow.
  static const kab::Block a = bench::randomBlock(kRelazionale, 11);
  // The result drops one of the two zone dimensions, from 40 million values to 20,000.
  kab::Blocks m{a, kab::Block(kPuntuale)};
  for (auto _ : state) {
    routine(m, kZones, kArts, 1, 1);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK_CAPTURE(BM_MatrixTotals, TotMatRow, kab::TotMatRow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatrixTotals, TotMatCol, kab::TotMatCol)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatrixTotals, MedMatRow, kab::MedMatRow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatrixTotals, MedMatCol, kab::MedMatCol)->Unit(benchmark::kMillisecond);

}  // namespace
