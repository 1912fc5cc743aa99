// A file written whole or not at all: the bytes go to a temporary file
// beside it, which then takes the file's name, so a failure midway leaves
// the old file as it was.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace kab {

bool writeWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write);
bool writeWholeFile(const std::string& path, const std::string& bytes);

}  // namespace kab
