// Nothing lost, nothing written where it does not belong: plain names, whole
// writes, regular files of the drive root only, one program per drive root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/atomic_write.h"
#include "platform/drive_lock.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "tests/support/drive_root.h"

namespace fs = std::filesystem;
using testing_support::TempDriveRoot;

namespace {

// Replaces the named file with the text. A short fwrite makes the callback return false, which
// tells writeAtomically to give up the new contents.
bool writeText(const std::string& name, const std::string& text) {
  return platform::writeAtomically(
      name, [&](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); });
}

// The names of the folder, so a test sees a temporary file left behind.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory iterator has no fixed order, so the names are sorted to be compared with a list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(FileNames, OnlyPlainNamesOfTheFolder) {
  for (const char* good : {"ABC", "a1", "12345678", "Città", "UN_NOME"})
    EXPECT_TRUE(platform::isPlainFileName(good)) << good;
  // These are strings and not char pointers so that the NUL inside "AB\0C" survives; the length 4
  // is given because the literal alone would end at B. An extension is refused too, as "A.B"
  // shows.
  const std::string bad[] = {"",
                             "../../X",
                             "/PROVA",
                             "..",
                             "A.B",
                             "A B",
                             "A\\B",
                             "C:X",
                             "A-B",
                             "A?",
                             "A*",
                             "A+B",
                             "A&B",
                             "A\"",
                             "A=B",
                             "A/B",
                             "A\rB",
                             "A\nB",
                             "A\tB",
                             std::string("AB\0C", 4),
                             std::string(1, '\x7f')};
  for (const std::string& name : bad) EXPECT_FALSE(platform::isPlainFileName(name)) << name;
}

TEST(AtomicWrite, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  TempDriveRoot drive;
  drive.write("a.dat", "old");
  ASSERT_TRUE(writeText("A.DAT", "new contents"));  // found ignoring case, as opening does
  EXPECT_EQ(drive.read("a.dat"), "new contents");
  ASSERT_TRUE(writeText("NEW.DAT", "x"));
  // A single a.dat shows that the first write replaced the file under its stored name and did not
  // add an A.DAT beside it. Capitals sort before small letters, so NEW.DAT comes first.
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"NEW.DAT", "a.dat"}));
}

TEST(AtomicWrite, AFailedWriteKeepsTheOldFile) {
  TempDriveRoot drive;
  drive.write("A.DAT", "old");
  // The callback does write some bytes before it reports failure, so the old text can survive only
  // if they went somewhere other than A.DAT.
  EXPECT_FALSE(platform::writeAtomically("A.DAT", [](std::FILE* f) {
    std::fputs("half", f);
    return false;
  }));
  EXPECT_EQ(drive.read("A.DAT"), "old");
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"A.DAT"}));
}

TEST(AtomicWrite, AFileAnotherProgramHoldsIsNotReplaced) {
  TempDriveRoot drive;
  drive.write("A.DAT", "old");
  // Holding the file for reading is enough to block the replacement.
  platform::ExclusiveFile held = platform::openExclusive("A.DAT", platform::ExclusiveFile::Mode::Read);
  ASSERT_TRUE(held);
  EXPECT_FALSE(writeText("A.DAT", "new"));
  EXPECT_EQ(drive.read("A.DAT"), "old");
}

// A process killed in the middle of a save leaves the old file whole.
TEST(AtomicWrite, AKillDuringTheWriteKeepsTheOldFile) {
  TempDriveRoot drive;
  const std::string old(1 << 20, 'o');
  drive.write("BIG.DAT", old);
  // The pipe tells the parent when the child has reached the middle of its write; without it the
  // kill could come before the write had begun.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::writeAtomically("BIG.DAT", [&](std::FILE* f) {
      const std::string half(old.size() / 2, 'n');
      std::fwrite(half.data(), 1, half.size(), f);
      // The flush hands the 524288 bytes, half of the old size, from the stdio buffer to the
      // system before the parent is told.
      std::fflush(f);
      (void)!write(ready[1], "x", 1);
      pause();  // killed here, half written
      return true;
    });
    // _exit skips destructors and exit handlers, so the child cannot tear down the drive folder or
    // the test program's state that the parent still uses.
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  kill(child, SIGKILL);
  int status;
  // Waiting reaps the child and makes sure it has ended before the file is examined.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(drive.read("BIG.DAT"), old);
}

// Over the file-size limit the write fails instead of ending the program.
TEST(AtomicWrite, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  TempDriveRoot drive;
  drive.write("A.DAT", "old");
  // The limit is set in a child because it holds for the whole process, and an ordinary process
  // cannot raise a hard limit again once lowered.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default the system ends a process with SIGXFSZ when it writes past the limit; with the
    // signal ignored, the write returns an error that writeAtomically can report.
    platform::ignoreFileSizeSignal();
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The text has 65536 bytes against a limit of 4096, so the write must fail; the child exits
    // with 0 when it did.
    _exit(writeText("A.DAT", std::string(1 << 16, 'n')) ? 1 : 0);
  }
  int status;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(drive.read("A.DAT"), "old");
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"A.DAT"}));
}

