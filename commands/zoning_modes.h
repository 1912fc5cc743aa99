// The zoning modes of the "Zonizzazione" menu: per comune, per macrozone
// (every operand converted from comuni to the zones of a zoning, by sum or
// by mean) and per comune filtered on macrozones.
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Commands 110 to 114 with their check marks.
void ZoningCommand(Kab& kab, Ui& ui, int command);

// Checks the item of the zoning mode now in use (110, 111 or 112) and
// unchecks the other two.
void checkZoningMode(Ui& ui, int modeCommand);

// Reads a zoning file into the zoning in use and rebuilds every operand per
// zone. 1 after the conversion; 0 when the choice was cancelled or refused,
// and then nothing has changed.
int ConvertToMacro(Kab& kab, Ui& ui);

}  // namespace kab
