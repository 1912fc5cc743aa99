// Printing an operand through the menu of the real main window, on the
// printer that $CORVANA_PRINTER names.
#include <gtest/gtest.h>

#include <QAction>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/desktop.h"
#include "tests/support/printer_variable.h"

namespace {

using testing_support::PrinterVariable;

// A desktop with one new Puntuale operand, printed through "Stampa 1^ Operando".
struct PrintDesktop : testing_support::Desktop {
  PrintDesktop() : Desktop(3) {
    // The answer is queued before the command, because the command opens the dialog and waits for
    // it.
    answer({[](platform::Dialog& d) { return testing_support::press(d, 602); }});  // NEWDATATYPEBOX: OK
    command(kab::CMD_OP_NEW);
    (*kab.operands[0].dataMatrix)[1] = 3.14159f;
  }
  // Prints and tells how many dialogs or message boxes came up meanwhile.
  int print() {
    int shown = 0;
    // The hook counts each modal dialog and answers 0 at once, so an unexpected one shows up as a
    // count instead of blocking the test.
    platform::setModalHook([&shown](QDialog&) { return ++shown, 0; });
    // The menu rules come first because triggering a disabled QAction does nothing.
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
  // Filled with zeros, so a missing or too short file fails the comparison with "%PDF-".
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(std::filesystem::file_size(pdf), 100u);
  EXPECT_EQ(desk.window.findChild<QDialog*>("CANCELBOX"), nullptr);  // gone with the job
}

// An unknown printer name must end the print quietly: no modal dialog is counted and no CANCELBOX
// is left in the window.
TEST(PrintTable, NoPrinterPrintsNothingAndSaysNothing) {
  PrintDesktop desk;
  PrinterVariable printer("no printer of this name");
  EXPECT_EQ(desk.print(), 0);
  EXPECT_EQ(desk.window.findChild<QDialog*>("CANCELBOX"), nullptr);
}
