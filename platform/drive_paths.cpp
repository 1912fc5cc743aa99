#include "platform/drive_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string driveRoot() {
  if (const char* root = std::getenv("CORVANA_ROOT"); root && *root) return root;
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  return ".";
}

std::string kabDirectory() { return driveRoot() + "/KAB"; }
std::string multiDirectory() { return driveRoot() + "/MULTI"; }

bool ChangePath() {
  const std::string dir = kabDirectory();
  if (chdir(dir.c_str()) == 0) return true;
  mkdir(dir.c_str(), 0777);
  return chdir(dir.c_str()) == 0;
}

}  // namespace platform
