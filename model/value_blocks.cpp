#include "model/value_blocks.h"

#include <cstdint>
#include <new>

#include "indicators/thread_pool.h"
#include "platform/free_memory.h"

namespace kab {

namespace {

std::optional<std::size_t> injectedLimit;

// Asking the system costs a read of /proc: small blocks fit without asking.
constexpr std::size_t kAlwaysFits = std::size_t{16} << 20;

void checkFits(std::size_t count) {
  if (count > SIZE_MAX / sizeof(float)) throw std::bad_alloc();
  const std::size_t bytes = count * sizeof(float);
  if (injectedLimit) {
    if (bytes > *injectedLimit) throw std::bad_alloc();
  } else if (bytes > kAlwaysFits) {
    const std::optional<std::size_t> free = platform::availableMemory();
    if (free && bytes > *free) throw std::bad_alloc();
  }
}

// count zeros, laid on huge pages where the system allows them before they
// are first touched, the pages of a large block laid out on the pool.
void fillZeros(Block& block, std::size_t count) {
  block.reserve(count);
  const std::size_t bytes = count * sizeof(float);
  platform::adviseHugePages(block.data(), bytes);
  if (bytes > kAlwaysFits) {
    // Pieces of whole pages from the first page boundary in the block.
    char* const start = reinterpret_cast<char*>(block.data());
    const std::size_t skip =
        (platform::kHugePage - reinterpret_cast<std::uintptr_t>(start) % platform::kHugePage) % platform::kHugePage;
    const int pieces = static_cast<int>((bytes - skip) / platform::kHugePage);
    parallelFor(pieces, 1, [&](int first, int last) {
      platform::populatePages(start + skip + first * platform::kHugePage, (last - first) * platform::kHugePage);
    });
  }
  block.resize(count);  // value-initialised: one clearing of the whole, not a fill value by value
}

}  // namespace

Block makeBlock(std::size_t count) {
  checkFits(count);
  Block block;
  fillZeros(block, count);
  return block;
}

std::shared_ptr<Block> newBlock(std::size_t count) {
  checkFits(count);
  auto block = std::make_shared<Block>();
  fillZeros(*block, count);
  return block;
}

void setBlockLimit(std::optional<std::size_t> bytes) {
  injectedLimit = bytes;
}

}  // namespace kab
