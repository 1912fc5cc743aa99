// A boundary file read whole or refused, and its three files replaced as one
// set: a cut file, a kill at any moment and a stopped commit never leave part
// of a region.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "formats/boundary_import.h"
#include "formats/import_formats.h"
#include "platform/atomic_write.h"
#include "platform/drive_lock.h"
#include "platform/file_set.h"
#include "tests/support/drive_root.h"
#include "tests/support/vector_layer.h"

namespace fs = std::filesystem;
using testing_support::TempDriveRoot;

namespace {

const std::vector<testing_support::LayerField> kFields{
    {"COD_REG", OFTInteger}, {"PRO_COM_T", OFTString}, {"COMUNE", OFTString}};

std::vector<testing_support::LayerFeature> squares(int count) {
  std::vector<testing_support::LayerFeature> features;
  for (int k = 0; k < count; ++k)
    features.push_back({{"10", std::to_string(54001 + k), "Comune di prova " + std::to_string(k + 1)},
                        testing_support::squareWkt(1000.0 * k, 0, 900)});
  return features;
}

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

platform::SetFile textFile(const std::string& name, const std::string& text) {
  return {name, [text](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); }};
}

}  // namespace

// A Shapefile whose .dbf was cut: GDAL's error refuses the import, nothing
// is written, and GDAL says nothing on the terminal.
TEST(WholeImports, ACutDbfIsRefusedAndNothingWritten) {
  TempDriveRoot drive;
  const std::string shp = drive.root() + "/c.shp";
  testing_support::writeLayer(shp, "ESRI Shapefile", 32632, kFields, squares(40));
  const std::string dbf = drive.root() + "/c.dbf";
  fs::resize_file(dbf, fs::file_size(dbf) * 2 / 5);
  testing::internal::CaptureStderr();
  kab::BoundaryOptions o;
  o.source = shp;
  const kab::BoundaryResult result = kab::importBoundaries(o);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message.rfind("Impossibile leggere il file " + shp + ": ", 0), 0u) << result.message;
  EXPECT_TRUE(entries(drive.kab()).empty());
}

// A FIFO given as the boundary file is refused at once, not waited on.
TEST(WholeImports, AFifoIsNoBoundaryFile) {
  TempDriveRoot drive;
  const std::string fifo = drive.root() + "/confini.shp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  kab::BoundaryOptions o;
  o.source = fifo;
  EXPECT_EQ(kab::importBoundaries(o).message, "Impossibile aprire il file: " + fifo + " (non e' un file regolare)");
}

TEST(FileSet, ReplacesEveryFileOrNone) {
  TempDriveRoot drive;
  drive.write("A.DSC", "old a");
  drive.write("B.VEC", "old b");
  ASSERT_TRUE(platform::replaceFileSet(drive.kab(), {textFile("A.DSC", "new a"), textFile("B.VEC", "new b")}));
  EXPECT_EQ(drive.read("A.DSC"), "new a");
  EXPECT_EQ(drive.read("B.VEC"), "new b");
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"A.DSC", "B.VEC"}));

  int error = 0;
  std::string failed;
  const platform::SetFile full{"B.VEC", [](std::FILE*) {
                                 errno = ENOSPC;
                                 return false;
                               }};
  EXPECT_FALSE(platform::replaceFileSet(drive.kab(), {textFile("A.DSC", "newer a"), full}, &error, &failed));
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(failed, "B.VEC");
  EXPECT_EQ(drive.read("A.DSC"), "new a");
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"A.DSC", "B.VEC"}));
}

// Killed while the new files are written: the next run on the root finds
// the old set and no temporary.
TEST(FileSet, AKillBeforeTheJournalLeavesTheOldSet) {
  TempDriveRoot drive;
  drive.write("A.DSC", "old a");
  drive.write("B.VEC", "old b");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const platform::SetFile stuck{"B.VEC", [&](std::FILE* f) {
                                    std::fputs("half", f);
                                    std::fflush(f);
                                    (void)!write(ready[1], "x", 1);
                                    pause();
                                    return true;
                                  }};
    platform::replaceFileSet(drive.kab(), {textFile("A.DSC", "new a"), stuck});
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  const platform::DriveRootLock next;
  ASSERT_EQ(next.state(), platform::DriveRootLock::State::Held);
  EXPECT_EQ(drive.read("A.DSC"), "old a");
  EXPECT_EQ(drive.read("B.VEC"), "old b");
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"A.DSC", "B.VEC"}));
}

