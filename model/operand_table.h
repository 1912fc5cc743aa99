// The operand table: adding an operand with its window and its row and
// column names, marking it changed, and removing it when its window goes.
#pragma once

#include <memory>
#include <string>

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// The longest composed column name of a Relazionale operand, in characters.
inline constexpr std::size_t kMaxColumnNameLength = 49;

// Column and row names of slot s as CreateOperand builds them.
NameList columnNamesFor(const Kab& kab, int s, int nRows);
NameList rowNamesFor(const Kab& kab, int s);

// Works on slot s = numOp: the caller has set dataType, numArt, dataNames
// and zonFilter of s. Sets numRows, builds the names and creates the window.
void CreateOperand(Kab& kab, Ui& ui, std::shared_ptr<Block> data, int nRows, int numColumns, bool readOnly);

// "(%d) %s", "(%d) <senza nome>" or "(%d) (articolato)" for slot s.
std::string operandTitle(const Kab& kab, int s);

// A cell of the operand shown in `window` was edited.
void SomethingChanged(Kab& kab, Ui& ui, WindowId window);

// The window of an operand is going away: the operand leaves the table, the
// higher slots move down, the windows are retitled and tiled again.
void RemoveOperand(Kab& kab, Ui& ui, WindowId window);

// The slot of an operand window, or -1.
int slotOf(const Kab& kab, WindowId window);

}  // namespace kab
