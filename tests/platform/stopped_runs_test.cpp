// What a failed or stopped write leaves: the old file, no temporary, and the
// system's reason; what a stopped run left is cleaned by the next one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/atomic_write.h"
#include "platform/drive_lock.h"
#include "platform/path_checks.h"
#include "platform/system_reason.h"
#include "tests/support/drive_root.h"

namespace fs = std::filesystem;
using testing_support::TempDriveRoot;

namespace {

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a child process and answers its exit status (-signal when
// a signal ended it).
template <class Body>
int inChild(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Stops a child process with `signalNumber` in the middle of its write of
// `target`, half written; answers how the child ended.
int stoppedWhileWriting(const std::string& target, int signalNumber) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    platform::writeFileAtomically(target, [&](std::FILE* f) {
      std::fputs("half", f);
      std::fflush(f);
      (void)!write(ready[1], "x", 1);
      pause();
      return true;
    });
    _exit(0);
  }
  char byte;
  if (read(ready[0], &byte, 1) == 1) kill(child, signalNumber);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  return status;
}

}  // namespace

// The failure's reason reaches the caller: the write's own, a file-size
// limit's, a folder in place of the file.
TEST(WriteFailures, TellTheSystemsReason) {
  TempDriveRoot drive;
  drive.write("A.DAT", "old");
  const std::string target = drive.kab() + "/A.DAT";
  int error = -1;
  EXPECT_FALSE(platform::writeFileAtomically(
      target,
      [](std::FILE*) {
        errno = ENOSPC;
        return false;
      },
      &error));
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(platform::cannotWrite("m.pdf", error), "Impossibile scrivere il file m.pdf: spazio esaurito sul disco");
  EXPECT_EQ(platform::cannotWrite("m.pdf", 0), "Impossibile scrivere il file m.pdf");

  fs::create_directory(drive.kab() + "/DIR.PNG");
  EXPECT_FALSE(platform::writeFileAtomically(
      drive.kab() + "/DIR.PNG", [](std::FILE*) { return true; }, &error));
  EXPECT_EQ(platform::systemReason(error), "e' una cartella");
  EXPECT_FALSE(platform::writeFileAtomically(
      drive.root() + "/NONE/A.CSV", [](std::FILE*) { return true; }, &error));
  EXPECT_EQ(error, ENOENT);

  const int status = inChild([&] {
    platform::ignoreFileSizeSignal();
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    int failed = 0;
    const std::string big(1 << 16, 'n');
    const bool written = platform::writeFileAtomically(
        target, [&](std::FILE* f) { return std::fwrite(big.data(), 1, big.size(), f) == big.size(); }, &failed);
    return !written && failed == EFBIG ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(drive.read("A.DAT"), "old");
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"A.DAT", "DIR.PNG"}));
}

// Stopped by SIGTERM or SIGINT in the middle of a write to a file outside
// the drive root: the temporary goes with the run, the old file stays.
TEST(StoppedRuns, RemoveTheirTemporaryOnTermination) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    TempDriveRoot elsewhere, drive;  // the root of the run is the last made
    const std::string target = elsewhere.root() + "/export.csv";
    {
      std::FILE* f = std::fopen(target.c_str(), "wb");
      std::fputs("old", f);
      std::fclose(f);
    }
    const int status = stoppedWhileWriting(target, signalNumber);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber);
    EXPECT_EQ(entries(elsewhere.root()), (std::vector<std::string>{"KAB", "export.csv"})) << signalNumber;
  }
}

TEST(StoppedRuns, TheirTemporariesAreKnownByName) {
  EXPECT_EQ(platform::temporaryName("POP.DAT", "a1B2c3"), ".POP.DAT.corvana-temp.a1B2c3");
  for (const char* name : {".POP.DAT.corvana-temp.a1B2c3", ".m.pdf.corvana-temp.XXXXXX"})
    EXPECT_TRUE(platform::isTemporaryName(name)) << name;
  for (const char* name :
       {"POP.DAT", ".corvana.lock", ".POP.DAT.a1B2c3", "POP.DAT.corvana-temp.a1B2c3", ".POP.DAT.corvana-temp.a1B2",
        ".POP.DAT.corvana-temp.a1B2c3d", ".POP.DAT.corvana-temp.a-B2c3", "..corvana-temp.a1B2c3"})
    EXPECT_FALSE(platform::isTemporaryName(name)) << name;
}

