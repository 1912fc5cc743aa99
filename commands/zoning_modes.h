// The zoning modes of the "Zonizzazione" menu: per comune, per macrozone
// (every operand converted from comuni to the zones of a zoning, by sum or
// by mean) and per comune filtered on macrozones; and the conversion itself.
#pragma once

#include <vector>

#include "model/kab_state.h"
#include "model/ui.h"
#include "territory/zoning_file.h"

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

// Asks for a zoning file of at least one zone through LOADBOX.
int chooseZoning(Ui& ui, const Kab& kab, Zoning& zoning);

// The operand per zone, by sum (convType 0) or by mean (1), of a Puntuale
// block of numCom x numArt or a Relazionale block of numCom x (numArt x
// numCom). Every value of a comune with a zone takes part, the empty marker
// -1 included; a zone-to-zone cell sums all pairs of comuni from the first
// zone to the second. Cells without any value stay 0.
Block convertPuntuale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                      int convType);
Block convertRelazionale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                         int convType);

}  // namespace kab
