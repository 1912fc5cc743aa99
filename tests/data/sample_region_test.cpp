// The bundled sample region is a region the program can work on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "commands/commands.h"
#include "commands/commuting_commands.h"
#include "commands/startup.h"
#include "commands/thematic_classes.h"
#include "formats/zoning_file.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/session.h"

namespace {

// The sample region's files in the drive root's KAB.
void copySample(const testing_support::TempDriveRoot& drive) {
  drive.copyKab(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
}

}  // namespace

TEST(SampleRegion, UmbriaStartsLoadsAndZones) {
  testing_support::TempDriveRoot drive;
  copySample(drive);

  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  EXPECT_TRUE(ui.boxes.empty());
  ASSERT_EQ(kab.numCom, 92);
  EXPECT_EQ(kab.comNames[0], "Assisi");
  EXPECT_EQ(kab.comReg[0], 10);
  EXPECT_EQ(kab.comProv[91], 55);
  for (int k = 0; k < kab.numCom; ++k) {
    EXPECT_GE(kab.comNumPoint[k], 3) << k;
    EXPECT_LE(kab.comNumPoint[k], 40) << k;
  }

  // Each inner list answers one load dialog, so the two commands below make POP2011 operand 0 and
  // DISTANZE operand 1, the order the checks rely on.
  ui.opLoadAnswers = {{"POP2011"}, {"DISTANZE"}};
  kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
  kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
  ASSERT_EQ(kab.numOp(), 2);
  EXPECT_EQ((*kab.operands[0].dataMatrix)[0], 27377.0f);
  EXPECT_EQ(kab.operands[1].dataType, 1);
  EXPECT_EQ((*kab.operands[1].dataMatrix)[0], 0.0f);  // a comune's distance from itself
  EXPECT_GT((*kab.operands[1].dataMatrix)[1], 0.0f);

  kab::Zoning provinces;
  ASSERT_EQ(kab::readZoningFile("PROVINCE.KAB", kab.numCom, 1, provinces), kab::ZoningRead::Ok);
  EXPECT_EQ(provinces.extension, "PRV");
  EXPECT_EQ(provinces.names, (std::vector<std::string>{"Perugia", "Terni"}));
  // Zone indices count from 0 into names: the first comune is in Perugia, the last of the 92 in
  // Terni.
  EXPECT_EQ(provinces.zonIndex[0], 0);
  EXPECT_EQ(provinces.zonIndex[91], 1);
}

TEST(SampleRegion, MeanVarianceLimitsOfThePopulationAreTheMeanAndTheStandardDeviation) {
  testing_support::RegionRun run(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
  kab::Kab& kab = run.kab;
  ASSERT_TRUE(run.started);
  ASSERT_EQ(kab.numOp(), 1);
  const kab::Block& pop = *kab.operands[0].dataMatrix;
  double mean = 0, squares = 0;
  for (float v : pop) mean += v;
  mean /= pop.size();
  for (float v : pop) squares += (v - mean) * (v - mean);
  // The divisor is the number of comuni, not one less: this is the deviation of the whole
  // population, not the estimate from a sample.
  const double deviation = std::sqrt(squares / pop.size());

  // Set before the map is made, since MakeThematicMap takes its class settings from kab. With 1
  // the result has three colours, parted by the limits at 1 and 2.
  kab.colorType = 1;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, pop, 0, -1, kab.zonIndex, kab.numCom);
  ASSERT_EQ(map.classes.plotNumColors, 3);
  EXPECT_NEAR(map.classes.plotLimits[1], mean - deviation, 1.0);
  EXPECT_NEAR(map.classes.plotLimits[2], mean + deviation, 1.0);
  // Dividing by the count outside the root would give the deviation over sqrt(92), about 9.6 times
  // too small; the factor 9 tells the two apart.
  EXPECT_GT(deviation, 9 * (std::sqrt(squares) / pop.size()));  // sqrt(92) times what they were
}

namespace {

// The sample region started, with one empty operand of this type (0 Puntuale,
// 1 Relazionale) into which the file `name` of this command is imported.
struct SampleImport {
  // The order matters: the files must be in place before InitInstance reads them, and each
  // dialog's answer must be queued before the command that asks for it. The import comes last
  // because it fills the operand that CMD_OP_NEW has just made.
  SampleImport(int type, int command, const std::string& name) {
    copySample(drive);
    started = kab::InitInstance(kab, ui);
    // The dialog's answers count from 1, the operand types from 0: Relazionale, type 1, is answer
    // 2.
    ui.dataTypeAnswers = {type + 1};
    kab::MainCommand(kab, ui, kab::CMD_OP_NEW);
    ui.loadAnswers = {name};
    kab::MainCommand(kab, ui, command);
  }
  // If no operand was made, at() throws instead of reading past the table.
  const kab::Block& values() const { return *kab.operands.at(0).dataMatrix; }

