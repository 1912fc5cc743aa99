/*
 * Derives the drive's folders from the environment at each call, so a changed variable takes
 * effect at once. Containment is judged on resolved paths, with the root resolved in the same way
 * as the path.
 */
#include "platform/drive_paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

std::optional<std::string> realPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

// The character after the root must be a slash: /data/r2 is not inside /data/r.
bool inside(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  return path == root ||
         (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

}  // namespace

std::string driveRoot() {
  if (const char* root = std::getenv("CORVANA_ROOT"); root && *root) return root;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.corvana";
  return ".corvana";
}

std::string kabDirectory() {
  return driveRoot() + "/KAB";
}
std::string multiDirectory() {
  return driveRoot() + "/MULTI";
}

bool ChangePath() {
  const std::string dir = kabDirectory();
  if (chdir(dir.c_str()) == 0) return true;
  mkdir(dir.c_str(), 0777);
  return chdir(dir.c_str()) == 0;
}

std::optional<std::string> realPathInDriveRoot(const std::string& path) {
  const std::optional<std::string> root = realPath(driveRoot());
  if (!root) return std::nullopt;
  std::optional<std::string> real = realPath(path);
  struct stat st;
  // lstat still succeeds on a link whose target is missing, so such a link stays unresolved and is
  // refused below.
  if (!real && lstat(path.c_str(), &st) != 0) {
    const std::size_t slash = path.rfind('/');
    // Keeping the slash makes the folder of "/x" the root folder, not an empty path.
    const std::optional<std::string> folder = realPath(slash == std::string::npos ? "." : path.substr(0, slash + 1));
    if (folder) real = *folder + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  if (!real || !inside(*real, *root)) return std::nullopt;
  return real;
}

}  // namespace platform
