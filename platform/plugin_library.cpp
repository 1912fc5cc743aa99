/*
 * Loads a plugin from the first place that holds a regular file, and gathers the places passed
 * over for the failure message.
 */
#include "platform/plugin_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace platform {

std::optional<Plugin> openPlugin(const std::vector<std::string>& places, const std::string& file,
                                 const std::string& purpose, const char* entry, std::string& failure) {
  std::string tried;
  for (const std::string& path : places) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      tried += (tried.empty() ? "" : ", ") + std::filesystem::path(path).lexically_normal().string();
      continue;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A library that is there but does not load ends the search; later places are not tried.
    if (!handle) {
      const char* why = dlerror();
      failure = "Impossibile caricare la libreria " + path + ": " + (why ? why : "errore sconosciuto");
      return std::nullopt;
    }
    // The entry is null when the library lacks that symbol, so the caller must test it before
    // calling.
    return Plugin{handle, dlsym(handle, entry), path};
  }
  failure = "Manca la libreria " + file + ", " + purpose + " (cercata in " + tried + ")";
  return std::nullopt;
}

// Closes the library, so neither its handle nor its entry may be used afterwards.
void refusePlugin(const Plugin& plugin, std::string& failure) {
  failure = "La libreria " + plugin.path + " non e' di questa versione di Corvana";
  dlclose(plugin.handle);
}

}  // namespace platform
