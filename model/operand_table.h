// The operand table: adding an operand with its window and its row and
// column names, marking it changed, and removing it when its window goes.
#pragma once

#include <string>

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// The longest composed column name of a Relazionale operand, in characters.
inline constexpr std::size_t kMaxColumnNameLength = 49;

// The row names of `op` in the zoning mode in use, and its column names for
// `nRows` rows: its articulation names, or per articulation the row names.
NameList rowNamesFor(const Kab& kab, const Operand& op);
NameList columnNamesFor(const Kab& kab, const Operand& op, int nRows);

// The window's setup data of `op`: all of its block, its names, and its
// read-only flag.
SpreadWndStruct spreadData(const Operand& op);

// Adds `op` after the operands held. The caller gives its block, type,
// numRows, numArt, dataNames, dataReadOnly, dataTouched and zonFilter; this
// builds its names, creates its window, titles it and tiles the windows.
// On std::bad_alloc the table is as it was.
void addOperand(Kab& kab, Ui& ui, Operand op);

// "(%d) %s", "(%d) <senza nome>" or "(%d) (articolato)" for slot s.
std::string operandTitle(const Kab& kab, int s);

// The operand's values are in no file as they stand: the save command
// writes them, and closing its window asks first.
void markChanged(Operand& op);

// A cell of the operand shown in `window` was edited.
void SomethingChanged(Kab& kab, Ui& ui, WindowId window);

// The window of an operand is going away: the operand leaves the table, the
// higher slots move down, the windows are retitled and tiled again.
void RemoveOperand(Kab& kab, Ui& ui, WindowId window);

// The slot of an operand window, or -1.
int slotOf(const Kab& kab, WindowId window);

}  // namespace kab