// Taking the drive root removes what a killed run left in KAB and MULTI,
// and nothing else.
TEST(StoppedRuns, TheNextRunOnTheRootCleansTheirTemporaries) {
  TempDriveRoot drive;
  fs::create_directory(drive.root() + "/MULTI");
  drive.write(".POP.DAT.corvana-temp.Ab12Cd", std::string(1000, 'x'));
  drive.write(".NOTE.corvana-temp", "kept");
  drive.write("POP.DAT", "kept");
  {
    std::FILE* f = std::fopen((drive.root() + "/MULTI/.A.MCR.corvana-temp.zz99ZZ").c_str(), "wb");
    std::fclose(f);
  }
  fs::create_directory(drive.kab() + "/.DIR.corvana-temp.aaaaaa");
  const platform::DriveRootLock lock;
  ASSERT_EQ(lock.state(), platform::DriveRootLock::State::Held);
  EXPECT_EQ(entries(drive.kab()),
            (std::vector<std::string>{".DIR.corvana-temp.aaaaaa", ".NOTE.corvana-temp", "POP.DAT"}));
  EXPECT_TRUE(entries(drive.root() + "/MULTI").empty());
}

// The lock lives only in a drive root of the program, in a file of its own.
TEST(DriveRootLock, OnlyARootWithKabAndARegularLockFile) {
  TempDriveRoot drive;
  fs::remove_all(drive.kab());
  EXPECT_EQ(platform::DriveRootLock().state(), platform::DriveRootLock::State::Unavailable);
  EXPECT_FALSE(fs::exists(platform::DriveRootLock::lockFile()));

  fs::create_directory(drive.kab());
  fs::create_directory(platform::DriveRootLock::lockFile());
  EXPECT_EQ(platform::DriveRootLock().state(), platform::DriveRootLock::State::NotAFile);
  fs::remove(platform::DriveRootLock::lockFile());
  fs::create_symlink(drive.root() + "/elsewhere", platform::DriveRootLock::lockFile());
  EXPECT_EQ(platform::DriveRootLock().state(), platform::DriveRootLock::State::NotAFile);
  EXPECT_FALSE(fs::exists(drive.root() + "/elsewhere"));
}

// Paths examined without opening them.
TEST(PathChecks, NameWhatIsWrongWithAPath) {
  TempDriveRoot drive;
  const std::string root = drive.root();
  ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0666), 0);
  drive.write("A.CSV", "x");
  const std::string file = drive.kab() + "/A.CSV";
  EXPECT_EQ(platform::inputPathProblem(file), "");
  EXPECT_EQ(platform::inputPathProblem(root + "/none"), "il file non esiste");
  EXPECT_EQ(platform::inputPathProblem(root + "/fifo"), "non e' un file regolare");
  EXPECT_EQ(platform::inputPathProblem(root), "e' una cartella");
  EXPECT_EQ(platform::inputPathProblem(root, true), "");
  EXPECT_EQ(platform::inputPathProblem(""), "nome vuoto");
  EXPECT_EQ(platform::outputPathProblem(file), "");
  EXPECT_EQ(platform::outputPathProblem(root + "/new.png"), "");
  EXPECT_EQ(platform::outputPathProblem(root + "/fifo"), "non e' un file regolare");
  EXPECT_EQ(platform::outputPathProblem(root), "e' una cartella");
  EXPECT_EQ(platform::outputPathProblem(root + "/none/new.png"), "la cartella " + root + "/none non esiste");
  EXPECT_EQ(platform::outputPathProblem(file + "/new.png"), "una parte del percorso non e' una cartella");
}

// A run killed (no handler sees SIGKILL) while it wrote a file outside the
// drive root: the next run on the root removes the temporary it left.
TEST(StoppedRuns, AKilledWriteOutsideTheRootIsCleanedByTheNextRun) {
  TempDriveRoot elsewhere, drive;  // the root of the run is the last made
  const std::string target = elsewhere.root() + "/export.csv";
  const int status = stoppedWhileWriting(target, SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(entries(elsewhere.root()).size(), 2u);  // KAB and the temporary
  const platform::DriveRootLock next;
  ASSERT_EQ(next.state(), platform::DriveRootLock::State::Held);
  EXPECT_EQ(entries(elsewhere.root()), (std::vector<std::string>{"KAB"}));
}
