// The wider vector instructions the processor runs beyond those the build
// assumes, asked once: the kernels built for them are chosen at run time.
// None where the build is not for x86-64.
#pragma once

namespace kab::processor {

#if defined(__x86_64__)
inline bool hasAvx() {
  static const bool has = __builtin_cpu_supports("avx");
  return has;
}
inline bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
inline bool hasAvx512f() {
  static const bool has = __builtin_cpu_supports("avx512f");
  return has;
}
#else
inline bool hasAvx() {
  return false;
}
inline bool hasAvx2() {
  return false;
}
inline bool hasAvx512f() {
  return false;
}
#endif

}  // namespace kab::processor
