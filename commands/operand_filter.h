// Zoning mode 2, per comune filtered on macrozones: a filter zoning is
// loaded, and each operand can be narrowed to the comuni of one of its zones
// and widened again to all comuni (the values it dropped come back as 0).
#pragma once

#include <string>

#include "commands/operation.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Command 112: reads the filter zoning file `zoningName` and enters mode 2
// with every operand whole.
Outcome EnterFilterMode(Kab& kab, Ui& ui, const std::string& zoningName);

// Command 112 of the window: asks for the filter zoning first. 1 when
// loaded, 0 when cancelled or refused (nothing changed).
int ConvertToFilter(Kab& kab, Ui& ui);

// The zones of the filter zoning, as FILTERBOX lists them.
NameList filterZones(const Kab& kab);

// Commands 230 to 233: narrows the operand of slot `index` to the comuni of
// zone `zone` of the filter zoning, or widens it again for -1 ("-- Dati
// completi --"). A filtered operand goes through the whole data first.
Outcome FilterOperand(Kab& kab, Ui& ui, int index, int zone);

// Commands 230 to 233 of the window: FILTERBOX for the operand of slot `index`.
void ApplyFilter(Kab& kab, Ui& ui, int index);

}  // namespace kab
