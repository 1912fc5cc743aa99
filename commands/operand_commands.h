// The commands of the "Operando" menu that make, load and save operands,
// and the operand file: a 16-bit type word (0 Puntuale, 1 Relazionale)
// followed by one articulation's floats, numZon or numZon x numZon of them.
#pragma once

#include <string>

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

void NewOperand(Kab& kab, Ui& ui);    // command 200
void LoadOperand(Kab& kab, Ui& ui);   // command 201
void SaveOperands(Kab& kab, Ui& ui);  // command 202

// A name the save command writes as it stands: a plain file name of at most 8 characters.
bool isOperandFileName(const std::string& name);

// Saves slot i as command 202 does: asks a name for an unnamed operand and
// writes its file. True when the operand's values are in its file (written,
// or a named operand unchanged since it was loaded).
bool SaveOperand(Kab& kab, Ui& ui, int i);

// Before the window of slot i goes: an operand whose cells were edited and
// not saved asks "L'operando %s è stato modificato.\nSalvarlo ?". Yes saves
// it (the window goes only when that succeeded), No lets it go, Annulla keeps
// it. True when the window may go.
bool MayCloseOperand(Kab& kab, Ui& ui, int i);
// The same question for every operand before the program ends; false keeps it running.
bool MayQuit(Kab& kab, Ui& ui);

// Gives slot i the name `name` as the save command does with the name it
// asked: an existing file of that name is replaced only when the question
// is answered Yes. True when named; the operand is then to be written.
bool NameOperand(Kab& kab, Ui& ui, int i, const std::string& name);

// "Memoria insufficiente": the program's wording for a failed allocation.
void reportNoMemory(Ui& ui, const std::string& caption);

}  // namespace kab
