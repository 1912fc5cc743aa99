// What each row of an operand stands for, for the files that name its rows:
// a comune (its six-digit code) or a zone (its number), its name, and the
// comuni of the register it covers.
#pragma once

#include <string>
#include <vector>

#include "model/kab_state.h"

namespace kab {

struct OperandRow {
  std::string code, name;
  std::vector<int> comuni;  // register indexes; a zone's are its members
};

std::vector<OperandRow> operandRows(const Kab& kab, const Operand& op);
// The codes alone, as operandRows gives them.
std::vector<std::string> operandRowCodes(const Kab& kab, const Operand& op);

}  // namespace kab
