/*
 * Times arithmetic routines on blocks of 2000 zones and 10 articulations. Routines with the same
 * signature share a runner that takes a function pointer; those that need an extra argument are
 * called directly. Operands fill the first slots of m and the result is read from the last.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;

constexpr std::size_t kPuntuale = std::size_t(kZones) * kArts;
// 20,000 x 2000 = 40 million; kPuntuale is already a size_t, so the product is not computed in
// int.
constexpr std::size_t kRelazionale = kPuntuale * kZones;

// Filled on first use and then shared by the matrix benchmarks, so the 40 million random values
// are drawn only once.
const kab::Block& relazionale() {
  static const kab::Block b = bench::randomBlock(kRelazionale, 11);
  return b;
}

void BM_PuntualePair(benchmark::State& state, void (*routine)(kab::Blocks&, int, int)) {
  // Seeds 1 and 2 give operands that differ, so no routine is timed combining a block with its own
  // copy.
  kab::Blocks m{bench::randomBlock(kPuntuale, 1), bench::randomBlock(kPuntuale, 2), kab::Block(kPuntuale)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[2].data());
  }
}
BENCHMARK_CAPTURE(BM_PuntualePair, Somma, kab::Somma);
BENCHMARK_CAPTURE(BM_PuntualePair, Differenza, kab::Differenza);
BENCHMARK_CAPTURE(BM_PuntualePair, Prodotto, kab::Prodotto);
BENCHMARK_CAPTURE(BM_PuntualePair, Rapporto, kab::Rapporto);

void BM_ProdVettCost(benchmark::State& state) {
  kab::Blocks m{bench::randomBlock(kPuntuale, 1), kab::Block(kPuntuale)};
  for (auto _ : state) {
    kab::ProdVettCost(m, kZones, kArts, 1.5);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK(BM_ProdVettCost);

void BM_SelArt(benchmark::State& state) {
  // SelArt gets a result of one value per zone, 2000 against the operand's 20,000.
  kab::Blocks m{bench::randomBlock(kPuntuale, 1), kab::Block(kZones)};
  for (auto _ : state) {
    kab::SelArt(m, kZones, kArts, 3);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK(BM_SelArt);

void BM_ProdMatrCost(benchmark::State& state) {
  kab::Blocks m{relazionale(), kab::Block(kRelazionale)};
  for (auto _ : state) {
    kab::ProdMatrCost(m, kZones, kArts, 1.5);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK(BM_ProdMatrCost)->Unit(benchmark::kMillisecond);

void BM_MatrixByVector(benchmark::State& state, void (*routine)(kab::Blocks&, int, int)) {
  // The vector has one value per zone, with no articulations, while the result is as large as the
  // matrix.
  kab::Blocks m{relazionale(), bench::randomBlock(kZones, 2), kab::Block(kRelazionale)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[2].data());
  }
}
BENCHMARK_CAPTURE(BM_MatrixByVector, ProdMatrVett1, kab::ProdMatrVett1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatrixByVector, ProdMatrVett2, kab::ProdMatrVett2)->Unit(benchmark::kMillisecond);

}  // namespace
