#include "platform/drive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_write.h"
#include "platform/drive_paths.h"
#include "platform/file_set.h"

namespace platform {

std::string DriveRootLock::lockFile() {
  return driveRoot() + "/.corvana.lock";
}

namespace {

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DriveRootLock::DriveRootLock() {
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
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    for (const char* folder : {"/KAB", "/MULTI"}) {
      completeFileSet(root + folder);
      removeStaleTemporaries(root + folder);
    }
    removeOutsideTemporaries(root);
    return;
  }
  if (errno == EWOULDBLOCK) state_ = State::Busy;
  ::close(fd_);
  fd_ = -1;
}

DriveRootLock::~DriveRootLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock; the file stays for the next run
}

}  // namespace platform
