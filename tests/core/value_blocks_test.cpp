// New value blocks are zeros even where their memory held values before: a
// large block is cleared by its maker, on the pool, not as a vector is.
#include "core/value_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

#include "core/thread_pool.h"
#include "core/vector_width.h"

namespace {

// Fills a block larger than `count` floats with 7 and frees it, then one of
// `count`, so that the allocator has dirty memory at hand for the next block:
// the system's or the block kept for reuse.
void freeDirtyBlock(std::size_t count) {
  for (const std::size_t size : {count + count / 2 + 1024, count}) {
    kab::Block dirty(size);
    std::fill(dirty.begin(), dirty.end(), 7.0f);
  }
}

bool allZero(const kab::Block& b, std::size_t count) {
  return b.size() == count && std::all_of(b.begin(), b.end(), [](float x) { return x == 0.0f; });
}

}  // namespace

TEST(ValueBlocks, NewBlocksAreZerosOverMemoryUsedBefore) {
  const std::function<kab::Block(std::size_t)> makers[] = {
      [](std::size_t n) { return kab::makeBlock(n); },
      [](std::size_t n) { return std::move(*kab::newBlock(n)); },
      [](std::size_t n) { return kab::Block(n); },
      [](std::size_t n) {
        kab::Block b(n, 5.0f);
        b.resize(n / 3);
        b.resize(n);
        std::fill_n(b.begin(), n / 3, 0.0f);
        return b;
      },
  };
  // Below and above the size cleared on the pool (16 MB), and a count that
  // ends inside a page.
  const std::size_t counts[] = {1000, std::size_t{3} << 20, (std::size_t{5} << 20) + 12345, std::size_t{8} << 20};
  // On one thread and on all, and on the narrow vectors, whose writes other
  // processors take.
  using kab::vectors::Width;
  const std::pair<int, Width> runs[] = {{1, kab::vectors::widest()}, {0, kab::vectors::widest()}, {0, Width::base}};
  for (const auto& [threads, width] : runs)
    for (std::size_t m = 0; m < std::size(makers); ++m)
      for (const std::size_t count : counts) {
        kab::setPoolThreads(threads);
        const kab::vectors::UseWidth use(width);
        freeDirtyBlock(count);
        EXPECT_TRUE(allZero(makers[m](count), count))
            << "maker " << m << ", " << count << " floats, " << threads << " threads"
            << " on " << kab::vectors::name(width);
      }
  kab::setPoolThreads(0);
}
