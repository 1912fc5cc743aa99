// The dispatcher of the indicator commands: each runs as its descriptor in
// the indicator table says, as a result operand, a list window, a chain of
// other commands or a setting.
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// An indicator command. A command whose operands do not fit (the menu would
// not offer it) does nothing.
void IndicatorCommand(Kab& kab, Ui& ui, int command);

}  // namespace kab
