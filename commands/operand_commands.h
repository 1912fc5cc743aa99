// The commands of the "Operando" menu that make, load and save operands,
// and the operand file: a 16-bit type word (0 Puntuale, 1 Relazionale)
// followed by one articulation's floats, numZon or numZon x numZon of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/operation.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// ---- The operations ----

// Command 200: a new operand of zeros of `type` (kPuntuale or kRelazionale)
// in the free slot.
Outcome MakeOperand(Kab& kab, Ui& ui, int type);

// Command 201: the operand of the files `names` (1 to 10 plain names, without
// the extension of the zoning in use), one articulation each in this order,
// in the free slot. On a refusal the table is as it was.
Outcome LoadOperandFiles(Kab& kab, Ui& ui, const std::vector<std::string>& names);

// The question before the file of operand name `name` is replaced
// ("Il file %s esiste gia'.\nRicoprire ?"); nullopt when there is no such file.
std::optional<std::string> replaceQuestion(Kab& kab, const std::string& name);

// Whether slot i can be saved: an operand of one articulation; else why not.
Outcome savable(const Kab& kab, int i);

// Writes slot i (of one articulation) into the file of `name`, which it then
// takes as its name; an existing file is replaced only when `replace`.
Outcome SaveOperandAs(Kab& kab, Ui& ui, int i, const std::string& name, bool replace);

// ---- The commands of the window: they ask, then run the operation ----

void NewOperand(Kab& kab, Ui& ui);    // command 200: NEWDATATYPEBOX
void LoadOperand(Kab& kab, Ui& ui);   // command 201: OPLOADBOX
void SaveOperands(Kab& kab, Ui& ui);  // command 202: NAMEBOX for each unnamed operand

// A name the save command writes as it stands: a plain file name of at most 8 characters.
bool isOperandFileName(const std::string& name);

// Saves slot i as command 202 does: asks a name for an unnamed operand (and
// whether to replace its file) and writes its file. True when the operand's values are in its file (written,
// or a named operand unchanged since it was loaded).
bool SaveOperand(Kab& kab, Ui& ui, int i);

// Before the window of slot i goes: an operand whose cells were edited and
// not saved asks "L'operando %s è stato modificato.\nSalvarlo ?". Yes saves
// it (the window goes only when that succeeded), No lets it go, Annulla keeps
// it. True when the window may go.
bool MayCloseOperand(Kab& kab, Ui& ui, int i);
// The same question for every operand before the program ends; false keeps it running.
bool MayQuit(Kab& kab, Ui& ui);

// "Memoria insufficiente": the program's wording for a failed allocation.
Box noMemory(const std::string& caption);
void reportNoMemory(Ui& ui, const std::string& caption);

}  // namespace kab
