/*
 * Checks that safeDiv gives 0 for 0 / 0 and +1.0e8 for a nonzero dividend over zero, -0 included,
 * whatever its sign.
 */
#include <gtest/gtest.h>

#include "indicators/indicators.h"

TEST(SafeDiv, GuardsZeroDivisors) {
  struct Case {
    float x, y, expected;
  };
  const Case cases[] = {
      {0, 0, 0}, {5, 0, 1.0e8f}, {-5, 0, 1.0e8f}, {1, 4, 0.25f}, {3, -0.0f, 1.0e8f}, {-0.0f, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kab::safeDiv(c.x, c.y), c.expected) << c.x << " / " << c.y;
  EXPECT_EQ(kab::safeDiv(3, 0) * kab::kPercent, 1.0e10);
}
