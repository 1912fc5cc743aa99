/*
 * Finds files by name whatever their case, opens them under a lock, and reads and writes 16-bit
 * fields. In openExclusive, resolveName first picks the spelling found on disk; the ExclusiveFile
 * constructor then checks the real location, opens, locks and wraps the descriptor in a stream. A
 * failure at one of these steps leaves file_ null, which is how the caller learns of it.
 */
#include "platform/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/drive_paths.h"

namespace platform {

namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

// Both strings must be used up together. Each star is tried by recursion against every rest of the
// name, the empty one included: "*.KAB" on "a.b.kab" fails at the first dot and matches at the
// second.
bool matchFrom(const char* name, const char* pattern) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (matchFrom(rest, pattern + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != '?' &&
        std::toupper(static_cast<unsigned char>(*pattern)) != std::toupper(static_cast<unsigned char>(*name)))
      return false;
  }
  return *name == '\0';
}

// The entries "." and ".." are visited too, and a directory that cannot be opened counts as empty.
template <typename Visit>
void forEachEntry(const std::string& directory, Visit visit) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) visit(std::string(entry->d_name));
  closedir(dir);
}

}  // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
  return matchFrom(name.c_str(), pattern.c_str());
}

std::string resolveName(const std::string& directory, const std::string& name) {
  const std::string prefix = directory.empty() ? std::string() : directory + "/";
  struct stat st;
  if (stat((prefix + name).c_str(), &st) == 0) return prefix + name;
  std::string found;
  forEachEntry(directory, [&](const std::string& entry) {
    // Of several entries that differ only in case, the first in directory order is taken, and that
    // order is not sorted.
    if (found.empty() && equalsIgnoreCase(entry, name)) found = entry;
  });
  return prefix + (found.empty() ? name : found);
}

std::vector<std::string> listFiles(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> names;
  const std::string prefix = directory.empty() ? std::string() : directory + "/";
  forEachEntry(directory, [&](const std::string& entry) {
    struct stat st;
    // stat follows links, so a link to a regular file is listed as well.
    if (matchesPattern(entry, pattern) && stat((prefix + entry).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(entry);
  });
  std::sort(names.begin(), names.end());
  return names;
}

ExclusiveFile::ExclusiveFile(const std::string& path, Mode mode) {
  // Only a regular file of the drive root: a link out of it is not
  // followed, and a FIFO, a device or a folder is refused without waiting.
  const std::optional<std::string> real = realPathInDriveRoot(path);
  if (!real) return;
  const int flags = mode == Mode::Read ? O_RDONLY : mode == Mode::Write ? O_WRONLY | O_CREAT : O_RDWR;
  const int fd = ::open(real->c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return;
  struct stat st;
  // The checks go by the descriptor, so they concern the file really opened. O_NONBLOCK served
  // only to keep the open from waiting on a FIFO, and is taken off before the stream is used.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
      flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  // Truncate only once the lock is ours, so a file held elsewhere is not emptied.
  if (mode == Mode::Write && ftruncate(fd, 0) != 0) {
    ::close(fd);
    return;
  }
  // From here the stream owns the descriptor, and fclose closes both. Only when fdopen fails must
  // the descriptor be closed by hand.
  file_ = fdopen(fd, mode == Mode::Read ? "rb" : mode == Mode::Write ? "wb" : "r+b");
  if (!file_) ::close(fd);
}

ExclusiveFile::~ExclusiveFile() {
  close();
}

ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept : file_(other.file_) {
  other.file_ = nullptr;
}

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept {
  if (this != &other) {
    // The file held so far is closed first and its result is dropped; a caller who needs to know
    // about a failed write calls close() before assigning.
    close();
    file_ = other.file_;
    other.file_ = nullptr;
  }
  return *this;
}

bool ExclusiveFile::close() {
  if (!file_) return true;
  const bool ok = std::fclose(file_) == 0;  // closing the descriptor releases the lock
  // Cleared even after a failure, because a stream may not be used after fclose. A second call, or
  // the destructor, then finds nothing to do.
  file_ = nullptr;
  return ok;
}

ExclusiveFile openExclusive(const std::string& name, ExclusiveFile::Mode mode) {
  return ExclusiveFile(resolveName("", name), mode);
}

long long ExclusiveFile::size() const {
  struct stat st;
  // Counts what has reached the file: bytes still in the stream's buffer are not included. Gives
  // -1 when no file is open.
  return file_ && fstat(fileno(file_), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool fileExists(const std::string& name) {
  struct stat st;
  return stat(resolveName("", name).c_str(), &st) == 0;
}

bool readInt16(std::FILE* f, short& value) {
  unsigned char b[2];
  if (std::fread(b, 1, 2, f) != 2) return false;
  // Goes through the unsigned type so that the top bit becomes the sign: bytes FE FF give 0xFFFE,
  // which is -2.
  value = static_cast<short>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
  return true;
}

bool writeInt16(std::FILE* f, short value) {
  const auto v = static_cast<std::uint16_t>(value);
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
  return std::fwrite(b, 1, 2, f) == 2;
}

}  // namespace platform
