// The allocator of the value blocks: std::allocator's, with one construction
// more. A cell constructed from a KeptCell keeps the memory it has, so that a
// large new block can be sized without being cleared on one thread and then
// be cleared side by side on the pool (model/value_blocks.cpp). Every other
// construction, Block(n) and resize included, is std::allocator's: zeros.
//
// Large blocks have memory of their own: taken zeroed from the system, whose
// fresh pages need no clearing, and the last one freed kept for the next
// block of its size, whose pages are then already laid out. Results of one
// size follow each other (a routine run again, a conversion redone), and
// laying out fresh pages costs as much as writing them.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace kab {

struct KeptCell {};

namespace block_memory {

inline constexpr std::size_t kLargeBytes = std::size_t{16} << 20;

// Memory of `bytes` (at least kLargeBytes): the kept block when it has that
// size, else fresh from the system; throws std::bad_alloc.
void* take(std::size_t bytes);
void give(void* memory, std::size_t bytes) noexcept;

// Whether the calling thread's last take came fresh from the system, its
// cells all zeros.
bool lastTakenZero() noexcept;

// Whether a freed block of `bytes` is kept, and its return to the system.
bool keeps(std::size_t bytes) noexcept;
void releaseKept() noexcept;

}  // namespace block_memory

template <class T>
class BlockAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;

  BlockAllocator() noexcept = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n < block_memory::kLargeBytes / sizeof(T)) return std::allocator<T>().allocate(n);
    return static_cast<T*>(block_memory::take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n < block_memory::kLargeBytes / sizeof(T))
      std::allocator<T>().deallocate(p, n);
    else
      block_memory::give(p, n * sizeof(T));
  }

  // Only this one construction is the allocator's own; allocator_traits
  // value-initialises and copies as for std::allocator.
  void construct(T*, KeptCell) noexcept {}

  template <class U>
  friend bool operator==(const BlockAllocator&, const BlockAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace kab
