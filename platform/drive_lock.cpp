#include "platform/drive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/drive_paths.h"

namespace platform {

std::string DriveRootLock::lockFile() {
  return driveRoot() + "/.corvana.lock";
}

DriveRootLock::DriveRootLock() {
  fd_ = ::open(lockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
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
