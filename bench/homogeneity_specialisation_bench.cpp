/*
 * Times four routines of one signature through a shared runner, and OmSemp, which needs a zone
 * index, through its own. Results are as large as the operand except for OmSemp, which has a row
 * per macrozone.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

namespace {

using bench::kArts;
using bench::kZones;

constexpr std::size_t kPuntuale = std::size_t(kZones) * kArts;

void BM_Specialisation(benchmark::State& state, void (*routine)(kab::Blocks&, int, int)) {
  kab::Blocks m{bench::randomBlock(kPuntuale, 1), kab::Block(kPuntuale)};
  for (auto _ : state) {
    routine(m, kZones, kArts);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK_CAPTURE(BM_Specialisation, SpecZon, kab::SpecZon);
BENCHMARK_CAPTURE(BM_Specialisation, SpecRel, kab::SpecRel);
BENCHMARK_CAPTURE(BM_Specialisation, SpecAss, kab::SpecAss);
BENCHMARK_CAPTURE(BM_Specialisation, PluriSpec, kab::PluriSpec);

// 2000 comuni grouped into 100 macrozones, a few comuni left out.
void BM_OmSemp(benchmark::State& state) {
  const int numZon = 100;
  std::vector<int> zonIndex(kZones);
  // Comune 15 goes to 105 % 100 = macrozone 5, while 0, 97, 194 and so on get -1, the mark for no
  // macrozone.
  for (int k = 0; k < kZones; ++k) zonIndex[k] = k % 97 == 0 ? -1 : (k * 7) % numZon;
  kab::Blocks m{bench::randomBlock(kPuntuale, 1), kab::Block(std::size_t(numZon) * kArts)};
  for (auto _ : state) {
    kab::OmSemp(m, numZon, zonIndex, kArts);
    benchmark::DoNotOptimize(m[1].data());
  }
}
BENCHMARK(BM_OmSemp);

}  // namespace
