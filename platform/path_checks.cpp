/*
 * Examines paths through their metadata and answers with a reason in words, where an empty string
 * means no problem was found. stat follows links, so a link is judged by what it points to.
 */
#include "platform/path_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_reason.h"

namespace platform {

namespace {

std::string kindProblem(const struct stat& st, bool folderAllowed) {
  if (S_ISREG(st.st_mode) || (folderAllowed && S_ISDIR(st.st_mode))) return "";
  if (S_ISDIR(st.st_mode)) return "e' una cartella";
  return "non e' un file regolare";
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a" gives ".", "/a" gives "/" and "x/a" gives "x".
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string inputPathProblem(const std::string& path, bool folderAllowed) {
  struct stat st;
  if (path.empty()) return "nome vuoto";
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? "il file non esiste" : systemReason(errno);
  if (std::string kind = kindProblem(st, folderAllowed); !kind.empty()) return kind;
  if (access(path.c_str(), R_OK) != 0) return systemReason(errno);
  return "";
}

std::string outputPathProblem(const std::string& path) {
  struct stat st;
  if (path.empty()) return "nome vuoto";
  if (stat(path.c_str(), &st) == 0) return kindProblem(st, false);
  // Only a missing entry goes on to the folder check; a path that runs through a regular file
  // fails here with ENOTDIR.
  if (errno != ENOENT) return systemReason(errno);
  const std::string folder = folderOf(path);
  if (stat(folder.c_str(), &st) != 0) return "la cartella " + folder + " non esiste";
  return "";
}

}  // namespace platform
