// The program's drive: root R is $CORVANA_ROOT when set, else the home
// directory. "c:\kab" and "\KAB" are R/KAB, "\MULTI" is R/MULTI.
#pragma once

#include <string>

namespace platform {

std::string driveRoot();
std::string kabDirectory();    // R/KAB
std::string multiDirectory();  // R/MULTI

// Makes R/KAB the current directory, creating it first when missing.
// Returns false when it can be neither entered nor created.
bool ChangePath();

}  // namespace platform
