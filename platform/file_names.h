// Names that the user types or chooses become files of the data directory:
// a name is accepted only when it is a plain file name there.
#pragma once

#include <string>

namespace platform {

// Not empty, and none of the characters that file names refuse: blank
// \ . : - / ? * + & " = and no control character (NUL, CR, LF, ...). So a
// name with an extension appended always names one file of the directory
// it is opened in, never a path out of it.
bool isPlainFileName(const std::string& name);

}  // namespace platform