  testing_support::TempDriveRoot drive;
  // Declared before ui, which is constructed from it; members are initialized in this order.
  kab::Kab kab;
  testing_support::FakeUi ui{kab};
  bool started = false;
};

// Adds in double, where whole numbers of this size stay exact, so a census total can be compared
// for equality.
double sum(const kab::Block& values) {
  double total = 0;
  for (float v : values) total += v;
  return total;
}

}  // namespace

TEST(SampleRegion, CensusFilesImportWithTheReal2011Totals) {
  const SampleImport text(0, kab::CMD_IMPORT, "CENS2011");
  ASSERT_TRUE(text.started);
  EXPECT_TRUE(text.ui.boxes.empty());
  EXPECT_EQ(sum(text.values()), 884268.0);
  const SampleImport ascii(0, kab::CMD_IMPORT_ASCII, "CENS2011");
  EXPECT_TRUE(ascii.ui.boxes.empty());
  EXPECT_EQ(ascii.values(), text.values());

  // Males and females, read but not imported, sum to the census's own.
  std::ifstream file(text.drive.kab() + "/CENS2011.TXT", std::ios::binary);
  // The two totals expected below, 424057 and 460211, add up to the 884268 residents imported
  // above.
  long long males = 0, females = 0, lines = 0;
  for (std::string line; std::getline(file, line); ++lines) {
    int prov, com;
    float total, m, f;
    // Skips the first field, up to its comma, and needs all five numbers after it. In a line
    // without a comma, find gives npos, which plus 1 wraps to 0: the scan starts at the beginning,
    // finds too few numbers and the test fails.
    ASSERT_EQ(std::sscanf(line.c_str() + line.find(',') + 1, "%d,%d,%f,%f,%f", &prov, &com, &total, &m, &f), 5);
    EXPECT_EQ(m + f, total) << line;
    males += static_cast<long long>(m);
    females += static_cast<long long>(f);
  }
  EXPECT_EQ(lines, 92);
  EXPECT_EQ(males, 424057);
  EXPECT_EQ(females, 460211);
}

TEST(SampleRegion, FlowFilesImportAsTheSameMatrix) {
  const SampleImport text(1, kab::CMD_IMPORT, "FLUSSI");
  ASSERT_TRUE(text.started);
  EXPECT_TRUE(text.ui.boxes.empty());
  const SampleImport ascii(1, kab::CMD_IMPORT_ASCII, "FLUSSI");
  EXPECT_TRUE(ascii.ui.boxes.empty());
  EXPECT_EQ(ascii.values(), text.values());
  // Four in ten residents travel, most within their own comune.
  EXPECT_NEAR(sum(text.values()), 0.4 * 884268, 0.005 * 884268);  // less the flows rounded to 0
  // Cells 0 and 1 share the matrix's first row: the first comune with itself, then with the
  // second.
  EXPECT_GT(text.values()[0], text.values()[1]);
}

// The commuting matrix is the flows again: its exact counts are each flow,
// and its estimates by means, time and duration add up to the same.
TEST(SampleRegion, CommutingMatrixIsTheFlowsInCountsAndInEstimates) {
  // Kept for the whole test: its operand is the reference for every split, and its drive holds the
  // file they read.
  const SampleImport flows(1, kab::CMD_IMPORT, "FLUSSI");
  ASSERT_TRUE(flows.started);
  const std::string file = flows.drive.kab() + "/PENDOLARISMO.TXT";
  for (const kab::CommutingSplit split : {kab::CommutingSplit::None, kab::CommutingSplit::Sex,
                                          kab::CommutingSplit::Means, kab::CommutingSplit::Duration}) {
    SCOPED_TRACE(static_cast<int>(split));
    // A fresh run for each split, so operands from an earlier split cannot mix with this one's.
    testing_support::RegionRun run(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
    kab::CommutingSummary read;
    // The returned value tests false when the import succeeds; the counts come back in read.
    ASSERT_FALSE(kab::ImportCommutingMatrix(run.kab, run.ui, file, {.split = split}, read));
    EXPECT_EQ(read.malformedLines, 0);
    EXPECT_EQ(read.personsRead, read.personsInOperand);
    EXPECT_NEAR(read.personsInOperand, sum(flows.values()), 1e-3);
    // The import appends its operand, so it is the last one, whatever the run had loaded before.
    const kab::Operand& op = run.kab.operands.back();
    const std::size_t n = static_cast<std::size_t>(op.numRows), arts = static_cast<std::size_t>(op.numArt);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        double pair = 0;
        // Each row i of the flows is stored as arts consecutive rows of n values, one per
        // articulation. With n = 92 and arts = 2, the pair i = 1, j = 0 is the sum of cells 184
        // and 276.
        for (std::size_t a = 0; a < arts; ++a) pair += (*op.dataMatrix)[(i * arts + a) * n + j];
        // Estimates are fractions that floats round, hence the tolerance; counts are whole numbers
        // and must match exactly.
        if (read.estimates)
          ASSERT_NEAR(pair, flows.values()[i * n + j], 0.01) << i << " " << j;
        else
          ASSERT_EQ(pair, flows.values()[i * n + j]) << i << " " << j;
      }
  }
}

TEST(SampleRegion, AsciiFilesOfTheOtherKindAreRefused) {
  // Each type is paired with the file that suits the other: flows for a Puntuale operand, the
  // census for a Relazionale one.
  for (const auto& [type, name] : {std::pair{0, "FLUSSI"}, std::pair{1, "CENS2011"}}) {
    SCOPED_TRACE(name);
    const SampleImport wrong(type, kab::CMD_IMPORT_ASCII, name);
    ASSERT_EQ(wrong.ui.boxes.size(), 1u);
    EXPECT_EQ(wrong.ui.boxes[0].text, "Tipo di dati non valido");
    EXPECT_EQ(wrong.ui.boxes[0].caption, "Importa ASCII");
    // The operand was made before the import, so it is still there after the refusal, and its
    // values must still sum to 0.
    EXPECT_EQ(sum(wrong.values()), 0.0);
  }
}

TEST(SampleRegion, AreasZoningLeavesMostComuniOut) {
  testing_support::TempDriveRoot drive;
  copySample(drive);
  kab::Zoning areas;
  // No Kab is started here, so the number of comuni is given as 92 rather than taken from numCom.
  ASSERT_EQ(kab::readZoningFile("AREE.KAB", 92, 1, areas), kab::ZoningRead::Ok);
  EXPECT_EQ(areas.extension, "ARE");
  EXPECT_EQ(areas.names, (std::vector<std::string>{"Area di Perugia", "Area di Terni", "Area di Foligno",
                                                   "Area di Città di Castello", "Area di Orvieto"}));
  std::vector<int> perZone(5, 0);
  int none = 0;
  // A negative index marks a comune in no zone. Both branches are int lvalues, so the ++ raises
  // whichever counter is chosen: five zones of 6 and 62 left out make the 92.
  for (int k = 0; k < 92; ++k) (areas.zonIndex[k] < 0 ? none : perZone[areas.zonIndex[k]])++;
  EXPECT_EQ(perZone, std::vector<int>(5, 6));
  EXPECT_EQ(none, 62);
}
