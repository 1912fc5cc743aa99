// The allocator of the value blocks: std::allocator's, with one construction
// more. A cell constructed from a KeptCell keeps the memory it has, so that a
// large new block can be sized without being cleared on one thread and then
// be cleared side by side on the pool (model/value_blocks.cpp). Every other
// construction, Block(n) and resize included, is std::allocator's: zeros.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace kab {

struct KeptCell {};

template <class T>
class BlockAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;

  BlockAllocator() noexcept = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }

  // Only this one construction is the allocator's own; allocator_traits
  // value-initialises and copies as for std::allocator.
  void construct(T*, KeptCell) noexcept {}

  template <class U>
  friend bool operator==(const BlockAllocator&, const BlockAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace kab
