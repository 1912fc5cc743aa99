// The smallest and the largest values of the column and matrix statistics
// (column_matrix_statistics.cpp), and where they first occur.
#pragma once

#include <vector>

#include "core/value_blocks.h"

namespace kab {

// The first value strictly below the running minimum (from 1.0e38) and the
// first strictly above the running maximum (from -1.0e37), with the position
// where each occurred. When no value passes a test the position stays 0, so
// the first row is named.
struct Extremes {
  float min = 1.0e38f;
  float max = -1.0e37f;
  int minAt = 0;
  int maxAt = 0;

  void visit(float x, int at) {
    if (x > max) {
      max = x;
      maxAt = at;
    }
    if (x < min) {
      min = x;
      minAt = at;
    }
  }
};

// The extremes of each articulation of the Relazionale block a, its values
// visited origin by origin, each origin's row in order, at position
// i * numRows + j.
std::vector<Extremes> matrixExtremes(const Block& a, int numRows, int numArt);

}  // namespace kab
