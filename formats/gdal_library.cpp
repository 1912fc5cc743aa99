#include "formats/gdal_library.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/atomic_write.h"
#include "platform/data_folder.h"
#include "platform/plugin_library.h"
#include "platform/system_reason.h"

// The table of a program that holds the plugin's code itself (the fuzz
// targets); null in the others, which open the plugin.
extern "C" __attribute__((weak)) const kab::GdalLibrary* corvana_gdal_library();

namespace kab {

namespace {

std::mutex lookup;
std::string onlyFolder;  // the tests' folder, else ""
const GdalLibrary* found = nullptr;

// Where the plugin may be, in order: beside the executable in the build
// tree, then in the libraries' folder of an installed copy. Only these
// files are ever opened.
std::vector<std::string> places() {
  if (!onlyFolder.empty()) return {onlyFolder + "/" + kGdalLibraryFile};
  const std::string folder = platform::programFolder(), here = folder.empty() ? "." : folder;
  return {here + "/" + kGdalLibraryFile, here + "/" + CORVANA_GDAL_INSTALL_DIR + "/" + kGdalLibraryFile};
}

}  // namespace

const GdalLibrary* gdalLibrary(std::string& failure) {
  const std::lock_guard<std::mutex> lock(lookup);
  if (found) return found;
  if (corvana_gdal_library && onlyFolder.empty()) return found = corvana_gdal_library();
  const auto plugin = platform::openPlugin(places(), kGdalLibraryFile,
                                           "che legge e scrive confini, GeoPackage, GeoJSON e fogli di calcolo",
                                           kGdalLibraryEntry, failure);
  if (!plugin) return nullptr;
  using Entry = const GdalLibrary* (*)();
  const GdalLibrary* table = plugin->entry ? reinterpret_cast<Entry>(plugin->entry)() : nullptr;
  if (!table || table->version != kGdalLibraryVersion) {
    platform::refusePlugin(*plugin, failure);
    return nullptr;
  }
  return found = table;  // kept open for the rest of the run
}

void lookForGdalLibraryIn(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(lookup);
  onlyFolder = folder;
  found = nullptr;
}

std::string writeMadeFile(const std::string& path, const std::optional<std::string>& bytes,
                          const std::string& failure) {
  if (!bytes) return failure;
  int error = 0;
  const auto write = [&bytes](std::FILE* f) {
    return std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
  };
  if (platform::writeFileAtomically(path, write, &error)) return "";
  const std::string reason = platform::systemReason(error);
  return reason.empty() ? "scrittura non riuscita" : reason;
}

}  // namespace kab
