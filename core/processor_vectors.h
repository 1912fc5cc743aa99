// The wider vector instructions the processor runs beyond those the build
// assumes, asked once: the kernels built for them are chosen at run time.
// None where the build is not for x86-64.
#pragma once

namespace kab::processor {

// The widest vectors the kernels chosen here may take: the tests narrow
// them to run, on any machine, the kernels that other processors take (the
// build's own, or those of four doubles to a vector). Set before the
// routines run, never while they do.
enum class Vectors { base, fourDoubles, eightDoubles };
inline Vectors& widestAllowed() {
  static Vectors allowed = Vectors::eightDoubles;
  return allowed;
}

#if defined(__x86_64__)
// Whether the processor itself runs AVX, allowed or not: code built for the
// wider vectors runs there even when the choices here are narrowed.
inline bool runsAvx() {
  static const bool has = __builtin_cpu_supports("avx");
  return has;
}
inline bool hasAvx() {
  return runsAvx() && widestAllowed() != Vectors::base;
}
inline bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && widestAllowed() != Vectors::base;
}
inline bool hasAvx512f() {
  static const bool has = __builtin_cpu_supports("avx512f");
  return has && widestAllowed() == Vectors::eightDoubles;
}
#else
inline bool runsAvx() {
  return false;
}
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
