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
// `error`, when given, receives the system's error number of the failure (0
// when the failure has none, such as a file outside the drive root).
bool writeAtomically(const std::string& name, const std::function<bool(std::FILE*)>& write, int* error = nullptr);

// The same for a file the user chose by its path, wherever it lies. Its
// temporary goes away also when the run is stopped (SIGINT, SIGTERM).
bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write, int* error = nullptr);

// Writes a new temporary file beside `target`, whole and on the disk, with
// the mode of a new file; its path, or "" with nothing left and `error` set.
std::string writeTemporaryBeside(const std::string& target, const std::function<bool(std::FILE*)>& write,
                                 int* error = nullptr);

// A new empty temporary file beside `target` for a writer that takes a path
// (a printer into PDF), known to the stop handler only by its name: "" when
// it cannot be made. commitTemporary gives it the target's name once it is
// whole and on the disk; on failure, or when it is given up, it is removed.
std::string newTemporaryBeside(const std::string& target, int* error = nullptr);
bool commitTemporary(const std::string& temporary, const std::string& target, int* error = nullptr);

// The name of the temporary file of `fileName`, with `suffix` in place of its
// six random characters: ".NAME.corvana-temp.XXXXXX".
std::string temporaryName(const std::string& fileName, const std::string& suffix = "XXXXXX");

// Whether a folder entry is a temporary file of this program.
bool isTemporaryName(const std::string& entryName);

// Removes the temporary files a stopped run left in `folder`; called by the
// run that holds the drive root, so no other run is writing them. Returns
// how many it removed.
int removeStaleTemporaries(const std::string& folder);

// Removes the temporaries a killed run left outside the drive root's
// folders, which every write outside them writes down in the root.
void removeOutsideTemporaries(const std::string& root);

// A write beyond the process's file-size limit then fails with an error
// instead of ending the program. Called once at start-up.
void ignoreFileSizeSignal();

}  // namespace platform
