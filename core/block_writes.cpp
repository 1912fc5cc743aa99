/*
 * Fills memory with 64-byte stores that go around the caches. wideStream turns the run-time kind
 * into one of three instantiations of wideLines, so the kind is settled before the loops start.
 */
#include "core/block_writes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kab {

#if defined(__x86_64__)
namespace {

template <Stream kind>
__attribute__((target("avx512f"))) void wideLines(const float* from, float* to, std::size_t n) {
  const auto value = [&](std::size_t k) {
    if constexpr (kind == Stream::copy) return from[k];
    if constexpr (kind == Stream::plusZero) return 0.0f + from[k];
    return 0.0f;
  };
  std::size_t k = 0;
  // The streaming store needs an address on a 64-byte line, so cells go singly up to one: from 48
  // bytes past a line, four floats.
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 64 != 0; ++k) to[k] = value(k);
  for (; k + 16 <= n; k += 16) {
    __m512 line = _mm512_setzero_ps();
    if constexpr (kind == Stream::copy) line = _mm512_loadu_ps(from + k);
    if constexpr (kind == Stream::plusZero) line = _mm512_add_ps(_mm512_setzero_ps(), _mm512_loadu_ps(from + k));
    _mm512_stream_ps(to + k, line);
  }
  // Fewer than 16 cells are left here.
  for (; k < n; ++k) to[k] = value(k);
}

}  // namespace

__attribute__((target("avx512f"))) void wideStream(Stream kind, const float* from, float* to, std::size_t n) {
  switch (kind) {
    case Stream::copy:
      return wideLines<Stream::copy>(from, to, n);
    case Stream::plusZero:
      return wideLines<Stream::plusZero>(from, to, n);
    case Stream::zeros:
      return wideLines<Stream::zeros>(from, to, n);
  }
}
#endif

}  // namespace kab
