/*
 * Divides, with fixed results for a zero divisor.
 */
#include "indicators/indicators.h"

namespace kab {

float safeDiv(float x, float y) {
  if (y != 0.0f) return x / y;
  // Rounds to 1.0e8, even for negative x.
  if (x != 0.0f) return static_cast<float>(99999999.0);
  return 0.0f;
}

}  // namespace kab
