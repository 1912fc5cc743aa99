/*
 * These tests check the main window's frame: the tiling of operand strips, the menu tree, the
 * caption and check marks, the reasons shown in the status bar, and the message boxes. The tiling
 * and menu tests call plain functions and need no window, while the others build a real one or
 * open a modal box. Modal boxes are answered by a hook that runs in place of the user and copies
 * out what it saw, since the box may be gone once the call returns.
 */
#include "views/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "commands/commands.h"
#include "commands/main_menu.h"
#include "commands/tiling.h"
#include "tests/support/drive_root.h"
#include "views/dialog_builder.h"
#include "views/modal.h"

namespace {

// Keeps a modal hook installed for one scope. Clearing it at the end matters because the hooks
// here capture locals of the test by reference, and a later dialog would otherwise call into dead
// variables.
struct ModalScript {
  explicit ModalScript(platform::ModalHook hook) { platform::setModalHook(std::move(hook)); }
  ~ModalScript() { platform::setModalHook({}); }
};

}  // namespace

TEST(Tiling, StripsSideBySideWith16BitArithmetic) {
  // The width is divided in whole numbers and the last strip takes the remainder: 100 over 3 gives
  // 33, 33 and then 34 starting at 66. No operands give no strips, so nothing is divided by zero.
  struct Case {
    int width, numOp;
    std::vector<std::pair<int, int>> strips;
  };
  const Case cases[] = {
      {100, 3, {{0, 33}, {33, 33}, {66, 34}}},
      {100, 1, {{0, 100}}},
      {7, 2, {{0, 3}, {3, 4}}},
      {100, 0, {}},
      {1920, 4, {{0, 480}, {480, 480}, {960, 480}, {1440, 480}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (const kab::Strip& s : kab::ResizeOps(c.width, c.numOp)) got.emplace_back(s.left, s.width);
    EXPECT_EQ(got, c.strips) << c.width << " / " << c.numOp;
  }
}

TEST(KabMenu, TheSeedsSevenPopupsThenHelpWithTheirItems) {
  const auto& menu = kab::KabMenu();
  std::vector<std::string> titles;
  for (const auto& popup : menu) titles.push_back(popup.text);
  EXPECT_EQ(titles, (std::vector<std::string>{"&Zonizzazione", "&Operando", "Indica&tore", "&Urbano", "&Privato",
                                              "Pu&bblico", "&Grafico", "&?"}));
  // Indexes the items by command, to look up texts and to find a command used twice: emplace
  // returns false when the key is already there.
  std::map<int, const kab::MenuEntry*> byCommand;
  int blanks = 0;
  for (const kab::MenuEntry* e : kab::menuItems(menu)) {
    // Command 0 belongs to a greyed blank item; it is counted apart and kept out of the map.
    if (e->command == 0) {
      ++blanks;
      EXPECT_TRUE(e->grayed);
      EXPECT_EQ(e->text, " ");
      continue;
    }
    EXPECT_TRUE(byCommand.emplace(e->command, e).second) << "twice: " << e->command;
  }
  EXPECT_EQ(blanks, 1);
  // The range is closed at both ends, so it holds 106 commands, the first term of the sum checked
  // below.
  for (int c = 300; c <= 405; ++c) EXPECT_TRUE(byCommand.count(c)) << c;
  for (int c : {100, 110, 111, 112, 113, 114, 200, 201,  202,  230,   231,   232,   233,   234,   235,
                236, 237, 238, 239, 240, 241, 242, 1400, 1401, 10000, 10001, 10002, 10003, 10004, 10005})
    EXPECT_TRUE(byCommand.count(c)) << c;
  // New items come after the seed's own in their menu.
  EXPECT_EQ(byCommand[1402]->text, "&Esporta Mappa...");
  EXPECT_EQ(byCommand[243]->text, "Importa CSV...");
  EXPECT_EQ(byCommand[244]->text, "Esporta CSV...");
  EXPECT_EQ(byCommand[245]->text, "Esporta GeoPackage...");
  const auto& operando = menu[1].children;
  EXPECT_EQ(operando.back().command, 245);
  // Read from the end backwards, these lines fix the last four items of the menu as 243, 246, 244,
  // 245.
  EXPECT_EQ(operando[operando.size() - 2].command, 244);
  EXPECT_EQ(operando[operando.size() - 3].command, 246);
  EXPECT_EQ(operando[operando.size() - 4].command, 243);
  EXPECT_EQ(byCommand[246]->text, "Importa Pendolarismo...");
  // Adds up to 152 distinct commands. A new menu item must raise one of these terms, or this line
  // fails even when the item itself is right.
  EXPECT_EQ(byCommand.size(), 106u + 30u + 1u + 4u + 2u + 9u);
  // The accessibility measures, a popup after the seed's in "Indica&tore".
  EXPECT_EQ(menu[2].children.back().text, "Accessibilità");
  EXPECT_EQ(menu[2].children.back().children.front().command, kab::CMD_OPP_CUMULATIVE);
  EXPECT_EQ(byCommand[1000]->text, "Informazioni su Corvana...");
  EXPECT_EQ(byCommand[1001]->text, "Guida agli Indicatori...");
  EXPECT_TRUE(byCommand[110]->checked);
  EXPECT_TRUE(byCommand[113]->checked);
  EXPECT_FALSE(byCommand[114]->checked);
  EXPECT_EQ(byCommand[300]->text, "Percentuale di &Colonna");
  EXPECT_EQ(byCommand[392]->text, "Indice di Ricavo Per Unità di Servizio Offerto");
  EXPECT_EQ(byCommand[405]->text, "Ridistribizione Marginali");
  EXPECT_EQ(byCommand[10001]->text, "Accessibilità &Composita");
}

TEST(MainWindow, CaptionMenuChecksAndAboutBox) {
  // Declared first so that it outlives the window; the caption ends with this drive's root.
  const testing_support::TempDriveRoot drive;
  kab::Kab kab;
  kab::MainWindow window(kab);
  EXPECT_EQ(window.windowTitle().toStdString(), "Corvana - " + drive.root());
  EXPECT_FALSE(window.windowIcon().isNull());
  const auto bar = window.menuBar()->actions();
  ASSERT_EQ(bar.size(), 8);
  EXPECT_EQ(bar.back()->text(), "&?");
  EXPECT_EQ(bar[2]->text(), "Indica&tore");
  EXPECT_TRUE(window.action(110)->isChecked());
  EXPECT_TRUE(window.action(113)->isChecked());
  EXPECT_TRUE(window.action(10004)->isEnabled());

  window.checkMenuItem(10004, true);
  EXPECT_TRUE(window.action(10004)->isChecked());
  window.action(113)->trigger();  // a command's own check mark is not toggled by Qt
  EXPECT_TRUE(window.action(113)->isChecked());

  std::vector<std::string> texts;
  std::string caption;
  // The hook copies the caption and the labels while the dialog is alive, then clicks the button
  // with id 1, so the dialog closes by its own handler and d.result() carries the answer.
  ModalScript script([&](QDialog& d) {
    caption = d.windowTitle().toStdString();
    for (QLabel* l : d.findChildren<QLabel*>()) texts.push_back(l->text().toStdString());
    auto* dialog = static_cast<platform::Dialog*>(&d);
    static_cast<QPushButton*>(dialog->item(1))->click();
    return d.result();
  });
  window.action(kab::CMD_ABOUT)->trigger();
  EXPECT_EQ(caption, "About Generic");
  EXPECT_EQ(texts, (std::vector<std::string>{"Microsoft Windows", "Generic Application", "Version 3.0",
                                             "Corvana: software libero, licenza GNU GPL 3.0 o successiva"}));
}

// A greyed item says why in the status bar while the pointer is on it; an
// offered one clears it.
TEST(MainWindow, GreyedItemTellsItsReasonInTheStatusBar) {
  kab::Kab kab;
  kab::MainWindow window(kab);
  window.show();
  QMenu* operando = window.menuBar()->actions()[1]->menu();
  operando->popup(QPoint(0, 0));
  // The simulated mouse moves need a popup that is really on screen; without the wait they could
  // arrive before it is shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(operando));
  QAction* save = window.action(kab::CMD_OP_SAVE);
  QAction* print = window.action(kab::CMD_PRINT_FIRST);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_FALSE(print->isEnabled());
  // The tip holds both what the command wants and what is there now, so it depends on this window
  // having no operands.
  EXPECT_EQ(print->statusTip(), "Non disponibile: vuole il 1^ operando (ci sono: nessun operando)");
  EXPECT_TRUE(save->statusTip().isEmpty());

  QTest::mouseMove(operando, operando->actionGeometry(print).center());
  EXPECT_EQ(window.statusBar()->currentMessage(), print->statusTip());
  // Comes after the move onto the greyed item on purpose: the bar holds a message by then, and the
  // empty tip of the offered item has to remove it.
  QTest::mouseMove(operando, operando->actionGeometry(save).center());
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
  operando->hide();
}

TEST(MessageBoxes, CaptionIconAndAnswerThroughTheHook) {
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon;
    int buttons;
  };
  Seen seen{};
  ModalScript script([&](QDialog& d) {
    auto& box = static_cast<QMessageBox&>(d);
    // Overwritten by each box, so the checks after a call speak of the latest box.
    seen = {box.windowTitle(), box.text(), box.icon(), static_cast<int>(box.buttons().size())};
    // The hook's return value is the answer messageBox() gives back; no button is clicked.
    return kab::IDNO;
  });
  EXPECT_EQ(platform::messageBox(nullptr, "Il file A.DAT esiste gia'.\nRicoprire ?", "Salvataggio dati",
                                 kab::MB_YESNO | kab::MB_ICONQUESTION),
            kab::IDNO);
  EXPECT_EQ(seen.title, "Salvataggio dati");
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_EQ(seen.buttons, 2);
  EXPECT_EQ(platform::messageBox(nullptr, "L'operando (1) A è stato modificato.\nSalvarlo ?", "Salvataggio dati",
                                 kab::MB_YESNOCANCEL | kab::MB_ICONQUESTION),
            kab::IDNO);
  EXPECT_EQ(seen.buttons, 3);  // "Sì", "No" and "Annulla"
  // An empty caption becomes "Errore". The hook's IDNO is no answer to a box with one button, so
  // the result is not looked at.
  platform::messageBox(nullptr, "Errore interno", "", kab::MB_OK | kab::MB_ICONHAND);
  EXPECT_EQ(seen.title, "Errore");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, 1);
}
