// Two thematic maps draw the same: statistics, classes and the brush of
// every comune drawn.
#pragma once

#include <gtest/gtest.h>

#include "commands/thematic_classes.h"

namespace testing_support {

inline void expectSameMap(const kab::ThematicMap& got, const kab::ThematicMap& want) {
  EXPECT_EQ(got.zType, want.zType);
  EXPECT_EQ(got.box, want.box);
  EXPECT_EQ(got.stats.min, want.stats.min);
  EXPECT_EQ(got.stats.max, want.stats.max);
  EXPECT_EQ(got.stats.av, want.stats.av);
  EXPECT_EQ(got.stats.sigma, want.stats.sigma);
  EXPECT_EQ(got.classes.plotLimits, want.classes.plotLimits);
  EXPECT_EQ(got.counts, want.counts);
  ASSERT_EQ(got.polygons.size(), want.polygons.size());
  for (std::size_t k = 0; k < got.polygons.size(); ++k) {
    EXPECT_EQ(got.polygons[k].comune, want.polygons[k].comune) << k;
    EXPECT_EQ(got.polygons[k].brush, want.polygons[k].brush) << k;
  }
}

}  // namespace testing_support
