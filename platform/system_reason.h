// The system's reason for a failed file operation, in the program's words,
// for the messages that name a file and why it could not be used.
#pragma once

#include <string>

namespace platform {

// "spazio esaurito sul disco" for ENOSPC...; "" for 0.
std::string systemReason(int error);

// "Impossibile scrivere il file NAME" followed by ": REASON" when there is one.
std::string cannotWrite(const std::string& name, int error);

}  // namespace platform
