// "Importa Pendolarismo..." in the window: the file, then the options' box,
// then the summary in the list window.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <fstream>

#include "tests/support/desktop.h"
#include "views/dialog_builder.h"

TEST(CommutingBox, ChoosesTheArticulationsAndShowsWhatWasRead) {
  testing_support::Desktop desk(3);
  const std::string path = desk.drive.root() + "/matrice.txt";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the import reads it.
  std::ofstream(path, std::ios::binary) << "S 1 054 001 1 2 2 054 002 000 + + + + 10\r\n"
                                           "L 1 054 001 1 2 2 054 002 000 03 1 3 4.5 +\r\n";
  std::string countsStatus, estimatesStatus;
  desk.answer({[&](platform::Dialog& d) {
                 auto* dialog = qobject_cast<QFileDialog*>(static_cast<QDialog*>(&d));
                 dialog->selectFile(QString::fromStdString(path));
                 // QFileDialog::accept is protected, so the call goes through the public slot of
                 // QDialog and still reaches the override.
                 static_cast<QDialog*>(dialog)->accept();
                 return dialog->result();
               },
               [&](platform::Dialog& d) {
                 EXPECT_EQ(d.text(1201), "matrice.txt");
                 EXPECT_EQ(d.curSel(1203), 0);
                 // The status is read before and after the choice at 1207: the box must turn from
                 // S records to L records at once, before OK.
                 countsStatus = d.text(1210);
                 d.setCurSel(1207, 3);  // by means
                 estimatesStatus = d.text(1210);
                 static_cast<QPushButton*>(d.item(1211))->click();
                 return d.result();
               }});
  desk.command(kab::CMD_IMPORT_COMMUTING);
  EXPECT_EQ(countsStatus, "Dai conteggi esatti delle persone (record S)");
  EXPECT_EQ(estimatesStatus, "Dalle stime per mezzo, orario e durata (record L)");
  ASSERT_EQ(desk.kab.numOp(), 1);
  EXPECT_EQ(desk.kab.operands[0].numArt, 10);
  EXPECT_EQ(desk.kab.operands[0].dataNames[1], "Tram e metropolitana");
  // A row holds the three columns of one articulation after those of the other: 1 * 3 skips the
  // first articulation and + 1 picks the destination 054002.
  EXPECT_EQ((*desk.kab.operands[0].dataMatrix)[1 * 3 + 1], 4.5f);  // row 1, the second articulation, column 2
  // The summary is not modal and takes no scripted answer; it is still open when the command
  // returns.
  auto* box = desk.window.findChild<platform::Dialog*>("SCROLLBOX");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->lineText(900, 0), "Matrice: matrice.txt");
  EXPECT_EQ(box->lineText(900, 3), "Persone lette (record L): 4");
}
