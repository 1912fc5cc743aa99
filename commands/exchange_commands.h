// The commands that exchange operand 1 with other programs: the text and
// ASCII imports, which write its values in place, the text and ASCII
// exports, and the multi-criteria file of all operands in R/MULTI.
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// The imports read into the block in place and return true once a file was
// read, even in part: the values are then no longer those of any file.
// Command 238: a census ("Puntuale") or flow ("Relazionale") file "*.TXT".
bool ImportData(Kab& kab, Ui& ui, Block& dataMatrix, int dataType);
// Command 239: the ".OUT" file of row names and values.
void ExportData(Ui& ui, const Block& dataMatrix, int dataType, int numRows, const NameList& rowNames);
// Command 241: a coded ASCII file "*.ASC".
bool ImportAscii(Kab& kab, Ui& ui, Block& dataMatrix, int dataType);
// Command 240: the ".ASC" file of comune codes and values.
void ExportAscii(Kab& kab, Ui& ui, const Block& dataMatrix, int dataType, int numRows);
// Command 242: the ".MCR" file of every operand.
void SaveMulti(Kab& kab, Ui& ui);

}  // namespace kab
