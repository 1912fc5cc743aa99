// The widths of vectors the kernels are built for, and the one the process
// takes: the widest the processor runs, asked once. The indicator kernels
// (indicators/kernels/kernel_table.h) and the block writes are chosen by it.
#pragma once

namespace kab::vectors {

// plain: no kernel, the plain formula of every routine; base: the build's
// own vectors (SSE2 on x86-64); fourDoubles: AVX2; eightDoubles: AVX-512.
enum class Width { plain, base, fourDoubles, eightDoubles };
inline constexpr int kWidths = 4;

// The widest the processor runs (plain where no kernel is built).
Width widest();

// The width the kernels take: widest(), or what a test chose.
Width chosen();

// For tests: the kernels of `width` (at most widest()) for the life of this
// object, so that every machine runs the kernels other processors take. Made
// between runs of the routines, never while one runs.
class UseWidth {
 public:
  explicit UseWidth(Width width);
  ~UseWidth();
  UseWidth(const UseWidth&) = delete;
  UseWidth& operator=(const UseWidth&) = delete;

 private:
  Width before_;
};

// How a test names the width.
const char* name(Width width);

}  // namespace kab::vectors
