/*
 * Keeps one process-wide width, at first the widest the processor runs, which a UseWidth replaces
 * while it lives and then puts back.
 */
#include "core/vector_width.h"

#include <atomic>

namespace kab::vectors {
namespace {

Width asked() {
#if defined(__x86_64__)
  // Widest first: a processor with AVX-512 also passes the AVX2 test.
  if (__builtin_cpu_supports("avx512f")) return Width::eightDoubles;
  if (__builtin_cpu_supports("avx2")) return Width::fourDoubles;
  return Width::base;
#else
  return Width::plain;
#endif
}

std::atomic<Width>& choice() {
  static std::atomic<Width> width = widest();
  return width;
}

}  // namespace

Width widest() {
  static const Width width = asked();
  return width;
}

Width chosen() {
  return choice().load(std::memory_order_relaxed);
}

UseWidth::UseWidth(Width width) : before_(chosen()) {
  // Relies on the enumerators rising in width: eightDoubles asked where widest() is fourDoubles
  // stores fourDoubles.
  choice().store(width <= widest() ? width : widest(), std::memory_order_relaxed);
}

UseWidth::~UseWidth() {
  // Nested objects must end in reverse order, or an inner width is put back last.
  choice().store(before_, std::memory_order_relaxed);
}

const char* name(Width width) {
  switch (width) {
    case Width::plain:
      return "the plain formula";
    case Width::base:
      return "the build's own vectors";
    case Width::fourDoubles:
      return "vectors of four doubles";
    case Width::eightDoubles:
      return "vectors of eight doubles";
  }
  return "";
}

}  // namespace kab::vectors
