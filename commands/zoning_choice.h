// The choice of a zoning file, which both the conversion to macrozones and
// the filter zoning of mode 2 read.
#pragma once

#include "formats/zoning_file.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Asks for a zoning file of at least one zone through LOADBOX.
int chooseZoning(Ui& ui, const Kab& kab, Zoning& zoning);

}  // namespace kab
