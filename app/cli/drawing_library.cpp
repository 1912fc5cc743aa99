#include "app/cli/drawing_library.h"

#include <mutex>
#include <vector>

#include "app/cli/cli_run.h"
#include "platform/data_folder.h"
#include "platform/plugin_library.h"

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

std::mutex lookup;
const DrawingLibrary* found = nullptr;

}  // namespace

const DrawingLibrary* drawingLibrary(std::string& failure) {
  const std::lock_guard<std::mutex> lock(lookup);
  if (found) return found;
  if (corvana_drawing_library) return found = corvana_drawing_library(LibraryMessage);
  const auto plugin = platform::openPlugin(places(), kDrawingLibraryFile, "che disegna le mappe e stampa le tabelle",
                                           kDrawingLibraryEntry, failure);
  if (!plugin) return nullptr;
  using Entry = const DrawingLibrary* (*)(LibraryNote);
  const DrawingLibrary* table = plugin->entry ? reinterpret_cast<Entry>(plugin->entry)(LibraryMessage) : nullptr;
  if (!table || table->version != kDrawingLibraryVersion) {
    platform::refusePlugin(*plugin, failure);
    return nullptr;
  }
  return found = table;  // kept open for the rest of the run
}

void closeDrawingLibrary() {
  const std::lock_guard<std::mutex> lock(lookup);
  if (found) found->stopQt();
}

}  // namespace cli
