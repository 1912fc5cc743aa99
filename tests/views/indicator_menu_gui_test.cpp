// The indicator commands as a person reaches them: through the menu of the
// real main window, offered by the menu rules, each making its read-only
// result window.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <cstdio>

#include "commands/indicator_table.h"
#include "model/operand_table.h"
#include "tests/support/desktop.h"
#include "tests/support/session.h"
#include "views/spread_window.h"

using testing_support::floatsBytes;
using testing_support::int16Bytes;

namespace {

// The main window with operands made to measure for each command.
struct Desktop : testing_support::Desktop {
  using testing_support::Desktop::Desktop;

  // Adds an operand of `type` and `arts` articulations, values from 1 to 11.
  void addOperand(int type, int arts) {
    // The operand count before the add shifts the sequence, so successive operands hold different
    // numbers: with s = 0 the values begin 1, 8, 4, 11, with s = 1 they begin 2, 9, 5, 1.
    const int s = kab.numOp(), z = kab.numZon;
    // Type 1 takes a square of zones by zones for each articulation, the other types one value per
    // zone: with 3 zones and 2 articulations that is 18 values against 6.
    std::vector<float> values(static_cast<std::size_t>(z) * arts * (type == 1 ? z : 1));
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<float>((k * 7 + s) % 11 + 1);
    testing_support::addOperand(kab, window, type, arts, std::move(values), "ART");
  }

  // Takes the first operand until none is left; the loop ends because destroying its window also
  // takes the operand out of `kab`.
  void clear() {
    while (kab.numOp() > 0) window.destroyWindow(kab.operands[0].dataWindow);
  }

