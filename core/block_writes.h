// Writing result blocks that are only written by a routine and not read
// back soon: the values go around the caches where the machine can, which
// saves reading every line of the result from memory before it is written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/vector_width.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kab {

// What a stream writes at k: from[k] bit for bit, 0 + from[k] (a sum of
// that one term, which makes -0 into 0), or 0.
enum class Stream { copy, plusZero, zeros };

#if defined(__x86_64__)
// stream a whole line a store, on processors that have such vectors
// (block_writes.cpp).
void wideStream(Stream kind, const float* from, float* to, std::size_t n);
#endif

// Writes the n values of `kind` from `to` on, with the stores of `width`
// (the kernels pass their own; the build's own below eight doubles); from is
// unused for zeros.
template <Stream kind>
inline void stream(vectors::Width width, const float* from, float* to, std::size_t n) {
#if defined(__x86_64__)
  if (width == vectors::Width::eightDoubles) return wideStream(kind, from, to, n);
#endif
  const auto value = [&](std::size_t k) {
    if constexpr (kind == Stream::copy) return from[k];
    if constexpr (kind == Stream::plusZero) return 0.0f + from[k];
    return 0.0f;
  };
  std::size_t k = 0;
#if defined(__SSE2__)
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 16 != 0; ++k) to[k] = value(k);
  for (; k + 4 <= n; k += 4) {
    __m128 four = _mm_setzero_ps();
    if constexpr (kind == Stream::copy) four = _mm_loadu_ps(from + k);
    if constexpr (kind == Stream::plusZero) four = _mm_add_ps(_mm_setzero_ps(), _mm_loadu_ps(from + k));
    _mm_stream_ps(to + k, four);
  }
#endif
  for (; k < n; ++k) to[k] = value(k);
}

// Writes n values from `from` to `to`, bit for bit.
inline void streamOut(const float* from, float* to, int n) {
  stream<Stream::copy>(vectors::chosen(), from, to, n);
}

// Writes 0 + from[k] to to[k] for k < n.
inline void streamOutPlusZero(const float* from, float* to, int n) {
  stream<Stream::plusZero>(vectors::chosen(), from, to, n);
}

// Writes n zeros from `to` on.
inline void streamZeros(float* to, std::size_t n) {
  stream<Stream::zeros>(vectors::chosen(), nullptr, to, n);
}

// Called by each thread after its last streamOut, before the pool joins:
// the values written around the caches are then in memory for every thread.
inline void streamedOut() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace kab
