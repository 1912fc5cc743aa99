// Zoning mode 2, per comune filtered on macrozones: a filter zoning is
// loaded, and each operand can be narrowed to the comuni of one of its zones
// and widened again to all comuni (the values it dropped come back as 0).
#pragma once

#include <vector>

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Command 112: reads the filter zoning and enters mode 2 with every operand
// whole. 1 when loaded, 0 when cancelled or refused (nothing changed).
int ConvertToFilter(Kab& kab, Ui& ui);

// Commands 230 to 233: FILTERBOX for the operand of slot `index`.
void ApplyFilter(Kab& kab, Ui& ui, int index);

// The comuni of zone `zone`, in register order.
std::vector<int> zoneMembers(const std::vector<int>& zonIndex, int numCom, int zone);

// The operand (type 0 Puntuale, 1 Relazionale) of all numCom comuni
// narrowed to `members`, and a narrowed one widened back with 0 elsewhere.
Block narrowOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members);
Block widenOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members);

}  // namespace kab
