#include "indicators/block_allocator.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace kab::block_memory {

namespace {

std::mutex keptMutex;
void* kept = nullptr;
std::size_t keptBytes = 0;
thread_local bool takenZero = false;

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
  std::free(old);  // before asking for more
  // calloc lays a block this large on pages of its own, which the system
  // gives zeroed: none is touched here.
  void* const memory = std::calloc(bytes, 1);
  if (!memory) throw std::bad_alloc();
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
  std::free(old);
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
  std::free(untake(bytes));
}

}  // namespace kab::block_memory
