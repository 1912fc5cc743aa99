#include "platform/drive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/atomic_write.h"
#include "platform/drive_paths.h"
#include "platform/file_set.h"

namespace platform {

std::string DriveRootLock::lockFile() {
  return driveRoot() + "/.corvana.lock";
}

namespace {

// The lock of this run that DriveRootWrite raises.
DriveRootLock* runLock = nullptr;

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void cleanUp(const std::string& root) {
  for (const char* folder : {"/KAB", "/MULTI"}) {
    completeFileSet(root + folder);
    removeStaleTemporaries(root + folder);
  }
  removeOutsideTemporaries(root);
}

std::string programName(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/comm");
  std::string name;
  std::getline(in, name);
  return name.empty() ? "un programma" : name;
}

}  // namespace

DriveRootLock::DriveRootLock(Mode mode) : mode_(mode) {
  // Only a folder that holds KAB is a drive root of the program: no lock
  // file is left in any other folder the run was pointed at.
  const std::string root = driveRoot();
  if (!isFolder(root + "/KAB")) return;
  struct stat st;
  if (lstat(lockFile().c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    state_ = State::NotAFile;
    return;
  }
  fd_ = ::open(lockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd_ < 0) return;
  // A reader that finds R free cleans it up as a writer would, then shares it.
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    cleanUp(root);
    if (mode == Mode::Shared && flock(fd_, LOCK_SH | LOCK_NB) != 0) state_ = State::Busy;
  } else if (errno == EWOULDBLOCK && mode == Mode::Shared && flock(fd_, LOCK_SH | LOCK_NB) == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::Busy;
  }
  if (state_ == State::Held) {
    runLock = this;
    return;
  }
  ::close(fd_);
  fd_ = -1;
}

DriveRootLock::~DriveRootLock() {
  if (runLock == this) runLock = nullptr;
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock; the file stays for the next run
}

bool DriveRootLock::makeExclusive() {
  if (fd_ < 0) return false;
  if (mode_ == Mode::Exclusive) return true;
  // The system lets the shared lock go when it cannot be made exclusive: it is taken again.
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    mode_ = Mode::Exclusive;
    return true;
  }
  flock(fd_, LOCK_SH | LOCK_NB);
  return false;
}

void DriveRootLock::makeShared() {
  if (fd_ >= 0 && mode_ == Mode::Exclusive && flock(fd_, LOCK_SH | LOCK_NB) == 0) mode_ = Mode::Shared;
}

std::string DriveRootLock::holders() {
  // The system's table of locks names the process of each lock on the file.
  struct stat st;
  if (stat(lockFile().c_str(), &st) != 0) return "un altro programma";
  const std::string inode = ":" + std::to_string(st.st_ino);
  std::ifstream locks("/proc/locks");
  std::set<std::string> pids;
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, kind, advisory, access, pid, file;
    words >> number >> kind;
    if (kind == "->") continue;  // a waiter, not a holder
    words >> advisory >> access >> pid >> file;
    if (kind == "FLOCK" && file.ends_with(inode)) pids.insert(pid);
  }
  // This run's own shared lock is no news to it, unless it is all there is.
  if (pids.size() > 1) pids.erase(std::to_string(getpid()));
  std::string out;
  for (const std::string& pid : pids) out += (out.empty() ? "" : ", ") + programName(pid) + " (processo " + pid + ")";
  return out.empty() ? "un altro programma" : out;
}

DriveRootWrite::DriveRootWrite() {
  if (!runLock || runLock->mode() == DriveRootLock::Mode::Exclusive) return;
  held_ = runLock->makeExclusive();
  if (held_) raised_ = runLock;
}

DriveRootWrite::~DriveRootWrite() {
  if (raised_ && runLock == raised_) raised_->makeShared();
}

}  // namespace platform