  // Builds inputs that the menu offers for `command`; false when none of the
  // tried articulation counts fits.
  bool offer(int command) {
    const std::vector<int>& inputs = kab::findIndicator(command)->inputs;
    // Each row gives one articulation count per input, and counts beyond the command's inputs are
    // ignored: a command with two inputs tries 1 and 1, then 2 and 2, then 3 and 3.
    const int counts[][3] = {{1, 1, 1}, {2, 2, 1}, {3, 3, 3}, {1, 2, 2}, {2, 1, 1}, {10, 1, 1}};
    for (const auto& arts : counts) {
      clear();
      for (std::size_t k = 0; k < inputs.size(); ++k) addOperand(inputs[k], arts[k]);
      // The rules must run again after the operands change, or isEnabled() would still answer for
      // the previous set. On success the operands stay in place, ready for the caller to trigger
      // the command.
      window.applyMenuRules();
      if (window.action(command)->isEnabled()) return true;
    }
    return false;
  }
};

// The text a result cell should show: -1 stands for an empty cell, any other value has four
// decimals, so 60 reads "60.0000".
std::string cellText(float value) {
  if (value == -1.0f) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

TEST(IndicatorMenu, TheRoadOfOneRequest) {
  Desktop desk(3);
  desk.drive.write("POP2011.DAT", int16Bytes(0) + floatsBytes({10, 30, 60}));
  // Answers the load dialog as a person would: selects the first line of list 500, then presses
  // 501. The file must already be on the drive for the list to offer it.
  platform::setModalHook([](QDialog& d) {
    auto& dialog = static_cast<platform::Dialog&>(d);
    dialog.setSelected(500, 0, true);
    dialog.sendCommand(501, platform::Notify::Clicked);
    return dialog.result();
  });
  desk.window.action(kab::CMD_OP_LOAD)->trigger();
  ASSERT_EQ(desk.kab.numOp(), 1);
  desk.window.applyMenuRules();
  QAction* percent = desk.window.action(300);
  ASSERT_EQ(percent->text(), "Percentuale di &Colonna");
  ASSERT_TRUE(percent->isEnabled());
  percent->trigger();
  ASSERT_EQ(desk.kab.numOp(), 2);
  EXPECT_EQ(desk.window.operandWindow(desk.kab.operands[1].dataWindow)->windowTitle(), "(2) <senza nome>");
  // Repeats the arithmetic of the command, in double and then narrowed to float, so that the
  // vectors can be compared exactly. The parts add up to 100.
  const auto share = [](float part) { return static_cast<float>(kab::safeDiv(part, 100) * 100.0); };
  EXPECT_EQ(*desk.kab.operands[1].dataMatrix, (std::vector<float>{share(10), share(30), share(60)}));
  auto* sheet = desk.window.spread(desk.kab.operands[1].dataWindow);
  EXPECT_TRUE(sheet->spread().readOnly);
  // Cell ids start at 1000 and grow by 100 for each row, so 1200 is the third zone, whose share is
  // 60 of 100.
  auto* cell = qobject_cast<QLabel*>(sheet->control(1000 + 100 * 2));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(), "60.0000");
}

TEST(IndicatorMenu, EveryCommandWithAResultIsOfferedAndMakesItsWindow) {
  Desktop desk(3);
  for (const kab::IndicatorDescriptor& row : kab::indicatorTable()) {
    // Lists, composites and settings make no result; 309 needs the filter zoning.
    if (row.kind != kab::IndicatorKind::Result || row.rows == kab::ResultRows::FilterZones) continue;
    const int command = row.command;
    ASSERT_TRUE(desk.offer(command)) << command;
    // offer() leaves exactly the inputs in place, so the result lands at index n and its caption
    // counts from one: two inputs give "(3) ...".
    const int n = static_cast<int>(row.inputs.size());
    desk.window.action(command)->trigger();
    ASSERT_EQ(desk.kab.numOp(), n + 1) << command;
    EXPECT_EQ(desk.kab.operands[n].dataType, row.resultType) << command;
    EXPECT_EQ(desk.kab.operands[n].dataReadOnly, 1) << command;
    QMdiSubWindow* sub = desk.window.operandWindow(desk.kab.operands[n].dataWindow);
    ASSERT_NE(sub, nullptr) << command;
    const std::string title = sub->windowTitle().toStdString();
    EXPECT_EQ(title, desk.kab.operands[n].numArt == 1 ? "(" + std::to_string(n + 1) + ") <senza nome>"
                                                      : "(" + std::to_string(n + 1) + ") (articolato)")
        << command;
    auto* sheet = desk.window.spread(desk.kab.operands[n].dataWindow);
    // Compares pointers: the window shows the operand's own matrix, not a copy.
    EXPECT_EQ(sheet->spread().values, desk.kab.operands[n].dataMatrix) << command;
    // A type 1 result has a column per row for each articulation: 2 articulations of 3 rows make 6
    // columns and 18 values.
    const int columns = desk.kab.operands[n].numArt * (row.resultType == 1 ? desk.kab.operands[n].numRows : 1);
    EXPECT_EQ(sheet->spread().numColumns, columns) << command;
    EXPECT_EQ(desk.kab.operands[n].dataMatrix->size(), static_cast<std::size_t>(columns) * desk.kab.operands[n].numRows)
        << command;
    auto* first = qobject_cast<QLabel*>(sheet->control(1000));
    ASSERT_NE(first, nullptr) << command;
    EXPECT_EQ(first->text().toStdString(), cellText((*desk.kab.operands[n].dataMatrix)[0])) << command;
  }
}

TEST(IndicatorMenu, ListStatisticsOpenTheListWindow) {
  Desktop desk(3);
  for (int command : {315, 316, 395, 400}) {
    ASSERT_TRUE(desk.offer(command)) << command;
    const int before = desk.kab.numOp();
    desk.window.action(command)->trigger();
    EXPECT_EQ(desk.kab.numOp(), before) << command;
    auto* box = desk.window.findChild<platform::Dialog*>("SCROLLBOX");
    ASSERT_NE(box, nullptr) << command;
    EXPECT_GT(box->count(900), 0) << command;
    box->sendCommand(901, platform::Notify::Clicked);
    // The box is a child of the main window, so it must go before the next command, or findChild
    // could return this one again.
    delete box;
  }
}

TEST(IndicatorMenu, SwitchesToggleTheirCheckMarks) {
  Desktop desk(2);
  QAction* diag = desk.window.action(10004);
  diag->trigger();
  EXPECT_TRUE(diag->isChecked());
  EXPECT_EQ(desk.kab.ignoreDiag, 1);
  diag->trigger();
  EXPECT_FALSE(diag->isChecked());
  EXPECT_EQ(desk.kab.ignoreDiag, 0);
  desk.window.action(10005)->trigger();
  EXPECT_TRUE(desk.window.action(10005)->isChecked());
}
