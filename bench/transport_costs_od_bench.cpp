/*
 * Registers Trasp1 to Trasp12 with the shared runner runFlowsAndCosts, so a new routine of the
 * same signature needs one more line here and no loop of its own. The last argument is kArts for
 * the odd numbers and 1 for the even ones.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

using bench::kArts;
using bench::runFlowsAndCosts;

BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp1, kab::Trasp1, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp2, kab::Trasp2, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp3, kab::Trasp3, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp4, kab::Trasp4, false, 1)->Unit(benchmark::kMillisecond);
// The flag is true for Trasp5, Trasp6, Trasp11 and Trasp12 and false for the other eight.
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp5, kab::Trasp5, true, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp6, kab::Trasp6, true, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp7, kab::Trasp7, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp8, kab::Trasp8, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp9, kab::Trasp9, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp10, kab::Trasp10, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp11, kab::Trasp11, true, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, Trasp12, kab::Trasp12, true, 1)->Unit(benchmark::kMillisecond);
