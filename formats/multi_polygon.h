// A comune's or a zone's whole geometry as plain numbers, in the
// coordinates of its file: its parts, each its outer ring and then its
// holes, every ring closed as GIS files keep them.
#pragma once

#include <vector>

#include "model/kab_state.h"

namespace kab {

using Polygon = std::vector<MapRing>;
using MultiPolygon = std::vector<Polygon>;

// The area a ring encloses, whichever way it turns.
inline double ringArea(const MapRing& ring) {
  const std::size_t n = ring.size();
  if (n < 3) return 0;
  double sum = ring[0].x * (ring[1].y - ring[n - 1].y);
  for (std::size_t k = 1; k + 1 < n; ++k) sum += ring[k].x * (ring[k + 1].y - ring[k - 1].y);
  sum += ring[n - 1].x * (ring[0].y - ring[n - 2].y);
  return sum < 0 ? -sum / 2 : sum / 2;
}

}  // namespace kab
