// Entering a zoning, as both the conversion to macrozones and the filter
// zoning of mode 2 do: the choice of its file and the check mark of the mode.
#pragma once

#include <string>

#include "commands/operation.h"
#include "formats/zoning_file.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Asks for a zoning file of at least one zone through LOADBOX, asking again
// after a name that is no file's.
int chooseZoning(Ui& ui, const Kab& kab, Zoning& zoning);

// Reads the zoning file `name` (without ".KAB", upper case as LOADBOX gives
// it) of at least one zone into `zoning`; refused with the box the choice
// tells.
Outcome readZoning(const Kab& kab, const std::string& name, Zoning& zoning);

// Checks the item of the zoning mode now in use (110, 111 or 112) and
// unchecks the other two.
void checkZoningMode(Ui& ui, int modeCommand);

}  // namespace kab