TEST(DriveRootFiles, LinksOutOfTheRootAreNeitherReadNorWritten) {
  TempDriveRoot drive, outside;
  outside.write("SECRET.DAT", "outside");
  // Two drive roots exist at once here, so the current folder and CORVANA_ROOT are pointed at the
  // first one explicitly before bare names are used.
  fs::current_path(drive.kab());
  setenv("CORVANA_ROOT", drive.root().c_str(), 1);
  fs::create_symlink(outside.kab() + "/SECRET.DAT", drive.kab() + "/OUT.DAT");
  // Here the link is a folder on the way to the file, so checking only the last part of the name
  // would miss it.
  fs::create_symlink(outside.kab(), drive.kab() + "/FUORI");
  EXPECT_FALSE(platform::openExclusive("OUT.DAT", platform::ExclusiveFile::Mode::Read));
  EXPECT_FALSE(writeText("OUT.DAT", "new"));
  EXPECT_FALSE(writeText("FUORI/NEW.DAT", "new"));
  EXPECT_EQ(outside.read("SECRET.DAT"), "outside");
  EXPECT_FALSE(outside.exists("NEW.DAT"));
  // A link inside the root to a file inside it is followed, and stays a link.
  drive.write("REAL.DAT", "old");
  fs::create_symlink(drive.kab() + "/REAL.DAT", drive.kab() + "/LINK.DAT");
  EXPECT_TRUE(platform::openExclusive("LINK.DAT", platform::ExclusiveFile::Mode::Read));
  ASSERT_TRUE(writeText("LINK.DAT", "new"));
  // Renaming a new file over the link would have replaced the link itself; the write has to go to
  // the file it points to.
  EXPECT_TRUE(fs::is_symlink(drive.kab() + "/LINK.DAT"));
  EXPECT_EQ(drive.read("REAL.DAT"), "new");
}

// A FIFO, a device or a folder is refused at once, never waited on.
TEST(DriveRootFiles, OnlyRegularFilesOpen) {
  TempDriveRoot drive;
  // Opening a FIFO in the ordinary way waits for a partner at the other end, so a wrong open would
  // hang this test instead of failing it.
  ASSERT_EQ(mkfifo((drive.kab() + "/FIFO.DSC").c_str(), 0666), 0);
  fs::create_directory(drive.kab() + "/DIR.DAT");
  fs::create_symlink("/dev/zero", drive.kab() + "/ZERO.TXT");
  setenv("CORVANA_ROOT", "/", 1);  // so that /dev/zero lies inside the root
  for (const char* name : {"FIFO.DSC", "DIR.DAT", "ZERO.TXT"}) {
    for (auto mode : {platform::ExclusiveFile::Mode::Read, platform::ExclusiveFile::Mode::Write})
      EXPECT_FALSE(platform::openExclusive(name, mode)) << name;
    EXPECT_FALSE(writeText(name, "x")) << name;
  }
  setenv("CORVANA_ROOT", drive.root().c_str(), 1);
  // The refused writes did not put a regular file in the FIFO's place.
  EXPECT_TRUE(fs::is_fifo(drive.kab() + "/FIFO.DSC"));
}

TEST(DriveRootLock, ASecondRunOnTheSameRootFindsItBusy) {
  TempDriveRoot drive;
  {
    const platform::DriveRootLock first;
    EXPECT_EQ(first.state(), platform::DriveRootLock::State::Held);
    // The first lock belongs to this same process, so a lock that kept out only other processes
    // would not pass here.
    const platform::DriveRootLock second;
    EXPECT_EQ(second.state(), platform::DriveRootLock::State::Busy);
    TempDriveRoot other;  // another root is free
    EXPECT_EQ(platform::DriveRootLock().state(), platform::DriveRootLock::State::Held);
  }
  // The first lock ended with the block, which frees the root. The lock made in this line is a
  // temporary and is gone again when the statement ends.
  EXPECT_EQ(platform::DriveRootLock().state(), platform::DriveRootLock::State::Held);
}

// The lock goes with the process, also when it is killed.
TEST(DriveRootLock, VanishesWithACrashedProcess) {
  TempDriveRoot drive;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const platform::DriveRootLock lock;
    (void)!write(ready[1], lock.state() == platform::DriveRootLock::State::Held ? "h" : "-", 1);
    pause();
    _exit(0);
  }
  char state;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'h');
  // The child still sits in pause with its lock, so the root must look taken from here.
  EXPECT_EQ(platform::DriveRootLock().state(), platform::DriveRootLock::State::Busy);
  kill(child, SIGKILL);
  int status;
  // SIGKILL runs no destructor, so the release depends on the system closing the child's files.
  // Waiting for its end comes first, or the check below could run too early.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(platform::DriveRootLock().state(), platform::DriveRootLock::State::Held);
}
