#include "core/block_allocator.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace kab::block_memory {

namespace {

std::mutex keptMutex;
void* kept = nullptr;
std::size_t keptBytes = 0;
thread_local bool takenZero = false;

// A large block starts on a cache line: its rows then start on whole lines
// wherever their length is a multiple of a line, and the kernels that write
// around the caches write whole lines. Not on a page or a huge page, where
// every block would begin at the same place in the caches' sets. The
// memory the system gave is noted just before the block.
constexpr std::size_t kAlign = 64;

void* fromSystem(std::size_t bytes) {
  // calloc lays a block this large on pages of its own, which the system
  // gives zeroed: none of the block's is touched here.
  void* const raw = std::calloc(bytes + kAlign, 1);
  if (!raw) throw std::bad_alloc();
  const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + kAlign - 1) & ~(kAlign - 1);
  reinterpret_cast<void**>(start)[-1] = raw;
  return reinterpret_cast<void*>(start);
}

void toSystem(void* memory) noexcept {
  if (memory) std::free(static_cast<void**>(memory)[-1]);
}

// The kept block, no longer kept.
void* untake(std::size_t& bytes) {
  const std::lock_guard lock(keptMutex);
  void* const memory = kept;
  bytes = keptBytes;
  kept = nullptr;
  return memory;
}

}  // namespace

void* take(std::size_t bytes) {
  std::size_t oldBytes = 0;
  void* const old = untake(oldBytes);
  if (old && oldBytes == bytes) {
    takenZero = false;
    return old;
  }
  toSystem(old);  // before asking for more
  void* const memory = fromSystem(bytes);
  takenZero = true;
  return memory;
}

void give(void* memory, std::size_t bytes) noexcept {
  void* old;
  {
    const std::lock_guard lock(keptMutex);
    old = kept;
    kept = memory;
    keptBytes = bytes;
  }
  toSystem(old);
}

bool lastTakenZero() noexcept {
  return takenZero;
}

bool keeps(std::size_t bytes) noexcept {
  const std::lock_guard lock(keptMutex);
  return kept && keptBytes == bytes;
}

void releaseKept() noexcept {
  std::size_t bytes;
  toSystem(untake(bytes));
}

}  // namespace kab::block_memory
