// Files that belong together (a register, its outlines and its distances)
// replaced as one set: after a crash or a kill at any moment, the folder
// holds the old set or the new set, never a mix.
//
// Every new file is written whole to a temporary beside its target first;
// then a journal naming each temporary and its target reaches the disk, the
// temporaries take their names, and the journal goes. A run stopped before
// the journal leaves the old set (its temporaries are removed as stale); one
// stopped after it leaves a journal that the next run on the drive root
// completes.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct SetFile {
  std::string name;  // a plain name of the folder
  std::function<bool(std::FILE*)> write;
};

// Writes the files of `folder` as one set; false, with every old file
// untouched and nothing left behind, when one of them cannot be made whole.
// `error` receives the system's error number and `failedName` the file that
// failed.
bool replaceFileSet(const std::string& folder, const std::vector<SetFile>& files, int* error = nullptr,
                    std::string* failedName = nullptr);

// Completes the set a stopped run left half renamed in `folder`; called by
// the run that takes the drive root, before the stale temporaries go.
void completeFileSet(const std::string& folder);

// The journal's name in the folder.
inline constexpr const char* kFileSetJournal = ".corvana-set";

}  // namespace platform
