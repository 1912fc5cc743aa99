/*
 * Drives the zoning, load and filter dialogs through the menu commands of a test desktop and
 * checks what they leave behind. A script set up before the command answers the dialogs in the
 * order they open, and its checks run inside the command call, while the dialog is up. After the
 * command returns, the tests compare the texts of the message boxes, the zoning file on the drive
 * and the state of the operands. Files written early in a test are what its later dialogs load or
 * delete.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <deque>

#include "formats/zoning_file.h"
#include "resources/command_ids.h"
#include "tests/support/desktop.h"
#include "views/spread_window.h"

namespace {

using testing_support::Desktop;
using testing_support::DialogAnswer;
using testing_support::press;

// Answers the dialogs with scripts in order and the message boxes from a
// queue of buttons (IDOK when it is empty), noting each box's text and caption.
struct Script {
  // The hook captures this object, so a Script must stay where it is and outlive the commands it
  // answers.
  explicit Script(std::vector<DialogAnswer> dialogs) : dialogs_(dialogs.begin(), dialogs.end()) {
    platform::setModalHook([this](QDialog& d) {
      // A QMessageBox is a QDialog too, so it is sorted out first; otherwise it would use up the
      // script meant for the next dialog.
      if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        boxes.push_back(box->text().toStdString() + " | " + box->windowTitle().toStdString());
        if (buttons.empty()) return int(kab::IDOK);
        const int b = buttons.front();
        buttons.pop_front();
        return b;
      }
      if (dialogs_.empty()) return 0;
      // The script leaves the queue before it runs, because it may itself open a dialog: the hook
      // is then entered again and must find the following script at the front.
      DialogAnswer next = dialogs_.front();
      dialogs_.pop_front();
      return next(static_cast<platform::Dialog&>(d));
    });
  }
  std::vector<std::string> boxes;
  std::deque<int> buttons;

 private:
  std::deque<DialogAnswer> dialogs_;
};

struct Buttons {
  bool add, remove, rename, save, deleteFile;
  bool operator==(const Buttons&) const = default;
};
// GoogleTest finds this operator through the namespace of Buttons and uses it to name the
// differing button when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Buttons& b) {
  return out << "add " << b.add << " remove " << b.remove << " rename " << b.rename << " save " << b.save
             << " deleteFile " << b.deleteFile;
}
// The ids are matched to the fields by position, so a change in the order of the fields needs the
// same change here.
Buttons buttonsOf(const platform::Dialog& d) {
  return {d.isEnabled(109), d.isEnabled(110), d.isEnabled(111), d.isEnabled(104), d.isEnabled(105)};
}

void type(platform::Dialog& d, int edit, const std::string& text) {
  d.setText(edit, text);
}

}  // namespace

TEST(ZoningDialog, ZonesAssignmentsButtonsAndTheSavedFile) {
  Desktop desk(5);
  int result = -1;
  // A result still at -1 after the command would mean that this script never ran to its end.
  Script script({[&](platform::Dialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Definizione Zonizzazione...");
    EXPECT_EQ(d.count(101), 5);
    EXPECT_EQ(d.lineText(101, 4), "Comune 5");
    EXPECT_EQ(buttonsOf(d), (Buttons{false, false, false, false, false}));

    for (const char* zone : {"Nord", "Sud", "Centro"}) {
      type(d, 107, zone);
      EXPECT_EQ(buttonsOf(d), (Buttons{true, false, false, false, false})) << zone;
      press(d, 109);
    }
    EXPECT_EQ(d.count(108), 3);
    type(d, 107, "SUD");  // a duplicate whatever the case
    press(d, 109);
    EXPECT_EQ(d.count(108), 3);
    type(d, 107, "Sud \"Est\"");  // a quote would break the exports' quoted names
    press(d, 109);
    EXPECT_EQ(d.count(108), 3);

    // Comuni 1 and 3 go to "Sud", then comune 3 moves on to "Centro".
    d.setSelected(101, 0, true);
    d.setSelected(101, 2, true);
    EXPECT_EQ(d.curSel(108), -1);
    // Choosing a zone assigns it to the comuni selected at that moment. Rows 0 and 2 both get zone
    // 1 here; row 0 is deselected before zone 2 is chosen, so that choice moves row 2 alone.
    d.setCurSel(108, 1);
    EXPECT_EQ(d.text(107), "Sud");
    EXPECT_EQ(buttonsOf(d), (Buttons{true, true, true, false, false}));
    d.setSelected(101, 0, false);
    EXPECT_EQ(d.curSel(108), 1);  // the zone of the first selected comune
    d.setCurSel(108, 2);
    d.setSelected(101, 2, false);
    EXPECT_EQ(d.curSel(108), -1);

    type(d, 100, "PROVA");
    // A file name is enough for deleting, while saving also waits for an extension.
    EXPECT_EQ(buttonsOf(d).deleteFile, true);
    EXPECT_EQ(buttonsOf(d).save, false);
    type(d, 106, "prv");
    EXPECT_EQ(buttonsOf(d).save, true);

    // Deleting "Nord" renumbers the zones after it.
    d.setCurSel(108, 0);
    // "Sud" goes from 1 to 0 and "Centro" from 2 to 1, and the assignments must follow: rows 0 and
    // 2 held 1 and 2 and are saved as 0 and 1. Left alone, comune 1 would end up in "Centro".
    press(d, 110);
    EXPECT_EQ(d.count(108), 2);
    EXPECT_EQ(d.lineText(108, 0), "Sud");
    EXPECT_EQ(buttonsOf(d).remove, false);
    press(d, 104);

    type(d, 106, "Kab");
    press(d, 104);
    // The good extension is put back so that the name is the one thing wrong. Saving and deleting
    // both refuse it, hence the same message twice in the list below.
    type(d, 106, "prv");
    type(d, 100, "../X");
    press(d, 104);
    press(d, 105);
    d.reject();  // Escape does not close the dialog
    EXPECT_TRUE(d.isVisible());
    result = press(d, 112);
    return result;
  }});
  desk.command(kab::CMD_NEW_ZONING);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(script.boxes, (std::vector<std::string>{"Nome duplicato | Errore",
                                                    "Nome della zona non valido | Definizione Zonizzazione",
                                                    "Estensione non valida | Definizione Zonizzazione",
                                                    "Nome del file non valido. | Definizione Zonizzazione",
                                                    "Nome del file non valido. | Definizione Zonizzazione"}));
  kab::Zoning saved;
  ASSERT_EQ(kab::readZoningFile("PROVA.KAB", 5, 0, saved), kab::ZoningRead::Ok);
  EXPECT_EQ(saved.extension, "prv");
  EXPECT_EQ(saved.names, (std::vector<std::string>{"Sud", "Centro"}));
  EXPECT_EQ(std::vector<int>(saved.zonIndex.begin(), saved.zonIndex.begin() + 5), (std::vector<int>{0, -1, 1, -1, -1}));
  EXPECT_EQ(desk.kab.zonType, 0);  // the zoning in use is untouched
}

// A register of more than 2000 comuni saves one table entry per comune,
// and the comuni past 2000 keep their zones through a save and a load.
TEST(ZoningDialog, ALargerRegisterSavesEveryComune) {
  constexpr int N = 2500;
  Desktop desk(N);
  Script script({[&](platform::Dialog& d) {
                   EXPECT_EQ(d.count(101), N);
                   type(d, 107, "Ultimi");
                   press(d, 109);
                   // All 500 comuni are selected before the zone is chosen, so a single choice
                   // assigns them together.
                   for (int k = 2000; k < N; ++k) d.setSelected(101, k, true);
                   d.setCurSel(108, 0);
                   type(d, 100, "GRANDE");
                   type(d, 106, "GRN");
                   press(d, 104);
                   return press(d, 112);
                 },
                 [&](platform::Dialog& d) {
                   press(d, 102);  // load it back: LOADBOX answers next
                   EXPECT_EQ(d.count(108), 1);
                   d.setSelected(101, N - 1, true);
                   EXPECT_EQ(d.curSel(108), 0);  // the zone of the last comune
                   return press(d, 112);
                 },
                 [&](platform::Dialog& d) {
                   d.setText(504, "GRANDE");
                   return press(d, 501);
                 }});
  desk.command(kab::CMD_NEW_ZONING);
  // For 2500 comuni this makes 5036 bytes, 5000 of them the table at two bytes per comune; a table
  // ending at 2000 entries would give 4036.
  EXPECT_EQ(desk.drive.read("GRANDE.KAB").size(), 4 + 2 + 30 + 2u * N);
  kab::Zoning saved;
  ASSERT_EQ(kab::readZoningFile("GRANDE.KAB", N, 1, saved), kab::ZoningRead::Ok);
  // Indices 1999 and 2000 are the two sides of the selection: the last comune without a zone and
  // the first one in "Ultimi".
  EXPECT_EQ(saved.zonIndex[1999], -1);
  EXPECT_EQ(saved.zonIndex[2000], 0);
  EXPECT_EQ(saved.zonIndex[N - 1], 0);
  // Uses the two scripts left: the zoning dialog and, during its press of 102, the load dialog.
  desk.command(kab::CMD_NEW_ZONING);
  EXPECT_TRUE(script.boxes.empty());
}

TEST(ZoningDialog, LoadNewAndDeleteTheFile) {
  Desktop desk(3);
  kab::Zoning z;
  z.extension = "car";
  z.names = {"Uno", "Due"};
  z.zonIndex[1] = 1;
  ASSERT_TRUE(kab::writeZoningFile("CARICA.KAB", z, 3));
  // The name is captured by value because the returned script runs long after this call has ended.
  auto load = [](const std::string& name) {
    return [name](platform::Dialog& d) {
      d.setText(504, name);
      return press(d, 501);
    };
  };
  Script script({[&](platform::Dialog& d) {
                   // Both load scripts are used up within this one press, with the message about
                   // the missing file between them.
                   press(d, 102);  // "MANCA" does not exist: the choice comes again
                   EXPECT_EQ(d.text(100), "CARICA");
                   EXPECT_EQ(d.text(106), "car");
                   EXPECT_EQ(d.count(108), 2);
                   d.setSelected(101, 1, true);
                   EXPECT_EQ(d.curSel(108), 1);
                   EXPECT_EQ(d.text(107), "Due");  // the name of the zone shown
                   EXPECT_EQ(buttonsOf(d), (Buttons{true, true, true, true, true}));

                   press(d, 103);  // answered No
                   EXPECT_EQ(d.count(108), 2);
                   press(d, 103);  // answered Yes
                   EXPECT_EQ(d.count(108), 0);
                   EXPECT_EQ(d.text(100), "");
                   EXPECT_EQ(d.text(106), "");
                   EXPECT_EQ(buttonsOf(d), (Buttons{false, false, false, false, false}));

                   // The lower-case name still reaches CARICA.KAB, and an empty zoning does not
                   // stop the deletion.
                   type(d, 100, "carica");
                   press(d, 105);  // answered No: the file stays
                   EXPECT_TRUE(desk.drive.exists("CARICA.KAB"));
                   press(d, 105);  // answered Yes
                   EXPECT_FALSE(desk.drive.exists("CARICA.KAB"));
                   press(d, 105);  // no file to ask about
                   return press(d, 112);
                 },
                 load("MANCA"), load("CARICA")});
  // Five buttons serve six boxes: OK for the missing file, No and Yes for the new zoning, No and
  // Yes for the deletion. The last box, after the file is gone, finds the queue empty and gets
  // IDOK.
  script.buttons = {kab::IDOK, kab::IDNO, kab::IDYES, kab::IDNO, kab::IDYES};
  desk.command(kab::CMD_NEW_ZONING);
  const std::string deleteQuestion = "Eliminare il file CARICA.KAB ? | Definizione Zonizzazione";
  EXPECT_EQ(script.boxes,
            (std::vector<std::string>{"Il file specificato non esiste | Errore",
                                      "Nuova zonizzazione: confermi ? | Definizione Zonizzazione",
                                      "Nuova zonizzazione: confermi ? | Definizione Zonizzazione", deleteQuestion,
                                      deleteQuestion, "Impossibile cancellare il file | Definizione Zonizzazione"}));
  EXPECT_FALSE(desk.drive.exists("CARICA.KAB"));
}

TEST(FilterDialog, OkWaitsForAChoiceAndTheOperandIsNarrowed) {
  Desktop desk(4);
  kab::Zoning z;
  z.extension = "fil";
  z.names = {"Pari", "Dispari"};
  // Rows 0 and 2 go to "Pari" (0), rows 1 and 3 to "Dispari" (1), so either filter keeps two of
  // the four.
  for (int k = 0; k < 4; ++k) z.zonIndex[k] = k % 2;
  ASSERT_TRUE(kab::writeZoningFile("FILTRO.KAB", z, 4));
  // One script per command below, in the same order; the filter command runs twice, first
  // cancelled and then confirmed.
  Script script({[](platform::Dialog& d) {
                   d.setText(504, "FILTRO");
                   return press(d, 501);
                 },
                 [](platform::Dialog& d) { return press(d, 602); },  // a Puntuale operand
                 [](platform::Dialog& d) { return press(d, 702); },  // "Annulla"
                 [](platform::Dialog& d) {
                   EXPECT_EQ(d.windowTitle().toStdString(), "Filtra Operando...");
                   EXPECT_EQ(d.count(700), 3);
                   EXPECT_EQ(d.lineText(700, 0), "-- Dati completi --");
                   EXPECT_EQ(d.lineText(700, 2), "Dispari");
                   EXPECT_FALSE(d.isEnabled(701));
                   // The row for the complete data comes first, so list row 2 is zone 1, the value
                   // expected in zonFilter.
                   d.setCurSel(700, 2);
                   EXPECT_TRUE(d.isEnabled(701));
                   return press(d, 701);
                 }});
  desk.command(kab::CMD_PER_COMUNE_FILTERED);
  ASSERT_EQ(desk.kab.zonType, 2);
  EXPECT_TRUE(desk.window.action(kab::CMD_PER_COMUNE_FILTERED)->isChecked());
  EXPECT_FALSE(desk.window.action(kab::CMD_PER_COMUNE)->isChecked());
  desk.command(kab::CMD_OP_NEW);
  ASSERT_EQ(desk.kab.numOp(), 1);
  desk.command(kab::CMD_FILTER_FIRST);
  // Cancelling leaves the operand at -1, unfiltered.
  EXPECT_EQ(desk.kab.operands[0].zonFilter, -1);
  desk.command(kab::CMD_FILTER_FIRST);
  EXPECT_EQ(desk.kab.operands[0].zonFilter, 1);
  EXPECT_EQ(desk.window.spread(desk.kab.operands[0].dataWindow)->spread().numRows, 2);
}
