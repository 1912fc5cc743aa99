// FILTERBOX: the zone of the filter zoning an operand is narrowed to.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace kab {

// 0 for "Annulla", 1 for "-- Dati completi --" (all comuni), z + 2 for zone z.
int Filter(QWidget* parent, const std::vector<std::string>& zoneNames);

}  // namespace kab
