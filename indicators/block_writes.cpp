/*
 * Writes floats sixteen at a time with AVX-512 stores that bypass the caches, with single stores
 * before the first 64-byte boundary and for the remainder. These stores are weakly ordered, so
 * streamedOut must follow before other threads read.
 */
#include "indicators/block_writes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kab {

#if defined(__x86_64__)
__attribute__((target("avx512f"))) void wideStreamOut(const float* from, float* to, int n) {
  int k = 0;
  // The streaming store faults off a 64-byte boundary: a target 48 bytes past one takes four
  // single values first.
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 64 != 0; ++k) to[k] = from[k];
  for (; k + 16 <= n; k += 16) _mm512_stream_ps(to + k, _mm512_loadu_ps(from + k));
  for (; k < n; ++k) to[k] = from[k];
}

__attribute__((target("avx512f"))) void wideStreamOutPlusZero(const float* from, float* to, int n) {
  int k = 0;
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 64 != 0; ++k) to[k] = 0.0f + from[k];
  for (; k + 16 <= n; k += 16) _mm512_stream_ps(to + k, _mm512_add_ps(_mm512_setzero_ps(), _mm512_loadu_ps(from + k)));
  for (; k < n; ++k) to[k] = 0.0f + from[k];
}

__attribute__((target("avx512f"))) void wideStreamZeros(float* to, std::size_t n) {
  std::size_t k = 0;
  for (; k < n && reinterpret_cast<std::uintptr_t>(to + k) % 64 != 0; ++k) to[k] = 0.0f;
  for (; k + 16 <= n; k += 16) _mm512_stream_ps(to + k, _mm512_setzero_ps());
  for (; k < n; ++k) to[k] = 0.0f;
}
#else
// These write nothing, so hasAvx512f() must be false here.
void wideStreamZeros(float*, std::size_t) {}
void wideStreamOut(const float*, float*, int) {}
void wideStreamOutPlusZero(const float*, float*, int) {}
#endif

}  // namespace kab
