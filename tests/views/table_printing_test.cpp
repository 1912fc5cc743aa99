// Printing an operand through the menu of the real main window, on the
// printer that $CORVANA_PRINTER names.
#include "views/table_printing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QRegularExpression>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/desktop.h"
#include "tests/support/printer_variable.h"

namespace {

using testing_support::PrinterVariable;

// A desktop with one new Puntuale operand, printed through "Stampa 1^ Operando".
struct PrintDesktop : testing_support::Desktop {
  PrintDesktop() : Desktop(3) {
    answer({[](platform::Dialog& d) { return testing_support::press(d, 602); }});  // NEWDATATYPEBOX: OK
    command(kab::CMD_OP_NEW);
    (*kab.operands[0].dataMatrix)[1] = 3.14159f;
  }
  // Prints and tells how many dialogs or message boxes came up meanwhile.
  int print() {
    int shown = 0;
    // Replaces the answer set in the constructor: each modal dialog is counted and answered 0, so
    // a question or an error box gives a non-zero result instead of waiting for a user.
    platform::setModalHook([&shown](QDialog&) { return ++shown, 0; });
    // A disabled QAction ignores trigger(), so the menu is first brought up to date with the new
    // operand; otherwise a count of 0 could come from a command that never ran.
    window.applyMenuRules();
    window.action(kab::CMD_PRINT_FIRST)->trigger();
    return shown;
  }
};

}  // namespace

TEST(PrintTable, IntoThePdfFileThatCorvanaPrinterNames) {
  PrintDesktop desk;
  ASSERT_EQ(desk.kab.numOp(), 1);
  const std::string pdf = desk.drive.root() + "/stampa.pdf";
  PrinterVariable printer(pdf);
  EXPECT_EQ(desk.print(), 0);
  std::ifstream in(pdf, std::ios::binary);
  // The buffer starts as five NULs, so a missing or shorter file fails the comparison below.
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(std::filesystem::file_size(pdf), 100u);
  EXPECT_EQ(desk.window.findChild<QDialog*>("CANCELBOX"), nullptr);  // gone with the job
}

TEST(PrintTable, NoPrinterPrintsNothingAndSaysNothing) {
  PrintDesktop desk;
  PrinterVariable printer("no printer of this name");
  EXPECT_EQ(desk.print(), 0);
  EXPECT_EQ(desk.window.findChild<QDialog*>("CANCELBOX"), nullptr);
}

// A print of more than twenty pages asks first: No prints nothing, Yes the
// pages the question names.
TEST(PrintTable, AboveTwentyPagesAsksFirst) {
  testing_support::TempDriveRoot drive;
  kab::SpreadWndStruct sheet;
  // One column of 3000 rows needs 3000 values and 3000 row names. It passes 20 pages as long as a
  // page holds fewer than 150 rows, since 3000 / 150 = 20.
  sheet.numRows = sheet.maxRows = 3000;
  sheet.numColumns = sheet.maxColumns = 1;
  sheet.rowNames = std::make_shared<kab::NameList>(3000, "Comune");
  sheet.columnNames = std::make_shared<kab::NameList>(1, "POP");
  sheet.values = std::make_shared<kab::Block>(3000, 1.5f);
  sheet.allowFloats = true;
  const std::string pdf = drive.root() + "/lunga.pdf";
  // No goes first because both passes share one path: after a Yes the file would exist and its
  // absence could no longer be tested.
  for (int answer : {kab::IDNO, kab::IDYES}) {
    QString title, text;
    QMessageBox::Icon icon{};
    int buttons = 0;
    platform::setModalHook([&](QDialog& d) {
      auto& box = static_cast<QMessageBox&>(d);
      title = box.windowTitle(), text = box.text(), icon = box.icon();
      buttons = static_cast<int>(box.buttons().size());
      return answer;
    });
    views::PrintTableOn(pdf, nullptr, sheet, "(1) POP");
    // The hook refers to variables of this pass, so it is cleared before they go out of scope.
    platform::setModalHook({});
    const QRegularExpressionMatch asked =
        QRegularExpression("^La stampa occupa (\\d+) pagine.\nContinuare \\?$").match(text);
    ASSERT_TRUE(asked.hasMatch()) << text.toStdString();
    EXPECT_EQ(title, "Stampa");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, 2);
    const int pages = asked.captured(1).toInt();
    EXPECT_GT(pages, 20);
    if (answer == kab::IDNO) {
      EXPECT_FALSE(std::filesystem::exists(pdf));
      continue;
    }
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();
    int printed = 0;
    // The search also hits the page tree's "/Type /Pages", which the twelve-character comparison
    // leaves out: one tree node and 25 pages give 26 hits and a count of 25.
    for (std::size_t at = content.find("/Type /Page"); at != std::string::npos;
         at = content.find("/Type /Page", at + 1))
      if (content.compare(at, 12, "/Type /Pages") != 0) ++printed;
    EXPECT_EQ(printed, pages);
  }
}
