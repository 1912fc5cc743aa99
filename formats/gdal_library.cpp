#include "formats/gdal_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/atomic_write.h"
#include "platform/system_reason.h"

// The table of a program that holds the plugin's code itself (the fuzz
// targets); null in the others, which open the plugin.
extern "C" __attribute__((weak)) const kab::GdalLibrary* corvana_gdal_library();

namespace kab {

namespace {

std::mutex lookup;
std::string onlyFolder;  // the tests' folder, else ""
const GdalLibrary* found = nullptr;

std::string executableFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(n))).parent_path().string();
}

// Where the plugin may be, in order: beside the executable in the build
// tree, then in the libraries' folder of an installed copy. Only these
// files are ever opened.
std::vector<std::string> places() {
  if (!onlyFolder.empty()) return {onlyFolder + "/" + kGdalLibraryFile};
  const std::string here = executableFolder();
  return {here + "/" + kGdalLibraryFile, here + "/" + CORVANA_GDAL_INSTALL_DIR + "/" + kGdalLibraryFile};
}

const GdalLibrary* open(const std::string& path, std::string& failure) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    failure = "Impossibile caricare la libreria " + path + ": " + (why ? why : "errore sconosciuto");
    return nullptr;
  }
  using Entry = const GdalLibrary* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kGdalLibraryEntry));
  const GdalLibrary* table = entry ? entry() : nullptr;
  if (!table || table->version != kGdalLibraryVersion) {
    failure = "La libreria " + path + " non e' di questa versione di Corvana";
    dlclose(handle);
    return nullptr;
  }
  return table;  // kept open for the rest of the run
}

}  // namespace

const GdalLibrary* gdalLibrary(std::string& failure) {
  const std::lock_guard<std::mutex> lock(lookup);
  if (found) return found;
  if (corvana_gdal_library && onlyFolder.empty()) return found = corvana_gdal_library();
  std::string tried;
  for (const std::string& path : places()) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      tried += (tried.empty() ? "" : ", ") + std::filesystem::path(path).lexically_normal().string();
      continue;
    }
    return found = open(path, failure);
  }
  failure = std::string("Manca la libreria ") + kGdalLibraryFile +
            ", che legge e scrive confini, GeoPackage, GeoJSON e fogli di calcolo (cercata in " + tried + ")";
  return nullptr;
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
