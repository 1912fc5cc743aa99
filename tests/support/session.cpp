#include "tests/support/session.h"

#include "commands/commands.h"
#include "model/operand_table.h"
#include "commands/startup.h"

namespace testing_support {

void addOperand(kab::Kab& kab, kab::Ui& ui, int type, int arts, std::vector<float> values, const std::string& prefix,
                bool readOnly) {
  const int s = kab.numOp, z = kab.numZon;
  const int columns = type == 0 ? arts : arts * z;
  EXPECT_EQ(values.size(), static_cast<std::size_t>(z) * columns);
  kab.dataType[s] = type;
  kab.numArt[s] = arts;
  kab.dataReadOnly[s] = readOnly;
  kab.dataTouched[s] = 0;
  kab.zonFilter[s] = -1;
  kab.dataNames[s] = {};
  for (int a = 0; a < arts; ++a) kab.dataNames[s][a] = prefix + std::to_string(a + 1);
  auto block = std::make_shared<kab::Block>(std::move(values));
  kab.dataMatrix[s] = block;
  kab::CreateOperand(kab, ui, block, z, columns, readOnly);
  ++kab.numOp;
}

Session::Session(int zones) {
  drive.writeComDat(zones);
  start(zones);
}

Session::Session(const std::string& comDsc, int zones) {
  drive.write("COM.DSC", comDsc);
  start(zones);
}

void Session::start(int zones) {
  drive.write("COMUNI.VEC", std::string(static_cast<std::size_t>(zones) * 162, '\0'));
  EXPECT_TRUE(kab::InitInstance(kab, ui));
}

void Session::command(int c) { kab::MainCommand(kab, ui, c); }

void Session::expectBox(const std::string& text, const std::string& caption, unsigned flags) const {
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, text);
  EXPECT_EQ(ui.boxes[0].caption, caption);
  EXPECT_EQ(ui.boxes[0].flags, flags);
}

}  // namespace testing_support
