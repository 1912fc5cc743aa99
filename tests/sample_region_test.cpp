// The bundled sample region is a region the program can work on.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/commands.h"
#include "commands/startup.h"
#include "territory/zoning_file.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"

TEST(SampleRegion, UmbriaStartsLoadsAndZones) {
  testing_support::TempDriveRoot drive;
  const std::filesystem::path sample = std::filesystem::path(CORVANA_SOURCE_DIR) / "data/sample/KAB";
  for (const auto& entry : std::filesystem::directory_iterator(sample))
    std::filesystem::copy_file(entry.path(), drive.kab() + "/" + entry.path().filename().string());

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
  EXPECT_EQ(provinces.zonIndex[0], 0);
  EXPECT_EQ(provinces.zonIndex[91], 1);
}
