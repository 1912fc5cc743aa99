// Readers beside one writer on each drive root: a run holds a lock on a file
// in R for as long as it lives, shared while it only reads R and exclusive
// while it writes there, so that no two programs ever write R at once and a
// second writer learns that R is taken instead of overwriting the first
// one's work. The lock is the system's (flock): it goes with the process,
// also when the process crashes.
#pragma once

#include <string>

namespace platform {

class DriveRootLock {
 public:
  enum class Mode { Shared, Exclusive };
  enum class State {
    Held,         // this run holds R
    Busy,         // another run holds R
    Unavailable,  // R is no drive root of the program (no KAB folder) or is read-only: nothing to protect
    NotAFile      // the lock's name is taken by a link, a folder or another kind of file
  };

  // Takes the lock of driveRoot() without waiting. The first run that finds
  // R free completes the set of files a stopped run left half replaced and
  // removes the temporary files it left in R/KAB and R/MULTI.
  explicit DriveRootLock(Mode mode = Mode::Exclusive);
  ~DriveRootLock();
  DriveRootLock(const DriveRootLock&) = delete;
  DriveRootLock& operator=(const DriveRootLock&) = delete;

  State state() const { return state_; }
  Mode mode() const { return mode_; }

  // Turns a held shared lock exclusive without waiting; false, the lock
  // still shared, while another run holds R.
  bool makeExclusive();
  void makeShared();

  static std::string lockFile();  // R/.corvana.lock
  // The other programs that hold R, as "corvana (processo 12)", comma
  // separated; "un altro programma" when the system does not tell.
  static std::string holders();

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  Mode mode_ = Mode::Exclusive;
};

// While it lives the run's drive root lock (the last one taken) is
// exclusive: every write into R is made inside one. Without a lock of the
// run, or with an exclusive one, it asks for nothing.
class DriveRootWrite {
 public:
  DriveRootWrite();
  ~DriveRootWrite();
  DriveRootWrite(const DriveRootWrite&) = delete;
  DriveRootWrite& operator=(const DriveRootWrite&) = delete;

  bool held() const { return held_; }

 private:
  DriveRootLock* raised_ = nullptr;  // the shared lock made exclusive for the write
  bool held_ = true;
};

// The error number of a write refused because another run holds R.
inline constexpr int kDriveRootBusy = -1000;

}  // namespace platform
