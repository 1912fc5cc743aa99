// "Guida agli Indicatori..." in the "&?" menu: one window beside the main
// window, whose search finds an indicator by any word of its guide, and the
// menu items' status tips.
#include "views/indicator_guide_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

#include "commands/indicator_table.h"
#include "views/main_window.h"

namespace {

bool lists(const views::IndicatorGuideWindow& guide, int command) {
  const std::vector<int> listed = guide.listed();
  return std::find(listed.begin(), listed.end(), command) != listed.end();
}

}  // namespace

TEST(IndicatorGuideWindow, SearchFindsAnIndicatorWithOrWithoutItsAccents) {
  kab::Kab kab;
  kab::MainWindow window(kab);
  window.show();
  QAction* item = window.action(kab::CMD_INDICATOR_GUIDE);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Guida agli Indicatori...");
  item->trigger();
  auto* guide = window.findChild<views::IndicatorGuideWindow*>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_TRUE(lists(*guide, 300) && lists(*guide, 10005));
  EXPECT_TRUE(guide->shownText().contains("singola precisione"));

  for (const char* query : {"accessibilità", "accessibilita", "ACCESSIBILITA'"}) {
    guide->searchField()->setText(QString::fromUtf8(query));
    EXPECT_TRUE(lists(*guide, 333)) << query;
    EXPECT_TRUE(lists(*guide, 10001)) << query;
    EXPECT_FALSE(lists(*guide, 300)) << query;
  }
  guide->choose(333);
  EXPECT_TRUE(guide->shownText().contains("Riv = Σj Wijv · Pj")) << guide->shownText().toStdString();

  // A word of no guide lists nothing; clearing the field lists all again.
  guide->searchField()->setText("zzzz");
  EXPECT_TRUE(guide->listed().empty());
  guide->searchField()->clear();
  EXPECT_EQ(guide->listed().size(), kab::indicatorTable().size() + 1);  // and the notes

  item->trigger();  // the same window, raised
  EXPECT_EQ(window.findChildren<views::IndicatorGuideWindow*>().size(), 1);
  guide->close();
}

// An offered indicator's status tip is what it measures; a greyed one's
// says why it is greyed.
TEST(IndicatorGuideWindow, MenuItemsTipsTellWhatTheyMeasure) {
  kab::Kab kab;
  kab::MainWindow window(kab);
  window.show();
  window.applyMenuRules();
  EXPECT_EQ(window.action(kab::CMD_COEFFICIENTS)->statusTip().toStdString(),
            kab::findIndicator(kab::CMD_COEFFICIENTS)->guide.measures);
  EXPECT_TRUE(window.action(kab::CMD_PERC_COL)->statusTip().startsWith("Non disponibile: "));
  EXPECT_TRUE(window.action(kab::CMD_OP_SAVE)->statusTip().isEmpty());

  QMenu* indicatore = window.menuBar()->actions()[2]->menu();
  indicatore->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(indicatore));
  QAction* coefficients = window.action(kab::CMD_COEFFICIENTS);
  QTest::mouseMove(indicatore, indicatore->actionGeometry(coefficients).center());
  EXPECT_EQ(window.statusBar()->currentMessage(), coefficients->statusTip());
  indicatore->hide();
}
