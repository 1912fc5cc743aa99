#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "platform/drive_paths.h"
#include "platform/file_access.h"

namespace platform {

namespace {

// A descriptor closed when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the temporary file and flushes it to the disk; false on any failure.
bool writeTemporary(int fd, const std::function<bool(std::FILE*)>& write) {
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    return false;
  }
  bool ok = write(file);
  ok = std::fflush(file) == 0 && ok;
  ok = ok && fsync(fileno(file)) == 0;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool writeAtomically(const std::string& name, const std::function<bool(std::FILE*)>& write) {
  const std::string found = resolveName("", name);
  const std::optional<std::string> target = realPathInDriveRoot(found);
  return target && writeFileAtomically(*target, write);
}

bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  // The old file stays locked until the new one has its name, so two
  // writers never mix, and a file another program holds is not replaced.
  Descriptor old;
  mode_t mode = newFileMode();
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    old.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (old.fd < 0 || flock(old.fd, LOCK_EX | LOCK_NB) != 0) return false;
    mode = st.st_mode & 07777;
  }
  const std::string directory = directoryOf(path);
  std::string temporary = directory + "/." + fileNameOf(path) + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = fchmod(fd, mode) == 0 ? writeTemporary(fd, write) : (::close(fd), false);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new name reaches the disk with the directory.
  Descriptor dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) fsync(dir.fd);
  return true;
}

void ignoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
