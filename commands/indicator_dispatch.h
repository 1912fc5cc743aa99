// The dispatcher of the indicator commands: each runs as its descriptor in
// the indicator table says, as a result operand, a list window, a chain of
// other commands or a setting.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/operation.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// Runs indicator `command` (a result or a composite) on the operands held,
// with the answer to its question: the constant of 401 and 402, the number
// of iterations of 405. Without an answer the last value is used, as
// "Annulla" leaves it. Refused as the menu rules refuse its item, or when
// its block could not be made.
Outcome RunIndicator(Kab& kab, Ui& ui, int command, std::optional<double> answer = std::nullopt);

// The lines of list statistic `command` on the operands held; none when the
// operands do not fit it.
std::vector<std::string> StatisticLines(const Kab& kab, int command);

// The indicator command of the window: asks its question, then runs it; a
// list statistic is shown in the list window, a setting changed. A command
// whose operands do not fit (the menu would not offer it) does nothing.
void IndicatorCommand(Kab& kab, Ui& ui, int command);

}  // namespace kab
