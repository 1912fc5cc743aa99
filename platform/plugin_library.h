// The program's plugin libraries (GDAL's formats, the drawing), opened at
// their first use from a fixed list of places and kept open for the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Plugin {
  void* handle = nullptr;
  void* entry = nullptr;  // the entry function's address, null when the library has none
  std::string path;
};

// The first of `places` that is a file, loaded: only those files are ever
// opened. nullopt with `failure` told: the places looked in and what the
// library does (`purpose`, "che disegna le mappe"), or why it cannot load.
std::optional<Plugin> openPlugin(const std::vector<std::string>& places, const std::string& file,
                                 const std::string& purpose, const char* entry, std::string& failure);

// A plugin whose table is not of this build: closed, and told in `failure`.
void refusePlugin(const Plugin& plugin, std::string& failure);

}  // namespace platform
