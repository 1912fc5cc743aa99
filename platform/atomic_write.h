// Every file the program writes is written whole or not at all: the data go
// to a temporary file beside it, reach the disk, and only then take the
// file's name. A crash, a full disk or a file-size limit during the write
// leaves the old file as it was.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace platform {

// Writes the file `name` of the current directory (an existing one found
// ignoring case, through a link when the link's target lies in the drive
// root) with `write`, which returns false when it could not write
// everything. False, with the old file untouched and no temporary file left,
// when the file cannot be made whole: `write` failed, the disk is full, the
// file is held by another program, is no regular file, or lies outside the
// drive root.
bool writeAtomically(const std::string& name, const std::function<bool(std::FILE*)>& write);

// The same for a file the user chose by its path, wherever it lies.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write);

// A write beyond the process's file-size limit then fails with an error
// instead of ending the program. Called once at start-up.
void ignoreFileSizeSignal();

}  // namespace platform
