// Command routing of the main window: every menu command goes through here,
// and the composite commands come back here for each of their steps.
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

void MainCommand(Kab& kab, Ui& ui, int command);

}  // namespace kab
