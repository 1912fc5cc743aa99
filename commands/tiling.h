// Tiling of the operand windows: full-height strips of equal width, side by
// side in slot order, computed with 16-bit arithmetic.
#pragma once

#include <vector>

namespace kab {

struct Strip {
  int left, width;
};

// The strips of `numOp` windows over a client area `clientWidth` wide.
std::vector<Strip> ResizeOps(int clientWidth, int numOp);

}  // namespace kab
