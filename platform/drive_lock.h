// One program per drive root: a run holds a lock on a file in R for as long
// as it lives, so a second program on the same R learns that R is taken
// instead of overwriting the first one's work. The lock is the system's
// (flock): it goes with the process, also when the process crashes.
#pragma once

#include <string>

namespace platform {

class DriveRootLock {
 public:
  enum class State {
    Held,         // this run holds R
    Busy,         // another run holds R
    Unavailable,  // R is no drive root of the program (no KAB folder) or is read-only: nothing to protect
    NotAFile      // the lock's name is taken by a link, a folder or another kind of file
  };

  // Takes the lock of driveRoot() without waiting, and then completes the
  // set of files a stopped run left half replaced and removes the temporary
  // files it left in R/KAB and R/MULTI.
  DriveRootLock();
  ~DriveRootLock();
  DriveRootLock(const DriveRootLock&) = delete;
  DriveRootLock& operator=(const DriveRootLock&) = delete;

  State state() const { return state_; }

  static std::string lockFile();  // R/.corvana.lock

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace platform
