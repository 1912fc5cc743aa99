// Paths the user names, examined without opening them: a FIFO, a device or
// a folder where a file is expected is refused at once, never waited on.
#pragma once

#include <string>

namespace platform {

// Why `path` cannot be read as an input file, "" when it can: it is missing,
// unreadable, or no regular file (a folder passes when `folderAllowed`, as
// a Shapefile's folder does).
std::string inputPathProblem(const std::string& path, bool folderAllowed = false);

// Why a file cannot be written at `path`, "" when it can: an existing entry
// that is no regular file, or a folder that is missing or not a folder.
std::string outputPathProblem(const std::string& path);

}  // namespace platform
