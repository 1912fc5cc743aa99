// The window as a desktop program: keys for the frequent commands shown in
// the menus, operand files dropped on it, what the empty window says, and
// what it remembers from one run to the next.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "resources/command_ids.h"
#include "tests/support/desktop.h"
#include "tests/support/session.h"
#include "views/file_choice_dialog.h"
#include "views/window_settings.h"

namespace {

using testing_support::Desktop;

void dropFiles(QWidget& window, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
}

}  // namespace

TEST(DesktopHabits, FrequentCommandsHaveKeysShownInTheirMenus) {
  Desktop desktop(3);
  const struct {
    int command;
    const char* keys;
  } cases[] = {{kab::CMD_OP_NEW, "Ctrl+N"},
               {kab::CMD_OP_LOAD, "Ctrl+O"},
               {kab::CMD_OP_SAVE, "Ctrl+S"},
               {kab::CMD_PRINT_FIRST, "Ctrl+P"},
               {kab::CMD_PLOT, "Ctrl+M"}};
  for (const auto& c : cases) {
    const QAction* a = desktop.window.action(c.command);
    ASSERT_NE(a, nullptr) << c.command;
    EXPECT_EQ(a->shortcut(), QKeySequence(c.keys)) << c.command;
    EXPECT_EQ(a->text().contains('\t'), false);  // the menu draws the keys itself, beside the seed's text
  }
  // The keys reach the command: Ctrl+O opens the load dialog.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&desktop.window));
  QString opened;
  platform::setModalHook([&](QDialog& d) {
    opened = d.objectName() + d.windowTitle();
    return 0;
  });
  QTest::keyClick(&desktop.window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_FALSE(opened.isEmpty());
}

TEST(DesktopHabits, DroppedOperandFilesLoadAsCaricaLoadsThem) {
  Desktop desktop(3);
  desktop.drive.write("POP.DAT",
                      testing_support::int16Bytes(kab::kPuntuale) + testing_support::floatsBytes({1.0f, 2.0f, 3.0f}));
  desktop.drive.write("ADD.DAT",
                      testing_support::int16Bytes(kab::kPuntuale) + testing_support::floatsBytes({4.0f, 5.0f, 6.0f}));
  const QLabel* hint = desktop.window.statusBar()->findChild<QLabel*>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->text().startsWith("Per cominciare: Operando > Carica...")) << hint->text().toStdString();

  const QString kab = QString::fromStdString(desktop.drive.kab());
  dropFiles(desktop.window, {kab + "/POP.DAT", kab + "/ADD.DAT"});
  ASSERT_EQ(desktop.kab.numOp(), 1);
  EXPECT_EQ(desktop.kab.operands[0].numArt, 2);  // two files, two articulations, as Carica makes them
  EXPECT_EQ((*desktop.kab.operands[0].dataMatrix)[0], 1.0f);
  EXPECT_NE(desktop.sub(0), nullptr);
  EXPECT_FALSE(hint->isVisible());

  // A file of another folder or of another mode is refused, and says why.
  std::vector<std::string> boxes;
  platform::setModalHook([&](QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) boxes.push_back(box->text().toStdString());
    return 0;
  });
  const QTemporaryDir elsewhere;
  desktop.drive.write("POP.TXT", "x");
  dropFiles(desktop.window, {elsewhere.path() + "/POP.DAT"});
  dropFiles(desktop.window, {kab + "/POP.TXT"});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("non e' nella cartella dati " + desktop.drive.kab()), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("non e' un file d'operando del modo in uso (.DAT)"), std::string::npos) << boxes[1];
  EXPECT_EQ(desktop.kab.numOp(), 1);
}

TEST(DesktopHabits, TheWindowRemembersItsSizeAndTheLastFolders) {
  // The settings are the test run's own (tests/support/test_main.cpp).
  {
    Desktop desktop(3);
    desktop.window.resize(640, 480);
    desktop.window.close();
  }
  Desktop next(3);
  next.window.resize(1000, 700);
  ASSERT_TRUE(views::restoreWindowGeometry(next.window));
  EXPECT_EQ(next.window.size(), QSize(640, 480));

  // A file chosen in a folder: the next dialog of its kind opens there.
  const QTemporaryDir folder;
  QString openedIn;
  platform::setModalHook([&](QDialog& d) {
    auto& dialog = static_cast<QFileDialog&>(d);
    openedIn = dialog.directory().absolutePath();
    dialog.selectFile(folder.path() + "/tabella.csv");
    static_cast<QDialog&>(dialog).accept();
    return dialog.result();
  });
  std::string path;
  int type = 0;
  ASSERT_EQ(views::ChooseFile(&next.window, "Esporta CSV", true, {"CSV (*.csv)"}, path, type), 1);
  EXPECT_EQ(openedIn, QDir(QString::fromStdString(next.drive.kab())).absolutePath());
  path.clear();
  views::ChooseFile(&next.window, "Esporta CSV", true, {"CSV (*.csv)"}, path, type);
  EXPECT_EQ(openedIn, QDir(folder.path()).absolutePath());
  platform::setModalHook({});
}
