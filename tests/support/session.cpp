/*
 * Runs the model on a temporary drive root with the scripted Ui, so that tests drive it by command
 * numbers. Each constructor puts its data files into KAB before InitInstance is called.
 */
#include "tests/support/session.h"

#include "commands/commands.h"
#include "commands/startup.h"
#include "model/operand_table.h"

namespace testing_support {

void addOperand(kab::Kab& kab, kab::Ui& ui, int type, int arts, OperandValues values, const std::string& prefix,
                bool readOnly) {
  const int z = kab.numZon;
  const int columns = type == kab::kPuntuale ? arts : arts * z;
  // With 3 zones and 2 arts, kPuntuale needs 3 * 2 = 6 values and any other type 3 * 6 = 18. A
  // mismatch fails the test but does not stop the operand from being added.
  EXPECT_EQ(values.block.size(), static_cast<std::size_t>(z) * columns);
  kab::Operand op;
  op.dataType = type;
  op.numRows = z;
  op.numArt = arts;
  op.dataReadOnly = readOnly;
  for (int a = 0; a < arts; ++a) op.dataNames[a] = prefix + std::to_string(a + 1);
  op.dataMatrix = std::make_shared<kab::Block>(std::move(values.block));
  kab::addOperand(kab, ui, std::move(op));
}

RegionRun::RegionRun(const std::string& kabFolder) {
  drive.copyKab(kabFolder);
  started = kab::InitInstance(kab, ui);
  // Queued before the command, since DoOpLoad cancels on an empty queue.
  ui.opLoadAnswers = {{"POP2011"}};
  kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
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

void Session::command(int c) {
  kab::MainCommand(kab, ui, c);
}

void Session::expectBox(const std::string& text, const std::string& caption, unsigned flags) const {
  // Boxes pile up in the list, so exactly one may have been shown since it was last empty; ASSERT
  // returns before boxes[0] is read from an empty list.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, text);
  EXPECT_EQ(ui.boxes[0].caption, caption);
  EXPECT_EQ(ui.boxes[0].flags, flags);
}

}  // namespace testing_support
