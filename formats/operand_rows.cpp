#include "formats/operand_rows.h"

#include <algorithm>
#include <cstdio>

namespace kab {

std::vector<OperandRow> operandRows(const Kab& kab, const Operand& op) {
  const NameList& names = *op.rowNames;
  std::vector<int> comuni;
  if (kab.zonType == kPerComuneFiltered && op.zonFilter != -1) {
    for (int k = 0; k < kab.numCom; ++k)
      if (kab.zonIndex[k] == op.zonFilter) comuni.push_back(k);
  } else if (kab.zonType != kPerMacrozone && op.numRows == kab.numCom) {
    for (int k = 0; k < kab.numCom; ++k) comuni.push_back(k);
  }
  const bool perComune = static_cast<int>(comuni.size()) == op.numRows;
  std::vector<OperandRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max(0, op.numRows)));
  for (int r = 0; r < op.numRows; ++r) {
    OperandRow row;
    row.name = r < static_cast<int>(names.size()) ? names[r] : "";
    if (perComune) {
      char code[16];
      std::snprintf(code, sizeof code, "%03d%03d", kab.comProv[comuni[r]], kab.comCodes[comuni[r]]);
      row.code = code;
      row.comuni = {comuni[r]};
    } else {
      row.code = std::to_string(r + 1);
      for (int k = 0; k < kab.numCom && k < static_cast<int>(kab.zonIndex.size()); ++k)
        if (kab.zonIndex[k] == r) row.comuni.push_back(k);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kab
