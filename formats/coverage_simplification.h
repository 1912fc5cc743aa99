// Outlines of neighbouring comuni reduced together, so that they still fit
// together: every border that comuni share is reduced once, the same for all
// of them, and the points where three comuni meet (or where a border begins
// or ends) stay. A reduced border keeps no point of another outline inside the
// triangle it cuts off, so borders do not come to cross.
#pragma once

#include <cstddef>
#include <vector>

#include "formats/outline_simplification.h"

namespace kab {

// The rings (first point not repeated) each reduced to at most `budget`
// points (at least 3). A ring whose meeting points alone pass the budget is
// reduced on its own, as simplifyRing does, and no longer shares its borders.
std::vector<std::vector<GridPoint>> simplifyCoverage(const std::vector<std::vector<GridPoint>>& rings,
                                                     std::size_t budget);

}  // namespace kab
