// Readers share the drive root; a writer has it alone, and a writer that
// finds it taken is told who holds it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "commands/operand_commands.h"
#include "platform/atomic_write.h"
#include "platform/drive_lock.h"
#include "platform/system_reason.h"
#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"
#include "tests/support/session.h"

namespace {

namespace fs = std::filesystem;
using Lock = platform::DriveRootLock;
using Mode = Lock::Mode;
using State = Lock::State;

// fputs returns a negative number on failure, which becomes the callback's false.
bool writeText(const std::string& name, const std::string& text) {
  return platform::writeAtomically(name, [&](std::FILE* f) { return std::fputs(text.c_str(), f) >= 0; });
}

// Another process holding the drive root in `mode` until it is killed.
class OtherRun {
 public:
  // Returns only after the child has reported, so the lock is already settled when the test goes
  // on. If the pipe or the fork fails, held() stays false and the tests stop at their assertion.
  explicit OtherRun(Mode mode) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The lock lives in the child's stack frame and is held through the pause until the
      // destructor below kills the process.
      const Lock lock(mode);
      (void)!write(ready[1], lock.state() == State::Held ? "h" : "-", 1);
      pause();
      _exit(0);
    }
    char state = '-';
    held_ = read(ready[0], &state, 1) == 1 && state == 'h';
    close(ready[0]);
    close(ready[1]);
  }
  ~OtherRun() {
    // kill with -1 would signal every process it may reach, and with 0 the whole process group, so
    // a run that never started must not get there.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status;
    // After the wait the child is gone and its lock with it, so the root is free once the object
    // ends.
    waitpid(pid_, &status, 0);
  }
  bool held() const { return held_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace

TEST(DriveRootLock, ReadersShareTheRootAndAWriterHasItAlone) {
  const struct {
    Mode first, second;
    State secondState;
  } cases[] = {{Mode::Shared, Mode::Shared, State::Held},
               {Mode::Shared, Mode::Exclusive, State::Busy},
               {Mode::Exclusive, Mode::Shared, State::Busy},
               {Mode::Exclusive, Mode::Exclusive, State::Busy}};
  for (const auto& c : cases) {
    // Each case has its own root, so no lock carries over from the one before.
    testing_support::TempDriveRoot drive;
    const Lock first(c.first);
    ASSERT_EQ(first.state(), State::Held);
    EXPECT_EQ(Lock(c.second).state(), c.secondState) << int(c.first) << " then " << int(c.second);
  }
}

TEST(DriveRootLock, AReaderWritesOnlyWhileNoOtherRunHoldsTheRoot) {
  testing_support::TempDriveRoot drive;
  drive.write("OLD.DAT", "old");
  const Lock reader(Mode::Shared);
  ASSERT_EQ(reader.state(), State::Held);
  {
    // While it lives, this object raises the reader's own lock from shared to exclusive; its end
    // lowers it again.
    const platform::DriveRootWrite writing;
    EXPECT_TRUE(writing.held());
    EXPECT_EQ(reader.mode(), Mode::Exclusive);
  }
  EXPECT_EQ(reader.mode(), Mode::Shared);  // back to sharing once written
  // No DriveRootWrite is made here: a shared holder that is alone can write directly.
  EXPECT_TRUE(writeText("NEW.DAT", "new"));

  // With a second shared holder the lock cannot be raised, so the write below fails and hands back
  // its cause in error.
  const OtherRun other(Mode::Shared);
  ASSERT_TRUE(other.held());
  int error = 0;
  EXPECT_FALSE(platform::writeAtomically(
      "OLD.DAT", [](std::FILE* f) { return std::fputs("x", f) >= 0; }, &error));
  EXPECT_EQ(drive.read("OLD.DAT"), "old");
  // The failed attempt must not cost the reader its shared hold.
  EXPECT_EQ(reader.mode(), Mode::Shared);
  EXPECT_EQ(Lock(Mode::Shared).state(), State::Held);  // the reader still shares the root
  // The reason names the holder's process, so the number can be compared with the child's.
  const std::string reason = platform::systemReason(error);
  EXPECT_NE(reason.find("in uso da"), std::string::npos) << reason;
  EXPECT_NE(reason.find("(processo " + std::to_string(other.pid()) + ")"), std::string::npos) << reason;
}

TEST(DriveRootLock, TheCommandLineReadsBesideTheWindowButDoesNotWrite) {
  testing_support::TempDriveRoot drive;
  drive.copyKab(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
  const OtherRun window(Mode::Shared);
  ASSERT_TRUE(window.held());
  const std::string map = drive.root() + "/pop.png";
  // Drawing the map only reads the operand, and its picture goes beside KAB, so a shared hold
  // elsewhere does not stop it. The calculation below would store PERC.DAT inside KAB and is
  // refused.
  testing_support::CliResult r = testing_support::runCli({"mappa", "POP2011", "--png", map});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(map));
  r = testing_support::runCli({"calcola", "300", "POP2011", "--salva", "PERC"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("gia' in uso"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(processo " + std::to_string(window.pid()) + ")"), std::string::npos) << r.err;
  EXPECT_FALSE(drive.exists("PERC.DAT"));
}

// The window saving an operand while corvana-cli reads the folder is told
// who holds it, and its file is not written.
TEST(DriveRootLock, AWindowThatSavesWhileAnotherRunReadsIsToldWhoHoldsTheFolder) {
  testing_support::Session session(3);
  testing_support::addOperand(session.kab, session.ui, kab::kPuntuale, 1, {1.0f, 2.0f, 3.0f});
  // This process plays the window and the forked child the reader. Both hold the root shared, so
  // each gets its lock and only the save meets a conflict.
  const Lock window(Mode::Shared);
  ASSERT_EQ(window.state(), State::Held);
  const OtherRun reader(Mode::Shared);
  ASSERT_TRUE(reader.held());
  const kab::Outcome refused = kab::SaveOperandAs(session.kab, session.ui, 0, "POP", true);
  // An outcome that holds a value is a refusal carrying its message.
  ASSERT_TRUE(refused);
  // The message is checked in two pieces because the holder's name stands between them and depends
  // on the program running the test.
  EXPECT_NE(refused->text.find("Impossibile creare il file POP.DAT: la cartella dati " + session.drive.root() +
                               " e' in uso da "),
            std::string::npos)
      << refused->text;
  EXPECT_NE(refused->text.find("(processo " + std::to_string(reader.pid()) + "); riprovare quando ha finito"),
            std::string::npos)
      << refused->text;
  EXPECT_FALSE(session.drive.exists("POP.DAT"));
}
