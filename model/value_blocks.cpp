#include "model/value_blocks.h"

#include <cstdint>
#include <new>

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
// are first touched.
void fillZeros(Block& block, std::size_t count) {
  block.reserve(count);
  platform::adviseHugePages(block.data(), count * sizeof(float));
  block.resize(count, 0.0f);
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
