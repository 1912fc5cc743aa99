// The program's drive: root R is $CORVANA_ROOT when set, else the data
// folder ~/.corvana. "c:\kab" and "\KAB" are R/KAB, "\MULTI" is R/MULTI.
#pragma once

#include <optional>
#include <string>

namespace platform {

std::string driveRoot();
std::string kabDirectory();    // R/KAB
std::string multiDirectory();  // R/MULTI

// Makes R/KAB the current directory, creating it first when missing.
// Returns false when it can be neither entered nor created.
bool ChangePath();

// The real location of `path`, every link resolved, when it lies inside the
// drive root; nullopt when it lies outside. A file that does not exist yet
// is placed in the real location of its folder; a link to nothing is refused.
std::optional<std::string> realPathInDriveRoot(const std::string& path);

}  // namespace platform
