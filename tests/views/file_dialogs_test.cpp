/*
 * Checks the rules for file names and the modal boxes that ask for names, files and a data type. A
 * DialogScript takes the place of the user: it works the box by control ids, and the box's result
 * goes back to the function under test, whose return value and output argument are then compared.
 * The last test sets the hook itself, because Qt's file dialog is not a platform::Dialog.
 */
#include "views/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "tests/support/drive_root.h"
#include "views/dialog_builder.h"
#include "views/file_choice_dialog.h"
#include "views/modal.h"
#include "views/qt_texts.h"

using platform::Dialog;
using platform::Notify;

namespace {

// Runs the next modal dialog through `script`, which drives it by control ids.
struct DialogScript {
  // The result is read after the script ends, so a script must close the box itself, by a button
  // or reject(), to give the caller the intended answer.
  explicit DialogScript(std::function<void(Dialog&)> script) {
    platform::setModalHook([script](QDialog& d) {
      auto& dialog = static_cast<Dialog&>(d);
      script(dialog);
      return dialog.result();
    });
  }
  // Scripts hold references to the locals of their test, so the hook must not outlive it.
  ~DialogScript() { platform::setModalHook({}); }
};

void type(Dialog& d, int id, const QString& text) {
  auto* edit = static_cast<QLineEdit*>(d.item(id));
  edit->clear();
  // Key events pass through the field as typing does, so its length limit and the box's reaction
  // to each edit are tested too.
  QTest::keyClicks(edit, text);
}

// Push buttons and radio buttons alike.
void click(Dialog& d, int id) {
  static_cast<QAbstractButton*>(d.item(id))->click();
}

}  // namespace

TEST(FileNames, RefusedCharacters) {
  for (const char* bad : {"", "A B", "A.B", "A-B", "A\\B", "A:B", "A/B", "A?", "A*", "A+", "A&", "A\"", "A="})
    EXPECT_FALSE(kab::isValidFileName(bad)) << bad;
  EXPECT_TRUE(kab::isValidFileName("POP2011"));
  EXPECT_EQ(kab::baseName("POP2011.DAT"), "POP2011");
  EXPECT_EQ(kab::baseName("NOEXT"), "NOEXT");
}

TEST(LoadBox, ListsMatchingFilesAndEnablesOkOnValidNames) {
  testing_support::TempDriveRoot drive;
  drive.write("ZONE.KAB", "");
  drive.write("alpha.kab", "");
  drive.write("OTHER.TXT", "");
  std::vector<std::string> listed;
  std::vector<bool> okStates;
  DialogScript script([&](Dialog& d) {
    for (int k = 0; k < d.count(500); ++k) listed.push_back(d.lineText(500, k));
    okStates.push_back(d.isEnabled(501));
    type(d, 504, "A.B");
    okStates.push_back(d.isEnabled(501));
    type(d, 504, "abcdefghij");  // the field stops at 8
    okStates.push_back(d.isEnabled(501));
    EXPECT_EQ(d.text(504), "abcdefgh");
    d.setCurSel(500, 1);  // ZONE.KAB
    EXPECT_EQ(d.text(504), "ZONE");
    type(d, 504, "mine1");
    d.reject();  // Escape does nothing in this box
    EXPECT_TRUE(d.isVisible());
    click(d, 501);
  });
  std::string name;
  EXPECT_EQ(kab::DoLoad(nullptr, name, "*.KAB"), 1);
  // No MINE1 exists on the drive: the box accepts any well-formed name and returns it in capitals.
  EXPECT_EQ(name, "MINE1");
  // Case counts neither in the match with *.KAB nor in the order; by character code ZONE.KAB would
  // come first.
  EXPECT_EQ(listed, (std::vector<std::string>{"alpha.kab", "ZONE.KAB"}));
  // OK is disabled while the field is empty and for the dot in A.B, and enabled for the eight
  // letters kept.
  EXPECT_EQ(okStates, (std::vector<bool>{false, false, true}));
}

TEST(NameBox, CaptionPromptLimitAndCancel) {
  std::string caption, prompt;
  bool okAtStart = true;
  DialogScript script([&](Dialog& d) {
    caption = d.windowTitle().toStdString();
    prompt = d.text(400);
    okAtStart = d.isEnabled(402);
    type(d, 401, "abcdefghijk");
    click(d, 402);
  });
  std::string text;
  EXPECT_EQ(kab::GetName(nullptr, "Operando (1)", "Nome operando:", 8, text), 1);
  EXPECT_EQ(text, "abcdefgh");
  EXPECT_EQ(caption, "Operando (1)");
  EXPECT_EQ(prompt, "Nome operando:");
  EXPECT_FALSE(okAtStart);

  // Here reject() does cancel and gives 0, unlike in the load box, which ignores it.
  DialogScript cancel([](Dialog& d) { d.reject(); });
  EXPECT_EQ(kab::GetName(nullptr, "C", "P", 8, text), 0);
}

