// Included by every kernel file, which the build compiles once for each
// width of vectors (CMakeLists.txt): CORVANA_KERNEL_WIDTH is the width's
// number in vectors::Width and CORVANA_KERNELS the namespace of its kernels,
// so that the kernels are written once and each width keeps its own copy.
#pragma once

#include <cstddef>

#include "core/block_writes.h"
#include "core/vector_width.h"

#if !defined(CORVANA_KERNEL_WIDTH) || !defined(CORVANA_KERNELS)
#error "a kernel file is built once for each width (CMakeLists.txt)"
#endif
#if !defined(__x86_64__)
#error "the kernels are built for x86-64; elsewhere the plain formulas run"
#endif

// The loops the compiler runs in vector lanes by itself, each lane one sum
// in its own order, are built for the instructions of the width.
#if CORVANA_KERNEL_WIDTH == 3
#define KERNEL_LOOPS __attribute__((target("avx512f")))
#elif CORVANA_KERNEL_WIDTH == 2
#define KERNEL_LOOPS __attribute__((target("avx2")))
#else
#define KERNEL_LOOPS
#endif

namespace kab::CORVANA_KERNELS {

inline constexpr vectors::Width kWidth = static_cast<vectors::Width>(CORVANA_KERNEL_WIDTH);
// Whether the kernels of this width take vectors of eight doubles (AVX-512),
// or at least four (AVX2).
inline constexpr bool kEightDoubles = kWidth == vectors::Width::eightDoubles;
inline constexpr bool kFourDoubles = kWidth >= vectors::Width::fourDoubles;

// The block writes of core/block_writes.h with the stores of this width.
inline void streamOut(const float* from, float* to, int n) {
  stream<Stream::copy>(kWidth, from, to, n);
}
inline void streamOutPlusZero(const float* from, float* to, int n) {
  stream<Stream::plusZero>(kWidth, from, to, n);
}
inline void streamZeros(float* to, std::size_t n) {
  stream<Stream::zeros>(kWidth, nullptr, to, n);
}

}  // namespace kab::CORVANA_KERNELS
