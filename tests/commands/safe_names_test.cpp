// Every typed or chosen name that becomes a file is a plain name of the
// data directory; the commands check what the menu checks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>

#include "commands/commands.h"
#include "commands/startup.h"
#include "resources/command_ids.h"
#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kExclamation = kab::MB_OK | kab::MB_ICONEXCLAMATION;

const char* const kBadNames[] = {"../../X", "/PROVA", "..", "A.B", "A\rB"};

struct NamesRun : testing_support::Session {
  NamesRun() : testing_support::Session(3) {}
  void add(int type) {
    ui.dataTypeAnswers = {type};
    command(kab::CMD_OP_NEW);
  }
  // Nothing was written outside KAB, nor any file but `expected` in it.
  void expectOnlyFiles(const std::vector<std::string>& expected) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(drive.root())) {
      const std::string path = entry.path().string().substr(drive.root().size() + 1);
      if (path != ".corvana.lock") names.push_back(path);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> want = {"KAB", "KAB/COM.DSC", "KAB/COMUNI.VEC"};
    for (const std::string& name : expected) want.push_back(name);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);
  }
};

}  // namespace

// A name that is no plain file name is refused and asked again, in every
// command that makes a file of a typed name.
TEST(SafeNames, TypedNamesThatAreNoPlainFileNameAreAskedAgain) {
  struct Case {
    const char* name;
    int type;
    int command;
    const char* caption;
    const char* file;
  } cases[] = {
      {"operand save", 1, kab::CMD_OP_SAVE, "Salvataggio dati", "KAB/GOOD.DAT"},
      {"export", 1, kab::CMD_EXPORT, "Esportazione dati", "KAB/good.OUT"},
      {"ASCII export", 1, kab::CMD_EXPORT_ASCII, "Esportazione dati", "KAB/GOOD.ASC"},
      {"multi-criteria", 1, kab::CMD_SAVE_MULTI, "Esportazione dati", "KAB/GOOD.MCR"},
  };
  for (const Case& c : cases)
    for (const char* bad : kBadNames) {
      SCOPED_TRACE(std::string(c.name) + " of " + bad);
      NamesRun run;
      run.add(c.type);
      run.kab.operands[0].dataTouched = 1;
      run.ui.nameAnswers = {bad, "good"};
      run.command(c.command);
      ASSERT_EQ(run.ui.boxes.size(), 1u);
      EXPECT_EQ(run.ui.boxes[0].text, "Nome del file non valido.");
      EXPECT_EQ(run.ui.boxes[0].caption, c.caption);
      EXPECT_EQ(run.ui.boxes[0].flags, kExclamation);
      EXPECT_EQ(run.ui.namePrompts.size(), 2u);
      run.expectOnlyFiles({c.file});
    }
}

// A NUL in a typed name would cut the extension off the file name.
TEST(SafeNames, ANulInANameIsRefused) {
  NamesRun run;
  run.add(1);
  run.ui.nameAnswers = {std::string("AB\0C", 4)};
  run.command(kab::CMD_OP_SAVE);
  run.expectBox("Nome del file non valido.", "Salvataggio dati", kExclamation);
  EXPECT_TRUE(run.kab.operands[0].dataNames[0].empty());
  run.expectOnlyFiles({});
}

// The names of files to read: LOADBOX and OPLOADBOX never give such names,
// a caller without the dialogs may.
TEST(SafeNames, ChosenNamesOfFilesToRead) {
  {
    NamesRun run;
    run.drive.write("A.DAT", testing_support::int16Bytes(0) + testing_support::floatsBytes({1, 2, 3}));
    run.ui.opLoadAnswers = {{"../KAB/A"}};
    run.command(kab::CMD_OP_LOAD);
    run.expectBox("Nome del file non valido.", "Caricamento Operando", kExclamation);
    EXPECT_EQ(run.kab.numOp(), 0);
  }
  {
    NamesRun run;
    std::vector<std::string> eleven;
    for (int k = 0; k < 11; ++k) {
      eleven.push_back("F" + std::to_string(k));
      run.drive.write(eleven.back() + ".DAT", testing_support::int16Bytes(0) + testing_support::floatsBytes({1, 2, 3}));
    }
    run.ui.opLoadAnswers = {eleven};
    run.command(kab::CMD_OP_LOAD);
    run.expectBox("Selezionare da 1 a 10 file", "Caricamento Operando", kExclamation);
    EXPECT_EQ(run.kab.numOp(), 0);
  }
}

