// Start-up of a run: the register, the outlines and the initial settings.
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Reads the register and the outlines and sets the initial state. False
// (after its message) when the program must end.
bool InitInstance(Kab& kab, Ui& ui);

}  // namespace kab
