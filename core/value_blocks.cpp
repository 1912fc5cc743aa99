#include "core/value_blocks.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

#include "core/block_writes.h"
#include "core/free_memory.h"
#include "core/thread_pool.h"

namespace kab {

namespace {

std::optional<std::size_t> injectedLimit;

// Asking the system costs a read of /proc: small blocks fit without asking.
// Larger ones have the block memory of their own, whose fresh or kept
// memory the makers below tell apart.
constexpr std::size_t kAlwaysFits = block_memory::kLargeBytes;

void checkFits(std::size_t count) {
  if (count > SIZE_MAX / sizeof(float)) throw std::bad_alloc();
  const std::size_t bytes = count * sizeof(float);
  if (injectedLimit) {
    if (bytes > *injectedLimit) throw std::bad_alloc();
  } else if (bytes > kAlwaysFits && !block_memory::keeps(bytes)) {
    block_memory::releaseKept();  // its memory counts as free
    const std::optional<std::size_t> free = platform::availableMemory();
    if (free && bytes > *free) throw std::bad_alloc();
  }
}

// The cells [k, end) of a block about to be made, each a KeptCell: a block
// built from them has its size and memory as allocated, nothing written.
struct KeptCells {
  using iterator_category = std::forward_iterator_tag;
  using value_type = KeptCell;
  using difference_type = std::ptrdiff_t;
  using pointer = const KeptCell*;
  using reference = KeptCell;

  std::size_t k = 0;

  KeptCell operator*() const { return {}; }
  KeptCells& operator++() {
    ++k;
    return *this;
  }
  KeptCells operator++(int) { return {k++}; }
  bool operator==(const KeptCells&) const = default;
  difference_type operator-(const KeptCells& other) const { return static_cast<difference_type>(k - other.k); }
};

// A large block of count cells as its memory comes; a block fresh from the
// system is laid on huge pages where the system allows them, before its
// pages are first touched.
Block uncleared(std::size_t count) {
  Block block(KeptCells{0}, KeptCells{count});
  if (block_memory::lastTakenZero()) platform::adviseHugePages(block.data(), count * sizeof(float));
  return block;
}

// count zeros. A large block fresh from the system is zeros already; the
// kept block of its size, memory used before, is cleared in pieces of whole
// pages side by side on the pool, around the caches: its old values need
// not be read first.
Block zeros(std::size_t count) {
  checkFits(count);
  const std::size_t bytes = count * sizeof(float);
  if (bytes <= kAlwaysFits) return Block(count);
  Block block = uncleared(count);
  if (block_memory::lastTakenZero()) return block;
  char* const start = reinterpret_cast<char*>(block.data());
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) / platform::kHugePage;
  const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(start) + bytes - 1) / platform::kHugePage;
  parallelFor(static_cast<int>(last - first + 1), 1, [&](int from, int to) {
    char* const begin = std::max(start, reinterpret_cast<char*>((first + from) * platform::kHugePage));
    char* const end = std::min(start + bytes, reinterpret_cast<char*>((first + to) * platform::kHugePage));
    streamZeros(reinterpret_cast<float*>(begin), (end - begin) / sizeof(float));
    streamedOut();
  });
  return block;
}

}  // namespace

Block makeBlock(std::size_t count) {
  return zeros(count);
}

// Below the large blocks too, the memory is left as it comes: clearing a
// block of 2000 x 2000 cells on one thread costs as much as filling it.
Block blockToFill(std::size_t count) {
  checkFits(count);
  return count * sizeof(float) <= kAlwaysFits ? Block(KeptCells{0}, KeptCells{count}) : uncleared(count);
}

std::shared_ptr<Block> newBlock(std::size_t count) {
  return std::make_shared<Block>(zeros(count));
}

void setBlockLimit(std::optional<std::size_t> bytes) {
  injectedLimit = bytes;
}

}  // namespace kab
