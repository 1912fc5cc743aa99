// An allocator for vectors sized large at the start and mostly left unused
// (the register's outlines, room for every comune's 40 points): their memory
// comes zeroed from calloc, whose fresh pages need no clearing, and the
// value-initialisation of each element is skipped, so that the pages are laid
// out only where elements are written. Only for types whose value-initialised
// form is all zero bytes, in vectors made at their size and never shrunk: a
// vector that grows again within its room would find what was there.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace kab {

template <class T>
class ZeroedAllocator {
 public:
  using value_type = T;
  static_assert(std::is_trivially_copyable_v<T>, "the elements must be plain bytes");

  ZeroedAllocator() noexcept = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (void* memory = std::calloc(n, sizeof(T))) return static_cast<T*>(memory);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }

  // Value-initialised: the zeros calloc left.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace kab
