// The zoning modes of the "Zonizzazione" menu: per comune, per macrozone
// (every operand converted from comuni to the zones of a zoning, by sum or
// by mean) and per comune filtered on macrozones.
#pragma once

#include <string>

#include "commands/operation.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Command 111: reads the zoning file `zoningName` and converts every operand
// to its zones, by sum or by mean as the conversion in use says.
Outcome EnterMacrozones(Kab& kab, Ui& ui, const std::string& zoningName);

// Commands 113 and 114: the conversion by sum (kBySum) or by mean (kByMean).
void SetConversion(Kab& kab, Ui& ui, int convType);

// Commands 110 to 114 with their check marks; 111 and 112 ask for the zoning.
void ZoningCommand(Kab& kab, Ui& ui, int command);

// Asks for a zoning file and rebuilds every operand per zone of it. 1 after
// the conversion; 0 when the choice was cancelled or refused, and then
// nothing has changed.
int ConvertToMacro(Kab& kab, Ui& ui);

}  // namespace kab