// Stopped after its journal, with one file renamed and one not: the next run
// completes the new set.
TEST(FileSet, AStoppedCommitIsCompletedByTheNextRun) {
  TempDriveRoot drive;
  drive.write("A.DSC", "new a");  // renamed before the stop
  drive.write("B.VEC", "old b");
  const std::string temporaryA = platform::temporaryName("A.DSC", "aaaaaa");
  const std::string temporaryB = platform::temporaryName("B.VEC", "bbbbbb");
  drive.write(temporaryB, "new b");
  drive.write(platform::kFileSetJournal, temporaryA + "\tA.DSC\n" + temporaryB + "\tB.VEC\n");
  const platform::DriveRootLock next;
  ASSERT_EQ(next.state(), platform::DriveRootLock::State::Held);
  EXPECT_EQ(drive.read("A.DSC"), "new a");
  EXPECT_EQ(drive.read("B.VEC"), "new b");
  EXPECT_EQ(entries(drive.kab()), (std::vector<std::string>{"A.DSC", "B.VEC"}));
}

// A journal names only temporaries of the folder and plain names in it.
TEST(FileSet, AJournalReachesNothingOutsideItsFolder) {
  TempDriveRoot other, drive;  // the root of the run is the last made
  other.write("KEEP.DAT", "kept");
  drive.write(".x.corvana-temp.cccccc", "x");
  drive.write(platform::kFileSetJournal, ".x.corvana-temp.cccccc\t../../" + fs::path(other.root()).filename().string() +
                                             "/KAB/KEEP.DAT\n../KAB/B\tC\n");
  const platform::DriveRootLock next;
  EXPECT_EQ(other.read("KEEP.DAT"), "kept");
  EXPECT_EQ(entries(drive.kab()), std::vector<std::string>{});
}

// A value no indicator could use stops the census, flow and ASCII imports
// naming its line, however it is spelled.
TEST(WholeImports, NonFiniteValuesAreRefusedNamingTheirLine) {
  kab::Kab kab;
  kab.numCom = 2;
  kab.comReg = {10, 10};
  kab.comProv = {54, 54};
  kab.comCodes = {1, 2};
  struct Case {
    const char* name;
    int type;
    bool ascii;
    std::string text;
    int line;  // 0: read whole
  } cases[] = {
      {"census", kab::kPuntuale, false, "\"A\",54,1,10,5,5\r\n\"B\",54,2,20,10,10\r\n", 0},
      {"census nan", kab::kPuntuale, false, "\"A\",54,1,10,5,5\r\n\"B\",54,2,nan,1,1\r\n", 2},
      {"census beyond the floats", kab::kPuntuale, false, "\"A\",54,1,1e39,5,5\r\n", 1},
      {"flows inf", kab::kRelazionale, false, "54,1,54,2,7\r\n54,2,54,1,INF\r\n", 2},
      {"flows -infinity", kab::kRelazionale, false, "54,1,54,2,-infinity\r\n", 1},
      {"ascii nan", kab::kPuntuale, true, "1054001 1.5\r\n1054002 NaN\r\n", 2},
      {"ascii beyond", kab::kRelazionale, true, "1054001 1054002 -3e40\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kab::Block block(c.type == kab::kPuntuale ? 2 : 4);
    std::FILE* f = fmemopen(const_cast<char*>(c.text.data()), c.text.size(), "rb");
    ASSERT_NE(f, nullptr);
    const kab::ImportResult r =
        c.ascii ? kab::importAsciiValues(f, kab, c.type, block) : kab::importTextValues(f, kab, c.type, block);
    std::fclose(f);
    EXPECT_EQ(r.status, c.line ? kab::ImportResult::Status::NotFinite : kab::ImportResult::Status::Ok);
    EXPECT_EQ(r.line, c.line);
    for (float v : block) EXPECT_TRUE(std::isfinite(v));
  }
}
