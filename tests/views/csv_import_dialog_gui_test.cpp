/*
 * Runs CSV import and export through the window's commands, from the file dialog to the operand or
 * the bytes written. Scripted answers are used in order: the first picks the file, the next works
 * the import box, and a reread needs one more for the box that opens again. The detection of
 * separators in numbers is checked apart from the window, on the text that describeLayout makes
 * from a preview.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPushButton>
#include <fstream>

#include "formats/csv_table.h"
#include "resources/dialog_templates.h"
#include "tests/support/desktop.h"
#include "tests/support/float_assert.h"
#include "views/csv_import_dialog.h"
#include "views/dialog_builder.h"

namespace {

using testing_support::Desktop;

// Answers the file dialog with `path` and the file type `type`.
testing_support::DialogAnswer chooseFile(const std::string& path, int type = 0) {
  // Captured by value, since the answer runs later, when the command opens the dialog and these
  // arguments are gone.
  return [path, type](platform::Dialog& d) {
    auto* dialog = qobject_cast<QFileDialog*>(static_cast<QDialog*>(&d));
    EXPECT_NE(dialog, nullptr);
    // EXPECT_NE does not stop the function, and ASSERT cannot be used in a lambda that returns a
    // value, so this return keeps a null dialog from being used.
    if (!dialog) return 0;
    // `type` is an index in the dialog's filters; past the end, value() yields an empty string
    // instead of failing.
    dialog->selectNameFilter(dialog->nameFilters().value(type));
    dialog->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(dialog)->accept();
    return dialog->result();
  };
}

void click(platform::Dialog& d, int id) {
  static_cast<QPushButton*>(d.item(id))->click();
}

}  // namespace

TEST(CsvImportBox, ShowsTheFirstLinesAndWhatWasDetectedAndMakesTheOperandChosen) {
  Desktop desk(3);
  const std::string path = desk.drive.root() + "/pendolari.csv";
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                           "ORIGINE;DESTINAZIONE;MOTIVO;FLUSSO\r\n"
                                           "054001;054002;1;10\r\n"
                                           "054001;054002;2;5,5\r\n"
                                           "054002;054001;2;3\r\n";
  std::string detected, cell, statusBefore, statusAfter;
  bool okWithoutValues = true;
  desk.answer({chooseFile(path), [&](platform::Dialog& d) {
                 detected = d.text(1102);
                 // Rows count from the first data line, without the header, so row 1, column 3 is
                 // the text 5,5 as the file has it.
                 cell = d.cellText(1103, 1, 3);
                 statusBefore = d.text(1118);
                 // Proposed: origin, destination, and the two columns of numbers.
                 EXPECT_EQ(d.curSel(1105), 0);
                 EXPECT_EQ(d.curSel(1107), 2);  // after "(nessuna)"
                 EXPECT_EQ(d.selectedIndexes(1109), (std::vector<int>{2, 3}));
                 d.setSelected(1109, 2, false);
                 d.setSelected(1109, 3, false);
                 // With no value column selected there is nothing to import, and OK must be
                 // disabled until one is chosen again.
                 okWithoutValues = d.isEnabled(1119);
                 d.setSelected(1109, 3, true);
                 // MOTIVO is column 2 of the file but entry 3 here, shifted by one like the
                 // destination list above.
                 d.setCurSel(1111, 3);  // filter on MOTIVO
                 d.setText(1113, "2");
                 statusAfter = d.text(1118);
                 click(d, 1119);
                 return d.result();
               }});
  desk.command(kab::CMD_IMPORT_CSV);
  EXPECT_EQ(detected, "Separatore: punto e virgola   Decimali: virgola   Codifica: UTF-8 con BOM   Intestazione: si'");
  EXPECT_EQ(cell, "5,5");
  EXPECT_EQ(statusBefore, "Operando Relazionale di 2 articolazioni");
  EXPECT_FALSE(okWithoutValues);
  EXPECT_EQ(statusAfter, "Operando Relazionale di 1 articolazione");
  ASSERT_EQ(desk.kab.numOp(), 1);
  // The filter drops the flow of 10. Origins are rows and destinations columns of a 3 x 3 matrix:
  // 054001 to 054002 is index 0 * 3 + 1 with 5.5, and the way back is index 1 * 3 + 0 with 3.
  EXPECT_TRUE(sameFloats({0, 5.5f, 0, 3, 0, 0, 0, 0, 0}, *desk.kab.operands[0].dataMatrix));
  EXPECT_NE(desk.sub(0), nullptr);
}

TEST(CsvImportBox, ExportWithTheSecondFileTypeWritesCommasAndPoints) {
  Desktop desk(2);
  desk.answer({chooseFile(desk.drive.root() + "/pop.csv"), [](platform::Dialog& d) {
                 click(d, 1119);
                 return d.result();
               }});
  // Writing the file after the answers are set is fine: they run when the command does.
  std::ofstream(desk.drive.root() + "/pop.csv") << "PRO_COM;POP\n54001;1,5\n54002;2\n";
  desk.command(kab::CMD_IMPORT_CSV);
  ASSERT_EQ(desk.kab.numOp(), 1);
  desk.answer({chooseFile(desk.drive.root() + "/uscita", 1)});
  desk.command(kab::CMD_EXPORT_CSV);
  std::ifstream in(desk.drive.root() + "/uscita.csv", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The byte order mark needs a literal of its own, or the C of Codice would be read as one more
  // digit of the last hex escape. The name typed without extension has gained .csv, and the codes
  // are six digits long.
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF"
            "Codice,Nome,POP\r\n054001,Comune 1,1.5\r\n054002,Comune 2,2\r\n");
}

// The box says how the numbers read: a dot between the thousands, a decimal
// point, or a dot that the user must name.
TEST(CsvImportBox, TellsHowTheNumbersRead) {
  testing_support::TempDriveRoot drive;
  // Three digits after a dot can be thousands or decimals. Beside the plain 512, 27.377 reads as
  // thousands; the two digits of 27.37 tell decimals; where both values have a dot and three
  // digits, the user is asked.
  const struct {
    const char* bytes;
    const char* numbers;
  } cases[] = {
      {"Codice;Totale\n054001;27.377\n054002;512\n", "Migliaia: punto, Decimali: virgola"},
      {"Codice;Totale\n054001;27.37\n054002;5\n", "Decimali: punto"},
      {"Codice;Totale\n054001;27.377\n054002;21.653\n", "Decimali: punto o migliaia? (da indicare)"},
      {"Codice;Totale\n054001;27,5\n054002;5\n", "Decimali: virgola"},
  };
  for (const auto& c : cases) {
    drive.write("t.csv", c.bytes);
    const std::string text = views::describeLayout(*kab::readCsvPreview(drive.kab() + "/t.csv", 50));
    // The spaces on both sides make the match exact: without them "Decimali: punto" would also be
    // found in "Decimali: punto o migliaia?", and "Decimali: virgola" after "Migliaia: punto, ".
    EXPECT_NE(text.find(std::string("   ") + c.numbers + "   "), std::string::npos) << text;
  }
}

// "Righe da saltare" shows the title lines found, and "Rileggi" shows the
// file again with the number typed; a number that is none is told.
TEST(CsvImportBox, RereadsTheFileSkippingTheTitleLinesTyped) {
  Desktop desk(3);
  const std::string path = desk.drive.root() + "/pop.csv";
  std::ofstream(path, std::ios::binary) << "Tavola 1;;\nCodice;Nome;Totale\n054001;A;12\n054002;B;7\n";
  std::string skipBefore, refusal, headerAfter, skipAfter;
  desk.answer({chooseFile(path),
               [&](platform::Dialog& d) {
                 skipBefore = d.text(kab::csvimportbox::kSkip);
                 d.setText(kab::csvimportbox::kSkip, "uno");
                 // A refused number leaves the box open with the reason in its status. The valid
                 // one below ends this box, and the next answer gets the box opened anew.
                 click(d, kab::csvimportbox::kReread);
                 refusal = d.text(kab::csvimportbox::kStatus);
                 d.setText(kab::csvimportbox::kSkip, "1");
                 click(d, kab::csvimportbox::kReread);
                 return d.result();
               },
               [&](platform::Dialog& d) {
                 headerAfter = d.cellText(kab::csvimportbox::kLines, 0, 0);
                 skipAfter = d.text(kab::csvimportbox::kSkip);
                 click(d, kab::csvimportbox::kOk);
                 return d.result();
               }});
  desk.command(kab::CMD_IMPORT_CSV);
  EXPECT_EQ(skipBefore, "0");
  EXPECT_EQ(refusal, "Righe da saltare: un numero da 0 a 1000");
  EXPECT_EQ(headerAfter, "054001");
  EXPECT_EQ(skipAfter, "1");
  ASSERT_EQ(desk.kab.numOp(), 1);
  // The third comune has no line in the file and stays 0.
  EXPECT_TRUE(sameFloats({12, 7, 0}, *desk.kab.operands[0].dataMatrix));
}
