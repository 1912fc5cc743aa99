#include "model/operand_table.h"

#include <cstdio>

#include "platform/text_codec.h"

namespace kab {

NameList rowNamesFor(const Kab& kab, int s) {
  if (kab.zonType == 1) return NameList(kab.zonNames.begin(), kab.zonNames.end());
  if (kab.zonType == 2 && kab.zonFilter[s] != -1) {
    NameList names;
    for (int k = 0; k < kab.numCom; ++k)
      if (kab.zonIndex[k] == kab.zonFilter[s]) names.push_back(kab.comNames[k]);
    return names;
  }
  return NameList(kab.comNames.begin(), kab.comNames.end());
}

NameList columnNamesFor(const Kab& kab, int s, int nRows) {
  const int arts = kab.numArt[s];
  if (kab.dataType[s] == 0) return NameList(kab.dataNames[s].begin(), kab.dataNames[s].begin() + arts);
  const NameList rows = rowNamesFor(kab, s);
  NameList names;
  names.reserve(static_cast<std::size_t>(arts) * nRows);
  for (int c = 0; c < arts * nRows; ++c) {
    const int a = c / nRows, r = c % nRows;
    std::string name = r < static_cast<int>(rows.size()) ? rows[r] : std::string();
    if (arts != 1) name += " (" + kab.dataNames[s][a] + ")";
    names.push_back(platform::leftCharacters(name, kMaxColumnNameLength));
  }
  return names;
}

void CreateOperand(Kab& kab, Ui& ui, std::shared_ptr<Block> data, int nRows, int numColumns, bool readOnly) {
  const int s = kab.numOp;
  kab.numRows[s] = nRows;
  kab.columnNames[s] = std::make_shared<NameList>(columnNamesFor(kab, s, nRows));
  kab.rowNames[s] = std::make_shared<NameList>(rowNamesFor(kab, s));
  SpreadWndStruct init;
  init.numRows = init.maxRows = nRows;
  init.numColumns = init.maxColumns = numColumns;
  init.columnNames = kab.columnNames[s];
  init.rowNames = kab.rowNames[s];
  init.values = std::move(data);
  init.allowFloats = true;
  init.readOnly = readOnly;
  char title[32];
  std::snprintf(title, sizeof title, "(%d) <senza nome>", kab.numOp + 1);
  kab.dataWindow[s] = ui.createOperandWindow(init, title);
}

std::string operandTitle(const Kab& kab, int s) {
  char title[64];
  if (kab.numArt[s] != 1)
    std::snprintf(title, sizeof title, "(%d) (articolato)", s + 1);
  else
    std::snprintf(title, sizeof title, "(%d) %s", s + 1,
                  kab.dataNames[s][0].empty() ? "<senza nome>" : kab.dataNames[s][0].c_str());
  return title;
}

int slotOf(const Kab& kab, WindowId window) {
  for (int s = 0; s < kab.numOp; ++s)
    if (kab.dataWindow[s] == window) return s;
  return -1;
}

void SomethingChanged(Kab& kab, Ui& ui, WindowId window) {
  const int s = slotOf(kab, window);
  if (s < 0) {
    ui.messageBox("Errore interno:\nClasse principale\nMessaggio WM_SOMETHINGCHANGED", "", MB_OK | MB_ICONHAND);
    return;
  }
  kab.dataTouched[s] = 1;
}

void RemoveOperand(Kab& kab, Ui& ui, WindowId window) {
  const int i = slotOf(kab, window);
  if (i < 0) {
    ui.messageBox("Errore interno:\nClasse principale\nMessaggio WM_DESTROYSPREAD", "", MB_OK | MB_ICONHAND);
    return;
  }
  for (int j = i; j < kab.numOp - 1; ++j) {
    kab.dataWindow[j] = kab.dataWindow[j + 1];
    kab.dataMatrix[j] = std::move(kab.dataMatrix[j + 1]);
    kab.dataNames[j] = kab.dataNames[j + 1];
    kab.columnNames[j] = std::move(kab.columnNames[j + 1]);
    kab.rowNames[j] = std::move(kab.rowNames[j + 1]);
    kab.dataType[j] = kab.dataType[j + 1];
    kab.dataReadOnly[j] = kab.dataReadOnly[j + 1];
    kab.dataTouched[j] = kab.dataTouched[j + 1];
    kab.zonFilter[j] = kab.zonFilter[j + 1];
    kab.numRows[j] = kab.numRows[j + 1];
    kab.numArt[j] = kab.numArt[j + 1];
  }
  const int last = --kab.numOp;
  kab.dataWindow[last] = 0;
  kab.dataMatrix[last].reset();
  kab.columnNames[last].reset();
  kab.rowNames[last].reset();
  for (int s = 0; s < kab.numOp; ++s) ui.setOperandTitle(kab.dataWindow[s], operandTitle(kab, s));
  ui.resizeOps();
}

}  // namespace kab
