// corvana-cli pointed at what is not there or not what it seems: a message
// and a non-zero status, never a hang, an abort or a file left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/atomic_write.h"
#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"
#include "tests/support/vector_layer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runCli;
using testing_support::TempDriveRoot;

TEST(CliFaults, ARootThatIsNoFolderOfTheProgram) {
  TempDriveRoot drive;
  drive.writeComDat(2);
  const std::string file = drive.kab() + "/COM.DSC";
  const struct {
    std::string root, message;
  } cases[] = {
      {"", "--radice vuole una cartella, non un nome vuoto"},
      {drive.root() + "/nessuna", "la cartella dati " + drive.root() + "/nessuna non esiste"},
      {file, file + " non e' una cartella"},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<std::string>> lines{{"--radice", c.root, "comandi"}};
    if (!c.root.empty()) lines.push_back({"comandi", "--radice=" + c.root});
    for (const auto& args : lines) {
      const auto got = runCli(args);
      EXPECT_EQ(got.status, 2) << c.root;
      EXPECT_EQ(got.err, "corvana-cli: " + c.message + "\n");
    }
  }
  // No lock is made in a folder without KAB.
  EXPECT_EQ(runCli({"--radice", "/", "esporta", "POP", "--csv", drive.root() + "/x.csv"}).status, 1);
  EXPECT_FALSE(fs::exists("/.corvana.lock"));
}

TEST(CliFaults, AWorkingFolderDeletedUnderTheRun) {
  TempDriveRoot drive;
  const fs::path gone = fs::path(drive.root()) / "via";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  const auto got = runCli({"comandi"});
  fs::current_path(drive.root());
  EXPECT_EQ(got.status, 2);
  EXPECT_EQ(got.err, "corvana-cli: la cartella di lavoro non esiste piu': cambiare cartella e riprovare\n");
}

// A folder, a FIFO, /dev/zero or a line without end are no command file.
TEST(CliFaults, CommandFilesThatAreNone) {
  TempDriveRoot drive;
  drive.writeComDat(2);
  const std::string fifo = drive.root() + "/comandi.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  const std::string longLine = drive.root() + "/lunga.txt";
  std::ofstream(longLine) << "# " << std::string(5000, 'x') << "\n";
  const struct {
    std::string file, message;
    int status;
  } cases[] = {
      {drive.root(), "esegui: Impossibile aprire il file: " + drive.root() + " (e' una cartella)", 1},
      {fifo, "esegui: Impossibile aprire il file: " + fifo + " (non e' un file regolare)", 1},
      {"/dev/zero", "esegui: Impossibile aprire il file: /dev/zero (non e' un file regolare)", 1},
      {longLine, "lunga.txt, riga 1: riga piu' lunga di 4096 caratteri", 2},
  };
  for (const auto& c : cases) {
    const auto got = runCli({"esegui", c.file});
    EXPECT_EQ(got.status, c.status) << c.file;
    EXPECT_EQ(got.err, "corvana-cli: " + c.message + "\n");
  }
}

// A link or a folder in place of the lock file: the run says so instead of
// going on unguarded.
TEST(CliFaults, ALockThatIsNoFile) {
  TempDriveRoot drive;
  drive.writeComDat(2);
  const std::string lock = drive.root() + "/.corvana.lock";
  fs::create_symlink(drive.root() + "/altrove", lock);
  const auto got = runCli({"comandi"});
  EXPECT_EQ(got.status, 0);  // the list of commands needs no root
  const auto map = runCli({"esporta", "POP", "--csv", drive.root() + "/x.csv"});
  EXPECT_EQ(map.status, 1);
  EXPECT_EQ(map.err, "corvana-cli: Corvana: Il file " + lock + " non e' un file regolare: toglierlo e riprovare\n");
  EXPECT_FALSE(fs::exists(drive.root() + "/altrove"));
}

}  // namespace

// A print into a PDF on a disk as good as full (the file-size limit): the old
// PDF stays, no temporary is left and the run says why.
TEST(CliFaults, APrintThatCannotBeWrittenLeavesTheOldPdf) {
  TempDriveRoot drive;
  drive.writeComDat(3);
  drive.write("POP.DAT", testing_support::int16Bytes(0) + testing_support::floatBytes(1) +
                             testing_support::floatBytes(2) + testing_support::floatBytes(3));
  const std::string pdf = drive.root() + "/t.pdf";
  std::ofstream(pdf) << "old";
  const pid_t child = fork();
  if (child == 0) {
    platform::ignoreFileSizeSignal();
    const rlimit limit{256, 256};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto got = runCli({"stampa", "POP", "--pdf", pdf, "--sovrascrivi"});
    const bool told =
        got.err.find("Impossibile stampare la tabella: impossibile scrivere il file " + pdf) != std::string::npos;
    _exit(got.status == 1 && told ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(pdf);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "old");
  for (const auto& entry : fs::directory_iterator(drive.root()))
    EXPECT_FALSE(platform::isTemporaryName(entry.path().filename().string())) << entry.path();
}

// confini makes its root: a folder that is not there yet is no fault there.
TEST(CliFaults, ConfiniMakesTheRootItIsGiven) {
  TempDriveRoot drive;
  testing_support::writeLayer(drive.root() + "/c.gpkg", "GPKG", 32632,
                              {{"COD_REG", OFTInteger}, {"PRO_COM_T", OFTString}, {"COMUNE", OFTString}},
                              {{{"10", "054001", "A"}, testing_support::squareWkt(0, 0, 10)}});
  const std::string root = drive.root() + "/nuova";
  const auto got = runCli({"--radice", root, "confini", drive.root() + "/c.gpkg"});
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_TRUE(fs::exists(root + "/KAB/COM.DSC"));
}
