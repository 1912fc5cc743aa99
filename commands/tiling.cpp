/*
 * Cuts a client width into strips by scaling both edges of each from its index.
 */
#include "commands/tiling.h"

#include <cstdint>

namespace kab {

std::vector<Strip> ResizeOps(int clientWidth, int numOp) {
  std::vector<Strip> strips;
  const auto w = static_cast<std::int16_t>(clientWidth);
  for (int i = 0; i < numOp; ++i) {
    const auto x1 = static_cast<std::int16_t>(static_cast<std::int16_t>(w * i) / numOp);
    // Width 1000 over 3 gives edges 0, 333, 666 and 1000, so widths 333, 333 and 334.
    const auto x2 = static_cast<std::int16_t>(static_cast<std::int16_t>((i + 1) * w) / numOp);
    strips.push_back({x1, x2 - x1});
  }
  return strips;
}

}  // namespace kab
