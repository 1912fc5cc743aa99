#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "platform/drive_lock.h"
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

constexpr const char* kTemporaryMark = ".corvana-temp.";

// The temporaries being written, so that a stopped run removes them: a few
// fixed slots, since a signal handler may neither allocate nor lock.
constexpr int kTemporarySlots = 8;
constexpr std::size_t kTemporaryPathBytes = 4096;
char temporaryPaths[kTemporarySlots][kTemporaryPathBytes];
std::atomic<bool> slotTaken[kTemporarySlots];
std::atomic<bool> slotReady[kTemporarySlots];

extern "C" void removeTemporariesAndStop(int signalNumber) {
  for (int k = 0; k < kTemporarySlots; ++k)
    if (slotReady[k].load()) ::unlink(temporaryPaths[k]);
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

// Installs the handler once, and only where the run kept the default action.
void removeTemporariesOnStop() {
  static const bool installed = [] {
    for (int signalNumber : {SIGINT, SIGTERM}) {
      struct sigaction current {};
      if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(signalNumber, removeTemporariesAndStop);
    }
    return true;
  }();
  (void)installed;
}

// A temporary known to the handler while it lives; a path too long for a
// slot, or a ninth temporary at once, is simply not known to it.
class TrackedTemporary {
 public:
  explicit TrackedTemporary(const std::string& path) {
    if (path.size() >= kTemporaryPathBytes) return;
    removeTemporariesOnStop();
    for (int k = 0; k < kTemporarySlots; ++k) {
      bool expected = false;
      if (slotTaken[k].compare_exchange_strong(expected, true)) {
        std::memcpy(temporaryPaths[k], path.c_str(), path.size() + 1);
        slotReady[k].store(true);
        slot_ = k;
        return;
      }
    }
  }
  ~TrackedTemporary() {
    if (slot_ < 0) return;
    slotReady[slot_].store(false);
    slotTaken[slot_].store(false);
  }
  TrackedTemporary(const TrackedTemporary&) = delete;
  TrackedTemporary& operator=(const TrackedTemporary&) = delete;

 private:
  int slot_ = -1;
};

// A temporary outside the drive root's folders is written down in the
// root, so that the next run removes it when a kill (which no handler sees)
// left it behind.
constexpr const char* kOutsideTemporaries = "/.corvana-temporaries";

void recordOutside(const std::string& temporary) {
  const std::string root = driveRoot();
  std::error_code failed;
  const std::string where = std::filesystem::absolute(temporary, failed).string();
  if (failed || !std::filesystem::is_directory(root + "/KAB", failed)) return;
  for (const char* folder : {"/KAB/", "/MULTI/"})
    if (where.rfind(root + folder, 0) == 0) return;  // those folders are cleaned anyway
  Descriptor record{
      ::open((root + kOutsideTemporaries).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666)};
  if (record.fd >= 0) (void)!::write(record.fd, (where + "\n").data(), where.size() + 1);
}

// The error number of the last failure, kept by the first failure noted.
struct Failure {
  int* error;
  bool note(bool ok) {
    if (!ok && error && *error == 0) *error = errno;
    return ok;
  }
};

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the temporary file and flushes it to the disk; false on any failure.
bool writeTemporary(int fd, const std::function<bool(std::FILE*)>& write, Failure& failure) {
  std::FILE* file = fdopen(fd, "wb");
  if (!failure.note(file != nullptr)) {
    ::close(fd);
    return false;
  }
  errno = 0;
  bool ok = failure.note(write(file));
  ok = failure.note(std::fflush(file) == 0) && ok;
  ok = ok && failure.note(fsync(fileno(file)) == 0);
  return failure.note(std::fclose(file) == 0) && ok;
}

// A new temporary beside `path` written whole and on the disk with `mode`,
// known to the stop handler while it is written; "" when it cannot be, with
// nothing left.
std::string temporaryBeside(const std::string& path, mode_t mode, const std::function<bool(std::FILE*)>& write,
                            Failure& failure) {
  std::string temporary = directoryOf(path) + "/" + temporaryName(fileNameOf(path));
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (!failure.note(fd >= 0)) return "";
  recordOutside(temporary);
  const TrackedTemporary tracked(temporary);
  const bool written = failure.note(fchmod(fd, mode) == 0) ? writeTemporary(fd, write, failure) : (::close(fd), false);
  if (written) return temporary;
  ::unlink(temporary.c_str());
  return "";
}

}  // namespace