// Reached other than through the menu, a command the menu would not offer
// does nothing: the save in mode 2 would write a filtered operand's rows as
// if they were every comune's.
TEST(SafeNames, SaveOfAFilteredOperandIsNotOffered) {
  NamesRun run;
  run.add(1);
  run.kab.operands[0].dataNames[0] = "FILTRO";
  run.kab.operands[0].dataTouched = 1;
  run.kab.zonType = 2;
  run.kab.operands[0].zonFilter = 0;
  *run.kab.operands[0].dataMatrix = {5};  // one comune in the filter zone
  run.kab.operands[0].numRows = 1;
  run.command(kab::CMD_OP_SAVE);
  EXPECT_TRUE(run.ui.boxes.empty());
  run.expectOnlyFiles({});
}

// A second program on the same drive root says so and ends.
TEST(SafeNames, ASecondProgramOnTheDriveRootEnds) {
  NamesRun run;
  const platform::DriveRootLock first;
  ASSERT_TRUE(kab::TakeDriveRoot(run.ui, first));
  EXPECT_TRUE(run.ui.boxes.empty());
  const platform::DriveRootLock second;
  EXPECT_FALSE(kab::TakeDriveRoot(run.ui, second));
  run.expectBox("Corvana e' gia' in uso sulla cartella dati\n" + run.drive.root() + "\nda corvana_tests (processo " +
                    std::to_string(getpid()) + ").\nChiudere l'altra sessione e riprovare.",
                "Corvana", kExclamation);
}

// A failed allocation anywhere in a command becomes the program's box, not
// the end of the program.
TEST(SafeNames, AFailedAllocationInACommandIsToldAtItsBoundary) {
  struct NoMemoryUi : testing_support::FakeUi {
    using testing_support::FakeUi::FakeUi;
    int NewDataType() override { throw std::bad_alloc(); }
  };
  testing_support::TempDriveRoot drive;
  drive.writeComDat(2);
  kab::Kab kab;
  NoMemoryUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  ui.boxes.clear();  // COMUNI.VEC is missing
  kab::MainCommand(kab, ui, kab::CMD_OP_NEW);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Memoria insufficiente");
  EXPECT_EQ(ui.boxes[0].caption, "Errore");
  EXPECT_EQ(ui.boxes[0].flags, kab::MB_OK | kab::MB_ICONHAND);
  EXPECT_EQ(kab.numOp(), 0);
  EXPECT_EQ(ui.waitDepth, 0);
}

// A zoning chosen by a name that is no plain file name is asked again.
TEST(SafeNames, ZoningNamesOfTheMacrozoneModes) {
  NamesRun run;
  run.ui.loadAnswers = {"../KAB/Z"};
  run.command(kab::CMD_PER_MACROZONE);
  run.expectBox("Nome del file non valido.", "Errore", kExclamation);
  EXPECT_EQ(run.kab.zonType, 0);
}

// A FIFO as COM.DSC, or as a file to import, is refused at once instead of
// waiting for a writer that never comes; a device or a folder chosen as a
// CSV table is no file either (/dev/zero would never end).
TEST(SafeNames, AFifoIsNoFileToRead) {
  {
    testing_support::TempDriveRoot drive;
    ASSERT_EQ(mkfifo((drive.kab() + "/COM.DSC").c_str(), 0666), 0);
    kab::Kab kab;
    testing_support::FakeUi ui(kab);
    EXPECT_FALSE(kab::InitInstance(kab, ui));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.starts_with("File COM.DSC mancante nella cartella " + drive.kab()))
        << ui.boxes[0].text;
  }
  NamesRun run;
  run.add(1);
  ASSERT_EQ(mkfifo((run.drive.kab() + "/IN.TXT").c_str(), 0666), 0);
  run.ui.loadAnswers = {"IN"};
  run.command(kab::CMD_IMPORT);
  run.expectBox("Il file specificato non esiste", "Errore", kExclamation);
  for (const std::string& path : {run.drive.kab() + "/IN.TXT", std::string("/dev/zero"), run.drive.kab()}) {
    SCOPED_TRACE(path);
    run.ui.boxes.clear();
    run.ui.fileAnswers = {{path, 0}};
    run.command(kab::CMD_IMPORT_CSV);
    run.expectBox("Impossibile aprire il file: " + path, "Importa CSV", kab::MB_OK | kab::MB_ICONHAND);
    EXPECT_EQ(run.kab.numOp(), 1);
  }
}

// A save through a link that leads out of the drive root does not rewrite
// the file there.
TEST(SafeNames, ASaveDoesNotFollowALinkOutOfTheRoot) {
  testing_support::TempDriveRoot outside;
  outside.write("POP.DAT", "outside");
  NamesRun run;
  run.add(1);
  run.kab.operands[0].dataNames[0] = "POP";
  run.kab.operands[0].dataTouched = 1;
  fs::create_symlink(outside.kab() + "/POP.DAT", run.drive.kab() + "/POP.DAT");
  run.command(kab::CMD_OP_SAVE);
  run.expectBox("Impossibile creare il file POP.DAT", "Errore", kExclamation);
  EXPECT_EQ(outside.read("POP.DAT"), "outside");
}
