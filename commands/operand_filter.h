// Zoning mode 2, per comune filtered on macrozones: a filter zoning is
// loaded, and each operand can be narrowed to the comuni of one of its zones
// and widened again to all comuni (the values it dropped come back as 0).
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Command 112: reads the filter zoning and enters mode 2 with every operand
// whole. 1 when loaded, 0 when cancelled or refused (nothing changed).
int ConvertToFilter(Kab& kab, Ui& ui);

// Commands 230 to 233: FILTERBOX for the operand of slot `index`.
void ApplyFilter(Kab& kab, Ui& ui, int index);

}  // namespace kab
