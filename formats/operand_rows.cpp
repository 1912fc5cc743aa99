/*
 * Turns the rows of an operand into codes, names and the register indexes they cover. Both public
 * functions first ask one helper which comune each row stands for, then build the code from its
 * answer, so the two lists agree on codes. An empty answer means that the rows are treated as
 * zones.
 */
#include "formats/operand_rows.h"

#include <algorithm>
#include <cstdio>

namespace kab {

namespace {

// The comune of each row when the rows are comuni of the register, else empty.
std::vector<int> rowComuni(const Kab& kab, const Operand& op) {
  std::vector<int> comuni;
  if (kab.zonType == kPerComuneFiltered && op.zonFilter != -1) {
    for (int k = 0; k < kab.numCom; ++k)
      if (kab.zonIndex[k] == op.zonFilter) comuni.push_back(k);
  } else if (kab.zonType != kPerMacrozone && op.numRows == kab.numCom) {
    for (int k = 0; k < kab.numCom; ++k) comuni.push_back(k);
  }
  // A row is later looked up here by its own number, so a list of another length is dropped whole
  // rather than read past its end or matched to the wrong rows.
  if (static_cast<int>(comuni.size()) != op.numRows) comuni.clear();
  return comuni;
}

// A province's or comune's number in three digits, as "%03d" writes it.
void putThree(std::string& out, int n) {
  // Outside 0 to 999 the digit arithmetic gives no digit: 1234 / 100 is 12, which lands beyond
  // '9'.
  if (n < 0 || n > 999) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    out += text;
    return;
  }
  out += static_cast<char>('0' + n / 100);
  out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

std::string rowCode(const Kab& kab, const std::vector<int>& comuni, int r) {
  // Province 7 and comune 42 give "007042"; without comuni, row 0 gives "1".
  if (comuni.empty()) return std::to_string(r + 1);
  std::string code;
  putThree(code, kab.comProv[comuni[r]]);
  putThree(code, kab.comCodes[comuni[r]]);
  return code;
}

}  // namespace

std::vector<std::string> operandRowCodes(const Kab& kab, const Operand& op) {
  const std::vector<int> comuni = rowComuni(kab, op);
  std::vector<std::string> codes;
  codes.reserve(static_cast<std::size_t>(std::max(0, op.numRows)));
  for (int r = 0; r < op.numRows; ++r) codes.push_back(rowCode(kab, comuni, r));
  return codes;
}

std::vector<OperandRow> operandRows(const Kab& kab, const Operand& op) {
  const NameList& names = *op.rowNames;
  const std::vector<int> comuni = rowComuni(kab, op);
  std::vector<OperandRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max(0, op.numRows)));
  for (int r = 0; r < op.numRows; ++r) {
    OperandRow row;
    row.name = r < static_cast<int>(names.size()) ? names[r] : "";
    row.code = rowCode(kab, comuni, r);
    if (!comuni.empty()) {
      row.comuni = {comuni[r]};
    } else {
      // zonIndex counts zones from 0 like r, whereas the code counts from 1: the zone coded "1"
      // gathers the comuni whose entry is 0.
      for (int k = 0; k < kab.numCom && k < static_cast<int>(kab.zonIndex.size()); ++k)
        if (kab.zonIndex[k] == r) row.comuni.push_back(k);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kab