TEST(NameBox, OpensWithTheOfferedTextSelected) {
  std::string shown;
  bool okAtStart = false, selected = false;
  DialogScript script([&](Dialog& d) {
    shown = d.text(401);
    okAtStart = d.isEnabled(402);
    selected = static_cast<QLineEdit*>(d.item(401))->selectedText() == "12";
    click(d, 402);
  });
  // The string is both the text offered and the result; as it is not empty, OK is enabled from the
  // start.
  std::string text = "12";
  EXPECT_EQ(kab::GetName(nullptr, "Redistribuzione Marginali", "Numero iterazioni:", 8, text), 1);
  EXPECT_EQ(shown, "12");
  EXPECT_TRUE(okAtStart);
  EXPECT_TRUE(selected);  // typing replaces it
  EXPECT_EQ(text, "12");
}

TEST(OpLoadBox, AtMostTenFilesInAlphabeticalOrder) {
  testing_support::TempDriveRoot drive;
  // From a to k makes eleven files, one more than may be loaded at once.
  for (char c = 'a'; c <= 'k'; ++c) drive.write(std::string(1, c) + ".dat", "");
  std::vector<bool> okStates;
  DialogScript script([&](Dialog& d) {
    for (int k = 0; k < 11; ++k) d.setSelected(500, k, true);
    okStates.push_back(d.isEnabled(501));
    // Dropping a.dat leaves ten selected, which enables OK again and makes B the first name
    // returned.
    d.setSelected(500, 0, false);
    okStates.push_back(d.isEnabled(501));
    click(d, 501);
  });
  std::vector<std::string> names;
  EXPECT_EQ(kab::DoOpLoad(nullptr, names, "*.DAT"), 10);
  EXPECT_EQ(okStates, (std::vector<bool>{false, true}));
  EXPECT_EQ(names.front(), "B");
  EXPECT_EQ(names.back(), "K");
}

// The list is of the extended kind: a click chooses one file, Shift a run,
// Ctrl adds one.
TEST(OpLoadBox, ClicksSelectAsAnExtendedList) {
  testing_support::TempDriveRoot drive;
  for (char c = 'a'; c <= 'f'; ++c) drive.write(std::string(1, c) + ".dat", "");
  DialogScript script([&](Dialog& d) {
    auto* list = static_cast<QListWidget*>(d.item(500));
    auto clickRow = [list](int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
      // The click goes to the viewport because visualItemRect gives its rectangle in viewport
      // coordinates.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
    };
    clickRow(0);
    // A plain click replaces the selection, so row 0 is dropped, and row 2 becomes the start of
    // the Shift run below.
    clickRow(2);
    EXPECT_EQ(d.selectedIndexes(500), (std::vector<int>{2}));
    clickRow(4, Qt::ShiftModifier);
    EXPECT_EQ(d.selectedIndexes(500), (std::vector<int>{2, 3, 4}));
    clickRow(0, Qt::ControlModifier);
    EXPECT_EQ(d.selectedIndexes(500), (std::vector<int>{0, 2, 3, 4}));
    clickRow(3, Qt::ControlModifier);  // out of the middle of the run
    EXPECT_EQ(d.selectedIndexes(500), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(d.curSel(500), 0);  // the first selected line
    clickRow(3, Qt::ControlModifier);
    click(d, 501);
  });
  std::vector<std::string> names;
  EXPECT_EQ(kab::DoOpLoad(nullptr, names, "*.DAT"), 4);
  // Names come in list order, not click order: row 3 was added back last, yet D stands before E.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "D", "E"}));
}

TEST(NewDataTypeBox, RemembersTheLastChoice) {
  int type = 0;
  DialogScript relational([](Dialog& d) {
    EXPECT_TRUE(d.checked(600));
    click(d, 601);
    click(d, 602);
  });
  // The result is the chosen type plus one, 2 for type 1, which leaves 0 to mean cancelled.
  EXPECT_EQ(kab::NewDataType(nullptr, type), 2);
  DialogScript again([](Dialog& d) {
    EXPECT_TRUE(d.checked(601));
    EXPECT_FALSE(d.checked(600));
    d.reject();
  });
  // `type` now holds 1 from the first run, so the box opens on button 601; cancelling must leave
  // it unchanged.
  EXPECT_EQ(kab::NewDataType(nullptr, type), 0);
  EXPECT_EQ(type, 1);
}

TEST(FileChoice, QtsOwnTextsAreItalian) {
  ASSERT_TRUE(views::InstallItalianQtTexts());
  QStringList columns;
  platform::setModalHook([&](QDialog& d) {
    // The headers come from the model behind the dialog's tree view, which shows whether Qt's own
    // texts were translated.
    const QAbstractItemModel* model = d.findChild<QTreeView*>()->model();
    for (int c = 0; c < model->columnCount(); ++c) columns << model->headerData(c, Qt::Horizontal).toString();
    return 0;
  });
  std::string path = testing_support::TempDriveRoot().root();
  int type = 0;
  EXPECT_EQ(views::ChooseFile(nullptr, "Importa CSV", false, {"CSV (*.csv)"}, path, type), 0);
  // No DialogScript clears this hook, and it refers to the local `columns`.
  platform::setModalHook({});
  EXPECT_EQ(columns, (QStringList{"Nome", "Dimensione", "Tipo", "Data di modifica"}));
}
