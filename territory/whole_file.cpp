/*
 * Writes to a temporary file next to the target and renames it over the target once every step has
 * succeeded. The string overload goes through the callback one.
 */
#include "territory/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kab {

bool writeWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  // mkstemp replaces the X's in place, so it needs a writable, zero-terminated buffer.
  std::vector<char> temporary(path.begin(), path.end());
  const std::string suffix = ".XXXXXX";
  temporary.insert(temporary.end(), suffix.begin(), suffix.end());
  temporary.push_back('\0');
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  fchmod(fd, 0644);  // as an ordinary new file, not the temporary file's 0600
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(temporary.data());
    return false;
  }
  bool ok = write(file);
  // `ok` stands last so that each step runs even after a failure; fclose must always release the
  // file.
  ok = std::fflush(file) == 0 && ok;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(temporary.data(), path.c_str()) == 0) return true;
  unlink(temporary.data());
  return false;
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
  return writeWholeFile(
      path, [&bytes](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}

}  // namespace kab
