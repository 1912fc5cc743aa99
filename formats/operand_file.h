// The operand file NAME.EXT of the drive's KAB folder: a little-endian 16-bit
// type word (0 Puntuale, 1 Relazionale), then the values of one articulation
// as little-endian floats, row after row over the zones of the zoning in use.
#pragma once

#include <string>
#include <vector>

#include "model/kab_state.h"

namespace kab {

// NAME.EXT in upper case, EXT the extension of the zoning in use.
std::string operandFileName(const Kab& kab, const std::string& name);

// The values a file of `type` holds for numZon zones, and its size in bytes.
long long valueCount(int type, int numZon);
long long expectedFileSize(int type, int numZon);

enum class TypePass { Ok, CannotOpen, Invalid, Mixed };

// Reads every file's type word before any value: all must open, be well
// formed for numZon, and share one type. `failedFile` names the file that
// did not pass.
TypePass typePass(const Kab& kab, const std::vector<std::string>& names, int& type, std::string& failedFile);

// Reads the files `fileNames`, of `type`, as the articulations of the block
// in their order (those of a Puntuale block side by side in each row, those
// of a Relazionale one row after row). Returns the first file, in that
// order, that could not be read whole, or -1.
int readArticulations(const Kab& kab, const std::vector<std::string>& fileNames, int type, Block& block);

// Writes slot i to the file of `name`, whole or not at all; false when it
// cannot be made whole. The block must hold the rows of the zoning in use: a
// filtered operand holds fewer, and the file would be read past its end.
// `error` receives the system's error number of a failure.
bool writeOperandFile(const Kab& kab, int i, const std::string& name, int* error = nullptr);

}  // namespace kab
