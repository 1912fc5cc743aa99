// The data folder a run uses when none is chosen: ~/.corvana, made on first
// use from the sample region that comes with the program.
#pragma once

#include <string>
#include <vector>

namespace platform {

// What making the default data folder did: a notice when it was made, a
// failure when it could not be; both empty when there was nothing to do.
struct DataFolderSetup {
  std::string notice;
  std::string failure;
};

// The folder of the running program's executable; "" when unknown.
std::string programFolder();

// The folders searched for the sample region, in order: the installed one
// (<program folder>/../share/corvana/sample), then the source tree's.
std::vector<std::string> sampleFolders();

// When no drive root is chosen ($CORVANA_ROOT unset) and ~/.corvana holds no
// KAB folder yet, copies the first sample found into it, with an empty MULTI.
DataFolderSetup prepareDefaultDataFolder();

// `folder` as a person reads it: the home folder as "~".
std::string shownFolder(const std::string& folder);

// How a person chooses another data folder, for every message about a
// missing one.
std::string otherFolderHint();

}  // namespace platform
