#include "app/cli/drawing_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "app/cli/cli_run.h"
#include "platform/data_folder.h"

// The table of a program that links the views itself (the tests); null in
// corvana-cli, which opens the plugin.
extern "C" __attribute__((weak)) const cli::DrawingLibrary* corvana_drawing_library(cli::LibraryNote note);

namespace cli {

namespace {

// Beside the executable in the build tree, then in the libraries' folder of
// an installed copy. Only these files are ever opened.
std::vector<std::string> places() {
  const std::string folder = platform::programFolder(), here = folder.empty() ? "." : folder;
  return {here + "/" + kDrawingLibraryFile, here + "/" + CORVANA_DRAWING_INSTALL_DIR + "/" + kDrawingLibraryFile};
}

const DrawingLibrary* open(const std::string& path, std::string& failure) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    failure = "Impossibile caricare la libreria " + path + ": " + (why ? why : "errore sconosciuto");
    return nullptr;
  }
  using Entry = const DrawingLibrary* (*)(LibraryNote);
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kDrawingLibraryEntry));
  const DrawingLibrary* table = entry ? entry(LibraryMessage) : nullptr;
  if (!table || table->version != kDrawingLibraryVersion) {
    failure = "La libreria " + path + " non e' di questa versione di Corvana";
    dlclose(handle);
    return nullptr;
  }
  return table;  // kept open for the rest of the run
}

std::mutex lookup;
const DrawingLibrary* found = nullptr;

}  // namespace

const DrawingLibrary* drawingLibrary(std::string& failure) {
  const std::lock_guard<std::mutex> lock(lookup);
  if (found) return found;
  if (corvana_drawing_library) return found = corvana_drawing_library(LibraryMessage);
  std::string tried;
  for (const std::string& path : places()) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      tried += (tried.empty() ? "" : ", ") + std::filesystem::path(path).lexically_normal().string();
      continue;
    }
    return found = open(path, failure);
  }
  failure = std::string("Manca la libreria ") + kDrawingLibraryFile +
            ", che disegna le mappe e stampa le tabelle (cercata in " + tried + ")";
  return nullptr;
}

void closeDrawingLibrary() {
  const std::lock_guard<std::mutex> lock(lookup);
  if (found) found->stopQt();
}

}  // namespace cli
