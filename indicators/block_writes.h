// Writing result blocks that are only written by a routine and not read
// back soon: the values go around the caches where the machine can, which
// saves reading every line of the result from memory before it is written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "indicators/processor_vectors.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kab {

// streamOut, streamOutPlusZero and streamZeros a whole line a store, on
// processors that have such vectors (block_writes.cpp).
void wideStreamOut(const float* from, float* to, int n);
void wideStreamOutPlusZero(const float* from, float* to, int n);
void wideStreamZeros(float* to, std::size_t n);

// Writes n values from `from` to `to`, bit for bit.
inline void streamOut(const float* from, float* to, int n) {
  if (processor::hasAvx512f()) return wideStreamOut(from, to, n);
  int k = 0;
#if defined(__SSE2__)
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 16 != 0; ++k) to[k] = from[k];
  for (; k + 4 <= n; k += 4) _mm_stream_ps(to + k, _mm_loadu_ps(from + k));
#endif
  for (; k < n; ++k) to[k] = from[k];
}

// Writes 0 + from[k] to to[k] for k < n: each value as a sum of that one
// term, which makes -0 into 0.
inline void streamOutPlusZero(const float* from, float* to, int n) {
  if (processor::hasAvx512f()) return wideStreamOutPlusZero(from, to, n);
  int k = 0;
#if defined(__SSE2__)
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 16 != 0; ++k) to[k] = 0.0f + from[k];
  for (; k + 4 <= n; k += 4) _mm_stream_ps(to + k, _mm_add_ps(_mm_setzero_ps(), _mm_loadu_ps(from + k)));
#endif
  for (; k < n; ++k) to[k] = 0.0f + from[k];
}

// Writes n zeros from `to` on.
inline void streamZeros(float* to, std::size_t n) {
  if (processor::hasAvx512f()) return wideStreamZeros(to, n);
  std::size_t k = 0;
#if defined(__SSE2__)
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 16 != 0; ++k) to[k] = 0.0f;
  for (; k + 4 <= n; k += 4) _mm_stream_ps(to + k, _mm_setzero_ps());
#endif
  for (; k < n; ++k) to[k] = 0.0f;
}

// Called by each thread after its last streamOut, before the pool joins:
// the values written around the caches are then in memory for every thread.
inline void streamedOut() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace kab
