// The files that give operands to other programs: the export file (".OUT",
// row names and values), the coded ASCII file (".ASC") and the binary
// multi-criteria file (".MCR"). Text lines end in CR LF and names are
// written in Windows-1252. The writers return false when the file could not
// be written whole; they never show a message themselves.
#pragma once

#include <cstdio>
#include <string>

#include "model/kab_state.h"

namespace kab {

// ".OUT": Puntuale "\"%s\",%f" per row; Relazionale "\"%s\",\"%s\",%f" per pair of rows.
bool writeExportFile(std::FILE* file, const Block& block, int dataType, int numRows, const NameList& rowNames);

// ".ASC": row i carries the code of comune i of the register, "%02d%02d%03d".
// Puntuale "%02d%02d%03d %14.4f"; Relazionale "%02d%02d%03d %02d%02d%03d %14.4f".
bool writeAsciiFile(std::FILE* file, const Kab& kab, const Block& block, int dataType, int numRows);

// The first comune whose code does not fit the ASCII fields (region and
// province 0..99, comune 0..999), or -1. A wider field would be read back
// as another comune's code, so the ASCII files refuse such a register.
int comuneOutsideAsciiCodes(const Kab& kab);

// ".MCR": rows R = numRows[0], criteria C = numOp, no views; the row names
// of operand 1 and the first articulation name of every operand in 15-byte
// fields; then, row by row, value (i) of every operand.
bool writeMultiCriteriaFile(std::FILE* file, const Kab& kab);

}  // namespace kab
