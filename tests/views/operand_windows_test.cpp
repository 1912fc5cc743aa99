/*
 * Drives the program's main window through its menu commands and checks the operand windows that
 * result. Each test builds a desktop with a given number of zones and queues answers for the
 * dialogs before sending the commands that open them. Checks then compare the operand list, its
 * data blocks, the saved files and the MDI subwindows, which must stay in step as operands are
 * created, loaded, edited and closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <deque>

#include "tests/support/desktop.h"
#include "views/spread_window.h"

using testing_support::floatsBytes;
using testing_support::int16Bytes;

namespace {

using testing_support::Desktop;
using testing_support::press;

std::function<int(platform::Dialog&)> newType(int radio) {
  return [radio](platform::Dialog& d) {
    d.sendCommand(radio, platform::Notify::Clicked);
    return press(d, 602);
  };
}

// Several rows selected in one dialog are loaded together, so the caller gets a single answer for
// a multiple selection.
std::function<int(platform::Dialog&)> loadFiles(std::vector<int> rows) {
  return [rows](platform::Dialog& d) {
    for (int r : rows) d.setSelected(500, r, true);
    return press(d, 501);
  };
}

}  // namespace

TEST(OperandWindows, TypedValuesAreSavedAndReloaded) {
  Desktop desk(3);
  // Answers are used in order: the first serves the new-operand command, the second the name asked
  // for by the later save.
  desk.answer({newType(600), [](platform::Dialog& d) {
                 static_cast<QLineEdit*>(d.item(401))->setText("pop");
                 return press(d, 402);
               }});
  desk.command(kab::CMD_OP_NEW);
  ASSERT_EQ(desk.kab.numOp(), 1);
  auto* sheet = desk.window.spread(desk.kab.operands[0].dataWindow);
  auto* cell = qobject_cast<QLineEdit*>(sheet->control(1000 + 100 * 1));  // row 2
  ASSERT_NE(cell, nullptr);
  cell->setFocus();
  // Selecting comes after the focus, because gaining the focus refreshes the cell's text and drops
  // any selection; the typed keys then replace the old value.
  cell->selectAll();
  QTest::keyClicks(cell, "12.5");
  EXPECT_EQ((*desk.kab.operands[0].dataMatrix)[1], 12.5f);
  EXPECT_EQ(desk.kab.operands[0].dataTouched, 1);
  EXPECT_EQ(desk.sub(0)->windowTitle(), "(1) <senza nome>");
  desk.command(kab::CMD_OP_SAVE);
  // The file is a 16-bit 0 followed by one float per zone, here three.
  EXPECT_EQ(desk.drive.read("POP.DAT"), int16Bytes(0) + floatsBytes({0, 12.5f, 0}));
  EXPECT_EQ(desk.sub(0)->windowTitle(), "(1) pop");

  desk.answer({loadFiles({0})});
  desk.command(kab::CMD_OP_LOAD);
  ASSERT_EQ(desk.kab.numOp(), 2);
  EXPECT_EQ(desk.sub(1)->windowTitle(), "(2) POP");
  EXPECT_EQ(*desk.kab.operands[1].dataMatrix, (kab::Block{0, 12.5f, 0}));
}

TEST(OperandWindows, ClosingAMiddleWindowRenumbersAndTiles) {
  Desktop desk(2);
  desk.drive.write("A.DAT", int16Bytes(1) + floatsBytes({1, 2, 3, 4}));
  desk.drive.write("B.DAT", int16Bytes(1) + floatsBytes({5, 6, 7, 8}));
  desk.answer({newType(600), loadFiles({0, 1}), newType(601)});
  desk.command(kab::CMD_OP_NEW);
  desk.command(kab::CMD_OP_LOAD);
  desk.command(kab::CMD_OP_NEW);
  ASSERT_EQ(desk.kab.numOp(), 3);
  EXPECT_EQ(desk.sub(1)->windowTitle(), "(2) (articolato)");
  // Two files of 2 x 2 values become one operand, not two, with 2 * 2 = 4 columns.
  EXPECT_EQ(desk.window.spread(desk.kab.operands[1].dataWindow)->spread().numColumns, 4);
  EXPECT_TRUE(desk.window.spread(desk.kab.operands[1].dataWindow)->spread().readOnly);

  // Kept by pointer because closing the middle window shifts the indices: the third window must
  // become the second.
  QMdiSubWindow* last = desk.sub(2);
  desk.sub(1)->close();
  ASSERT_EQ(desk.kab.numOp(), 2);
  EXPECT_EQ(desk.sub(1), last);
  EXPECT_EQ(last->windowTitle(), "(2) <senza nome>");
  const int width = desk.window.area()->viewport()->width();
  EXPECT_EQ(desk.sub(0)->geometry(), QRect(0, 0, width / 2, desk.window.area()->viewport()->height()));
  EXPECT_EQ(last->geometry().left(), width / 2);
  // QRect::right() is the last pixel inside, hence the + 1. With an odd width the last window
  // takes the spare pixel: of 801, it starts at 400 and is 401 wide.
  EXPECT_EQ(last->geometry().right() + 1, width);
}

TEST(OperandWindows, ALargeRelazionaleOperandShowsOnlyTheCellsOnScreen) {
  Desktop desk(2000);
  desk.answer({newType(601)});
  desk.command(kab::CMD_OP_NEW);
  ASSERT_EQ(desk.kab.numOp(), 1);
  auto* sheet = desk.window.spread(desk.kab.operands[0].dataWindow);
  EXPECT_EQ(sheet->spread().numColumns, 2000);
  // A sheet displays at most 90 rows by 100 columns, so 9000 edits at most stand for 4,000,000
  // values.
  EXPECT_LT(sheet->findChildren<QLineEdit*>().size(), 90 * 100 + 1);
  sheet->verticalScroll(7);  // bottom
  EXPECT_EQ(sheet->spread().firstRow + sheet->spread().displayedRows, 2000);
  // No answer is queued, as an unedited operand closes without a question.
  desk.sub(0)->close();
  EXPECT_EQ(desk.kab.numOp(), 0);
}

TEST(OperandWindows, ClosingAnEditedWindowAsksFirst) {
  Desktop desk(2);
  std::vector<std::string> questions;
  std::deque<int> answers = {kab::IDCANCEL, kab::IDNO};
  desk.answer({newType(600)});
  desk.command(kab::CMD_OP_NEW);
  auto* cell = qobject_cast<QLineEdit*>(desk.window.spread(desk.kab.operands[0].dataWindow)->control(1000));
  ASSERT_NE(cell, nullptr);
  cell->setFocus();
  cell->selectAll();
  QTest::keyClicks(cell, "7");
  // Installed once the operand exists, so it meets only the save questions.
  platform::setModalHook([&](QDialog& d) {
    questions.push_back(static_cast<QMessageBox&>(d).text().toStdString());
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  });
  desk.sub(0)->close();  // Annulla: the window stays
  EXPECT_EQ(desk.kab.numOp(), 1);
  EXPECT_TRUE(desk.sub(0)->isVisible());
  desk.window.close();  // so does the program, answered No
  EXPECT_FALSE(desk.window.isVisible());
  // Two identical texts show that the cancelled close left the operand marked as modified.
  EXPECT_EQ(questions, std::vector<std::string>(2, "L'operando (1) <senza nome> è stato modificato.\nSalvarlo ?"));
}
