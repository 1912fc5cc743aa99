/*
 * Keeps the operand table, the names of its rows and columns, and the operand windows in step. An
 * operand's slot is its position in the vector and shifts when an earlier one is removed, while
 * its window id stays, so calls that come from a window go through slotOf first. Titles show slot
 * + 1 and are therefore set again after a removal. Name lists and value blocks are shared with the
 * window through the record spreadData fills.
 */
#include "model/operand_table.h"

#include <cstdio>

#include "platform/text_codec.h"

namespace kab {

NameList rowNamesFor(const Kab& kab, const Operand& op) {
  if (kab.zonType == kPerMacrozone) return NameList(kab.zonNames.begin(), kab.zonNames.end());
  // A zonFilter of -1 must not reach the loop: it would match the comuni that belong to no zone,
  // whose zonIndex is -1 too.
  if (kab.zonType == kPerComuneFiltered && op.zonFilter != -1) {
    NameList names;
    for (int k = 0; k < kab.numCom; ++k)
      if (kab.zonIndex[k] == op.zonFilter) names.push_back(kab.comNames[k]);
    return names;
  }
  return NameList(kab.comNames.begin(), kab.comNames.end());
}

NameList columnNamesFor(const Kab& kab, const Operand& op, int nRows) {
  const int arts = op.numArt;
  if (op.dataType == kPuntuale) return NameList(op.dataNames.begin(), op.dataNames.begin() + arts);
  const NameList rows = rowNamesFor(kab, op);
  NameList names;
  names.reserve(static_cast<std::size_t>(arts) * nRows);
  for (int c = 0; c < arts * nRows; ++c) {
    // Columns run articulation by articulation: with 2 articulations and 3 rows, column 4 is
    // articulation 1, row 1. With nRows 0 the loop never runs, so nothing is divided by zero.
    const int a = c / nRows, r = c % nRows;
    // nRows comes from the caller and may exceed the names available; the columns beyond them get
    // an empty name.
    std::string name = r < static_cast<int>(rows.size()) ? rows[r] : std::string();
    if (arts != 1) name += " (" + op.dataNames[a] + ")";
    names.push_back(platform::leftCharacters(name, kMaxColumnNameLength));
  }
  return names;
}

SpreadWndStruct spreadData(const Operand& op) {
  SpreadWndStruct data;
  data.numRows = data.maxRows = op.numRows;
  // A Relazionale operand has one column per row in each articulation, so 2 articulations of 3
  // rows make 6, the number of names columnNamesFor builds.
  data.numColumns = data.maxColumns = op.dataType == kPuntuale ? op.numArt : op.numArt * op.numRows;
  data.columnNames = op.columnNames;
  data.rowNames = op.rowNames;
  data.values = op.dataMatrix;
  data.allowFloats = true;
  data.readOnly = op.dataReadOnly != 0;
  return data;
}

namespace {

void tileOperands(const Kab& kab, Ui& ui) {
  std::vector<WindowId> windows;
  for (const Operand& op : kab.operands) windows.push_back(op.dataWindow);
  ui.resizeOps(windows);
}

}  // namespace

void addOperand(Kab& kab, Ui& ui, Operand op) {
  const int s = kab.numOp();
  op.columnNames = std::make_shared<NameList>(columnNamesFor(kab, op, op.numRows));
  op.rowNames = std::make_shared<NameList>(rowNamesFor(kab, op));
  // Taken after the names are built, since it copies their pointers, and before op is moved from.
  const SpreadWndStruct init = spreadData(op);
  kab.operands.push_back(std::move(op));
  char title[32];
  std::snprintf(title, sizeof title, "(%d) <senza nome>", s + 1);
  try {
    // The slot exists before its window does, so a failed creation only has to drop the last slot
    // again. dataWindow is set when the call returns; until then slotOf cannot find the new
    // window.
    kab.operands[s].dataWindow = ui.createOperandWindow(init, title);
  } catch (...) {
    kab.operands.pop_back();
    throw;
  }
  ui.setOperandTitle(kab.operands[s].dataWindow, operandTitle(kab, s));
  tileOperands(kab, ui);
}

std::string operandTitle(const Kab& kab, int s) {
  // s must be a valid slot, as it is not checked here.
  const Operand& op = kab.operands[s];
  char title[64];
  if (op.numArt != 1)
    std::snprintf(title, sizeof title, "(%d) (articolato)", s + 1);
  else
    std::snprintf(title, sizeof title, "(%d) %s", s + 1,
                  op.dataNames[0].empty() ? "<senza nome>" : op.dataNames[0].c_str());
  return title;
}

int slotOf(const Kab& kab, WindowId window) {
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].dataWindow == window) return s;
  return -1;
}

void markChanged(Operand& op) {
  op.dataTouched = 1;
  op.dataEdited = 1;
}

void SomethingChanged(Kab& kab, Ui& ui, WindowId window) {
  const int s = slotOf(kab, window);
  if (s < 0) {
    ui.messageBox("Errore interno:\nClasse principale\nMessaggio WM_SOMETHINGCHANGED", "", MB_OK | MB_ICONHAND);
    return;
  }
  markChanged(kab.operands[s]);
}

void RemoveOperand(Kab& kab, Ui& ui, WindowId window) {
  const int i = slotOf(kab, window);
  if (i < 0) {
    ui.messageBox("Errore interno:\nClasse principale\nMessaggio WM_DESTROYSPREAD", "", MB_OK | MB_ICONHAND);
    return;
  }
  // Erasing comes first so that titles and tiling see the new slots: when slot 0 goes, the operand
  // titled (2) becomes (1).
  kab.operands.erase(kab.operands.begin() + i);
  for (int s = 0; s < kab.numOp(); ++s) ui.setOperandTitle(kab.operands[s].dataWindow, operandTitle(kab, s));
  tileOperands(kab, ui);
}

}  // namespace kab