std::string writeTemporaryBeside(const std::string& target, const std::function<bool(std::FILE*)>& write, int* error) {
  if (error) *error = 0;
  Failure failure{error};
  return temporaryBeside(target, newFileMode(), write, failure);
}

bool writeAtomically(const std::string& name, const std::function<bool(std::FILE*)>& write, int* error) {
  if (error) *error = 0;
  const DriveRootWrite writing;
  if (!writing.held()) {
    if (error) *error = kDriveRootBusy;
    return false;
  }
  const std::string found = resolveName("", name);
  const std::optional<std::string> target = realPathInDriveRoot(found);
  return target && writeFileAtomically(*target, write, error);
}

bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write, int* error) {
  if (error) *error = 0;
  Failure failure{error};
  // The old file stays locked until the new one has its name, so two
  // writers never mix, and a file another program holds is not replaced.
  Descriptor old;
  mode_t mode = newFileMode();
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return failure.note(false);
    }
    old.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (!failure.note(old.fd >= 0) || !failure.note(flock(old.fd, LOCK_EX | LOCK_NB) == 0)) return false;
    mode = st.st_mode & 07777;
  }
  const std::string temporary = temporaryBeside(path, mode, write, failure);
  if (temporary.empty()) return false;
  if (!failure.note(std::rename(temporary.c_str(), path.c_str()) == 0)) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new name reaches the disk with the directory.
  Descriptor dir{::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) fsync(dir.fd);
  return true;
}

std::string newTemporaryBeside(const std::string& target, int* error) {
  if (error) *error = 0;
  std::string temporary = directoryOf(target) + "/" + temporaryName(fileNameOf(target));
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return "";
  }
  fchmod(fd, newFileMode());
  ::close(fd);
  recordOutside(temporary);
  return temporary;
}

bool commitTemporary(const std::string& temporary, const std::string& target, int* error) {
  if (error) *error = 0;
  Failure failure{error};
  struct stat st;
  bool ok = failure.note(lstat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode) || (errno = EISDIR, false));
  Descriptor written{ok ? ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC) : -1};
  ok = ok && failure.note(written.fd >= 0) && failure.note(fsync(written.fd) == 0);
  ok = ok && failure.note(std::rename(temporary.c_str(), target.c_str()) == 0);
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  Descriptor dir{::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) fsync(dir.fd);
  return true;
}

std::string temporaryName(const std::string& fileName, const std::string& suffix) {
  return "." + fileName + kTemporaryMark + suffix;
}

bool isTemporaryName(const std::string& entryName) {
  const std::size_t mark = entryName.rfind(kTemporaryMark);
  const std::size_t suffix = mark + std::strlen(kTemporaryMark);
  return entryName.size() > 1 && entryName[0] == '.' && mark != std::string::npos && mark > 1 &&
         entryName.size() - suffix == 6 &&
         entryName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", suffix) ==
             std::string::npos;
}

void removeOutsideTemporaries(const std::string& root) {
  const std::string record = root + kOutsideTemporaries;
  struct stat st;
  if (lstat(record.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::FILE* f = std::fopen(record.c_str(), "rb");
  if (!f) return;
  char line[kTemporaryPathBytes + 2];
  while (std::fgets(line, sizeof line, f)) {
    std::string path(line);
    if (!path.empty() && path.back() == '\n') path.pop_back();
    // Only a temporary of this program, as a file of its own, ever goes.
    if (isTemporaryName(fileNameOf(path)) && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      ::unlink(path.c_str());
  }
  std::fclose(f);
  ::unlink(record.c_str());
}

int removeStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    if (!isTemporaryName(entry.path().filename().string())) continue;
    if (entry.is_regular_file(failed) && !entry.is_symlink(failed) && std::filesystem::remove(entry.path(), failed))
      ++removed;
  }
  return removed;
}

void ignoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
