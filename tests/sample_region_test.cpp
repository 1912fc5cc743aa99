// The bundled sample region is a region the program can work on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "commands/commands.h"
#include "commands/startup.h"
#include "commands/thematic_classes.h"
#include "territory/zoning_file.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"

namespace {

// The sample region's files in the drive root's KAB.
void copySample(const testing_support::TempDriveRoot& drive) {
  const std::filesystem::path sample = std::filesystem::path(CORVANA_SOURCE_DIR) / "data/sample/KAB";
  // copy_file throws when the target exists, so the KAB must not hold these names yet; a missing
  // sample folder throws too.
  for (const auto& entry : std::filesystem::directory_iterator(sample))
    std::filesystem::copy_file(entry.path(), drive.kab() + "/" + entry.path().filename().string());
}

}  // namespace

TEST(SampleRegion, UmbriaStartsLoadsAndZones) {
  testing_support::TempDriveRoot drive;
  copySample(drive);

  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  EXPECT_TRUE(ui.boxes.empty());
  // A wrong count ends the test here, because the checks below index up to 91, the last of 92
  // comuni.
  ASSERT_EQ(kab.numCom, 92);
  EXPECT_EQ(kab.comNames[0], "Assisi");
  EXPECT_EQ(kab.comReg[0], 10);
  EXPECT_EQ(kab.comProv[91], 55);
  for (int k = 0; k < kab.numCom; ++k) {
    EXPECT_GE(kab.comNumPoint[k], 3) << k;
    EXPECT_LE(kab.comNumPoint[k], 40) << k;
  }

  // One answer per dialog: the first load command takes POP2011 into slot 0, the second takes
  // DISTANZE into slot 1.
  ui.opLoadAnswers = {{"POP2011"}, {"DISTANZE"}};
  kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
  kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
  ASSERT_EQ(kab.numOp(), 2);
  // Exact comparison works because a float holds every whole number up to 2^24 exactly.
  EXPECT_EQ((*kab.operands[0].dataMatrix)[0], 27377.0f);
  EXPECT_EQ(kab.operands[1].dataType, 1);
  EXPECT_EQ((*kab.operands[1].dataMatrix)[0], 0.0f);  // a comune's distance from itself
  EXPECT_GT((*kab.operands[1].dataMatrix)[1], 0.0f);

  kab::Zoning provinces;
  ASSERT_EQ(kab::readZoningFile("PROVINCE.KAB", kab.numCom, 1, provinces), kab::ZoningRead::Ok);
  EXPECT_EQ(provinces.extension, "PRV");
  EXPECT_EQ(provinces.names, (std::vector<std::string>{"Perugia", "Terni"}));
  // zonIndex holds positions in names: comune 0 has 0, Perugia, and comune 91 has 1, Terni.
  EXPECT_EQ(provinces.zonIndex[0], 0);
  EXPECT_EQ(provinces.zonIndex[91], 1);
}

TEST(SampleRegion, MeanVarianceLimitsOfThePopulationAreTheMeanAndTheStandardDeviation) {
  testing_support::TempDriveRoot drive;
  copySample(drive);
  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  ui.opLoadAnswers = {{"POP2011"}};
  kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
  ASSERT_EQ(kab.numOp(), 1);
  const kab::Block& pop = *kab.operands[0].dataMatrix;
  // Summed in double, and the squares are divided by the count rather than the count less one: the
  // deviation of the full set, not a sample estimate.
  double mean = 0, squares = 0;
  for (float v : pop) mean += v;
  mean /= pop.size();
  for (float v : pop) squares += (v - mean) * (v - mean);
  const double deviation = std::sqrt(squares / pop.size());

  kab.colorType = 1;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, pop, 0, -1, kab.zonIndex, kab.numCom);
  // Three classes have two inner limits, at 1 and 2: one deviation below the mean and one above
  // it.
  ASSERT_EQ(map.classes.plotNumColors, 3);
  EXPECT_NEAR(map.classes.plotLimits[1], mean - deviation, 1.0);
  EXPECT_NEAR(map.classes.plotLimits[2], mean + deviation, 1.0);
  // Unless all values are equal, deviation is sqrt(n) times the bracket, about 9.59 times for n =
  // 92, so the factor 9 sits just under it.
  EXPECT_GT(deviation, 9 * (std::sqrt(squares) / pop.size()));  // sqrt(92) times what they were
}
