#include "commands/operand_commands.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "core/value_blocks.h"
#include "formats/operand_file.h"
#include "model/operand_table.h"
#include "platform/atomic_write.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

Box tableFull() {
  return {"Raggiunto numero max di operandi", "", MB_OK | MB_ICONEXCLAMATION};
}

constexpr const char* kLoadCaption = "Caricamento Operando";
constexpr std::size_t kMaxArticulationName = 14;
constexpr int kMaxNameLength = 8;

std::string format(const char* pattern, const std::string& value) {
  char text[300];
  std::snprintf(text, sizeof text, pattern, value.c_str());
  return text;
}

// Asks the name of unnamed slot i into `name`, and whether its file may be
// replaced; false when the operand stays unnamed. The name is given to the
// operand only once its file is written.
bool askOperandName(Kab& kab, Ui& ui, int i, std::string& name) {
  char caption[32];
  std::snprintf(caption, sizeof caption, "Operando (%d)", i + 1);
  // A name that is no plain file name is refused and asked again.
  for (;;) {
    if (!ui.GetName(caption, "Nome operando:", kMaxNameLength, name)) return false;
    name = platform::leftCharacters(name, kMaxNameLength);
    if (platform::isPlainFileName(name)) break;
    ui.messageBox("Nome del file non valido.", "Salvataggio dati", MB_OK | MB_ICONEXCLAMATION);
  }
  const std::optional<std::string> question = replaceQuestion(kab, name);
  return !question || ui.messageBox(*question, "Salvataggio dati", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The file of operand name `name` in R/KAB, when it exists.
std::optional<std::string> existingFile(const Kab& kab, const std::string& name) {
  platform::ChangePath();
  const std::string fileName = operandFileName(kab, name);
  if (!platform::fileExists(fileName)) return std::nullopt;
  return fileName;
}

Box cannotOpen(const std::string& fileName) {
  return {format("Impossibile aprire il file: %s", fileName), "", MB_OK | MB_ICONHAND};
}

// Adds the operand of the files `names` (one articulation each) in the free
// slot, or tells why it cannot; on failure the table is as it was.
Outcome loadFiles(Kab& kab, Ui& ui, const std::vector<std::string>& names) {
  const int z = kab.numZon;
  const int count = static_cast<int>(names.size());
  Operand op;
  for (int a = 0; a < count && a < kMaxArticulations; ++a)
    op.dataNames[a] = platform::leftCharacters(names[a], kMaxArticulationName);
  int type = 0;
  std::string fileName;
  switch (typePass(kab, names, type, fileName)) {
    case TypePass::CannotOpen:
      return cannotOpen(fileName);
    case TypePass::Invalid:
      return Box{format("File %s non valido", fileName), kLoadCaption, MB_OK | MB_ICONEXCLAMATION};
    case TypePass::Mixed:
      return Box{"Errore : i dati devono essere\ntutti dello stesso tipo", kLoadCaption, MB_OK | MB_ICONEXCLAMATION};
    case TypePass::Ok:
      break;
  }
  try {
    const std::size_t perRow = type == kPuntuale ? count : static_cast<std::size_t>(count) * z;
    // Every cell is read from a file, or the block is given up.
    op.dataMatrix = std::make_shared<Block>(blockToFill(perRow * z));
  } catch (const std::bad_alloc&) {
    return noMemory(kLoadCaption);
  }
  // The first file that fails, in the order chosen, is the one reported.
  std::vector<std::string> fileNames;
  for (const std::string& name : names) fileNames.push_back(operandFileName(kab, name));
  if (const int failed = readArticulations(kab, fileNames, type, *op.dataMatrix); failed >= 0)
    return cannotOpen(fileNames[failed]);
  op.dataType = type;
  op.numRows = z;
  op.numArt = count;
  // Kept as the window shows it, so a conversion or a filtering that hands
  // the window new data keeps an operand of several files read-only.
  op.dataReadOnly = count != 1;
  addOperand(kab, ui, std::move(op));
  return std::nullopt;
}

}  // namespace

Box noMemory(const std::string& caption) {
  return {"Memoria insufficiente", caption, MB_OK | MB_ICONHAND};
}

void reportNoMemory(Ui& ui, const std::string& caption) {
  show(ui, noMemory(caption));
}

Outcome MakeOperand(Kab& kab, Ui& ui, int type) {
  if (kab.numOp() >= kMaxInputs) return tableFull();
  WaitCursor wait(ui);
  try {
    Operand op;
    op.dataType = type;
    op.numRows = kab.numZon;
    const std::size_t z = kab.numZon;
    op.dataMatrix = newBlock(op.dataType == kPuntuale ? z : z * z);
    addOperand(kab, ui, std::move(op));
  } catch (const std::bad_alloc&) {
    return noMemory("Nuovo Operando");
  }
  return std::nullopt;
}

void NewOperand(Kab& kab, Ui& ui) {
  if (kab.numOp() >= kMaxInputs) {
    show(ui, tableFull());
    return;
  }
  const int choice = ui.NewDataType();
  if (choice != 1 && choice != 2) return;
  show(ui, MakeOperand(kab, ui, choice == 1 ? kPuntuale : kRelazionale));
}

Outcome LoadOperandFiles(Kab& kab, Ui& ui, const std::vector<std::string>& names) {
  if (kab.numOp() >= kMaxInputs) return tableFull();
  platform::ChangePath();
  // OPLOADBOX gives 1 to 10 plain names; a caller without the dialog may not.
  if (names.empty() || names.size() > static_cast<std::size_t>(kMaxArticulations))
    return Box{"Selezionare da 1 a 10 file", kLoadCaption, MB_OK | MB_ICONEXCLAMATION};
  for (const std::string& name : names)
    if (!platform::isPlainFileName(name))
      return Box{"Nome del file non valido.", kLoadCaption, MB_OK | MB_ICONEXCLAMATION};
  // A refusal is shown by the caller, once the hourglass is gone.
  WaitCursor wait(ui);
  return loadFiles(kab, ui, names);
}

void LoadOperand(Kab& kab, Ui& ui) {
  if (kab.numOp() >= kMaxInputs) {
    show(ui, tableFull());
    return;
  }
  platform::ChangePath();
  std::vector<std::string> names;
  if (ui.DoOpLoad(names, "*." + kab.currExt) == 0 || names.empty()) return;
  show(ui, LoadOperandFiles(kab, ui, names));
}

Outcome savable(const Kab& kab, int i) {
  const int n = kab.operands[i].numArt;
  if (n == 1) return std::nullopt;
  return Box{"Un operando di " + std::to_string(n) +
                 " articolazioni non si salva: si salvano solo gli operandi di una articolazione",
             "Salvataggio dati", MB_OK | MB_ICONEXCLAMATION};
}

std::optional<std::string> replaceQuestion(Kab& kab, const std::string& name) {
  const std::optional<std::string> file = existingFile(kab, name);
  if (!file) return std::nullopt;
  return replaceQuestionOf(*file);
}

bool isOperandFileName(const std::string& name) {
  return platform::isPlainFileName(name) && platform::characterCount(name) <= 8;
}

Outcome SaveOperandAs(Kab& kab, Ui& ui, int i, const std::string& name, bool replace) {
  if (Outcome refused = savable(kab, i)) return refused;
  if (!isOperandFileName(name)) return Box{"Nome del file non valido.", "Salvataggio dati", MB_OK | MB_ICONEXCLAMATION};
  if (const std::optional<std::string> file = existingFile(kab, name); file && !replace)
    return notReplaced(*file, "Salvataggio dati");
  Operand& op = kab.operands[i];
  bool written;
  int error = 0;
  {
    WaitCursor wait(ui);
    written = writeOperandFile(kab, i, name, &error);
  }
  // A failed save leaves the operand as it was: named or not, and its
  // window's title with it; touched, so a later save tries again.
  if (!written) return cannotCreate(operandFileName(kab, name), error);
  if (op.dataNames[0] != name) {
    op.dataNames[0] = name;
    ui.setOperandTitle(op.dataWindow, operandTitle(kab, i));
  }
  op.dataTouched = 1;
  op.dataEdited = 0;
  return std::nullopt;
}

bool SaveOperand(Kab& kab, Ui& ui, int i) {
  const Operand& op = kab.operands[i];
  if (op.numArt != 1) return false;
  std::string name = op.dataNames[0];
  // A name that cannot be a file of its own (a CSV column's header) is asked as a missing one is.
  const bool naming = !isOperandFileName(name);
  if (naming && !askOperandName(kab, ui, i, name)) return false;
  // A named operand not changed since it was loaded has its file already.
  if (!naming && !op.dataTouched) return true;
  return show(ui, SaveOperandAs(kab, ui, i, name, true));
}

void SaveOperands(Kab& kab, Ui& ui) {
  for (int i = 0; i < kab.numOp(); ++i) SaveOperand(kab, ui, i);
}

bool MayCloseOperand(Kab& kab, Ui& ui, int i) {
  if (!kab.operands[i].dataEdited) return true;
  const std::string text = format("L'operando %s è stato modificato.\nSalvarlo ?", operandTitle(kab, i));
  switch (ui.messageBox(text, "Salvataggio dati", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveOperand(kab, ui, i);
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool MayQuit(Kab& kab, Ui& ui) {
  for (int i = 0; i < kab.numOp(); ++i)
    if (!MayCloseOperand(kab, ui, i)) return false;
  // The program ends: what was not saved was let go, and is not asked again.
  for (Operand& op : kab.operands) op.dataEdited = 0;
  return true;
}

}  // namespace kab
