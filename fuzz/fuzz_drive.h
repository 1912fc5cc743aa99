// What the fuzz targets share: one drive root of the process, in a fresh
// temporary folder, and a register made in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "formats/boundary_import.h"
#include "model/kab_state.h"

namespace fuzzing {

// Makes the drive root on the first call and enters its KAB folder.
void enterDriveRoot();

// Writes the bytes as the file `name` of R/KAB.
void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// A register of `count` comuni with codes 1054001.. and names "Comune 1"..,
// per comune, without operands.
void makeRegister(kab::Kab& kab, int count);

// The state the targets reuse from one input to the next: a fresh Kab
// holds the outline tables of the largest register, too costly to make
// for every input.
kab::Kab& state();

// The bytes as a file to read from; closed by the caller.
std::FILE* memoryFile(const std::uint8_t* data, std::size_t size);

// Stops the run with a report when a reader broke what it promises.
void require(bool condition, const char* what);

// A boundary import's promise: a register that reads back with its outlines,
// or a refusal that says why and writes nothing.
void requireWholeImport(const kab::BoundaryResult& result);

}  // namespace fuzzing
