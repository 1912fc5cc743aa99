// The indicator commands of the menu: the operator table's commands 300..405,
// the list-window statistics, the composite commands, the coefficients
// dialog and the two switches of the matrix totals.
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Command 300..405 or 10000..10005. A command whose operands do not fit
// (the menu would not offer it) does nothing.
void IndicatorCommand(Kab& kab, Ui& ui, int command);

}  // namespace kab
