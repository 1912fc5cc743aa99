/*
 * Registers eight transport cost routines with the shared runner runFlowsAndCosts, which receives
 * the routine, a flag that is true for TraspInt5 and TraspInt6, and a count that alternates
 * between kArts and 1.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

using bench::kArts;
using bench::runFlowsAndCosts;

BENCHMARK_CAPTURE(runFlowsAndCosts, TraspInt1, kab::TraspInt1, false, kArts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, TraspInt2, kab::TraspInt2, false, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, TraspInt3, kab::TraspInt3, false, kArts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, TraspInt4, kab::TraspInt4, false, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, TraspInt5, kab::TraspInt5, true, kArts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, TraspInt6, kab::TraspInt6, true, 1)->Unit(benchmark::kMicrosecond);
// The unit changes how the times are reported, not what is measured.
BENCHMARK_CAPTURE(runFlowsAndCosts, TraspTot1, kab::TraspTot1, false, kArts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFlowsAndCosts, TraspTot2, kab::TraspTot2, false, 1)->Unit(benchmark::kMillisecond);
