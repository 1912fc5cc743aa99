// Independent rows side by side on the machine's cores. Every row (or
// column) is still computed by one thread, in its own order, so the results
// are exactly those of one thread.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace kab {

// Fewer rows than this per thread are not worth a thread.
inline constexpr int kRowsPerThread = 32;

// Calls body(first, last) on consecutive ranges that cover [0, count).
template <typename Body>
void parallelRows(int count, Body body) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int threads = std::clamp(count / kRowsPerThread, 1, cores);
  if (threads == 1) {
    body(0, count);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads - 1));
  for (int t = 1; t < threads; ++t)
    pool.emplace_back([&body, count, threads, t] { body(count * t / threads, count * (t + 1) / threads); });
  body(0, count / threads);
  for (std::thread& thread : pool) thread.join();
}

}  // namespace kab
