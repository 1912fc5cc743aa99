/*
 * Makes the default data folder when no drive root was chosen and it holds no KAB yet.
 * prepareDefaultDataFolder takes the first of sampleFolders that passes holdsRegion, copies its
 * KAB under a partial name and renames it into place. File system errors in these steps arrive in
 * an error_code and come back as message text.
 */
#include "platform/data_folder.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/drive_paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

bool holdsRegion(const std::string& folder) {
  std::error_code failed;
  return fs::is_regular_file(fs::path(folder) / "KAB" / "COM.DSC", failed);
}

}  // namespace

std::string programFolder() {
  char buffer[PATH_MAX];
  // readlink writes no terminating NUL, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  return fs::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path().string();
}

std::vector<std::string> sampleFolders() {
  std::vector<std::string> folders;
  // A program in /opt/x/bin looks in /opt/x/share/corvana/sample.
  if (const std::string program = programFolder(); !program.empty())
    folders.push_back((fs::path(program).parent_path() / "share" / "corvana" / "sample").string());
  folders.push_back(CORVANA_TREE_SAMPLE);
  return folders;
}

DataFolderSetup prepareDefaultDataFolder() {
  if (const char* chosen = std::getenv("CORVANA_ROOT"); chosen && *chosen) return {};
  const fs::path root = driveRoot();
  std::error_code failed;
  if (fs::exists(root / "KAB", failed)) return {};
  std::string sample;
  for (const std::string& folder : sampleFolders())
    if (holdsRegion(folder)) {
      sample = folder;
      break;
    }
  if (sample.empty())
    return {"", "La cartella dati " + root.string() +
                    " non ha la cartella KAB e la regione d'esempio non si trova in " + sampleFolders().front() +
                    ".\n" + otherFolderHint()};
  // Copied beside its place and then renamed: a copy cut short is never taken for a region.
  const fs::path partial = root / ".KAB.copia";
  // Each step runs only if the one before succeeded. An old partial copy must go first, because
  // copying onto files that exist is an error here.
  fs::create_directories(root, failed);
  if (!failed) fs::remove_all(partial, failed);
  if (!failed) fs::copy(fs::path(sample) / "KAB", partial, fs::copy_options::recursive, failed);
  if (!failed) fs::rename(partial, root / "KAB", failed);
  if (failed) {
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    // A rename onto a filled KAB fails, so a region found now counts as success.
    if (holdsRegion(root.string())) return {};  // another run made it at the same moment
    return {"", "Impossibile creare la cartella dati " + root.string() + " dalla regione d'esempio in " + sample +
                    ".\n" + otherFolderHint()};
  }
  fs::create_directory(root / "MULTI", failed);
  return {"Creata la cartella dati " + root.string() + " con la regione d'esempio di " + sample + ".", ""};
}

std::string shownFolder(const std::string& folder) {
  const char* home = std::getenv("HOME");
  if (!home || !*home || std::string_view(home) == "/") return folder;
  const std::string prefix = home;
  if (folder == prefix) return "~";
  // The slash belongs to the comparison: with HOME=/home/u, /home/u/dati becomes ~/dati but
  // /home/uno stays whole.
  if (folder.starts_with(prefix + "/")) return "~" + folder.substr(prefix.size());
  return folder;
}

std::string otherFolderHint() {
  return "Un'altra cartella dati si sceglie con --radice CARTELLA o con la variabile CORVANA_ROOT.";
}

}  // namespace platform
