// The spreadsheet window on real widgets: cell texts and editing, the grid of
// whole boxes, scrolling, keyboard navigation and new data.
#include "views/spread_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "views/sound_cursor.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using views::SpreadWindow;

std::shared_ptr<kab::NameList> names(const char* prefix, int count) {
  auto list = std::make_shared<kab::NameList>();
  for (int k = 0; k < count; ++k) {
    std::string name = prefix;
    name += std::to_string(k);
    list->push_back(std::move(name));
  }
  return list;
}

// A sheet of rows x columns whose value at (r, c) is r * 100 + c, unless a
// block is given; names "R<r>" and "C<c>".
kab::SpreadWndStruct makeSpread(int rows, int columns, bool floats = true, bool readOnly = false,
                                bool withValues = true) {
  kab::SpreadWndStruct s;
  s.numRows = s.maxRows = rows;
  s.numColumns = s.maxColumns = columns;
  s.rowNames = names("R", rows);
  s.columnNames = names("C", columns);
  if (withValues) {
    s.values = std::make_shared<kab::Block>(static_cast<std::size_t>(rows) * columns);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) (*s.values)[r * columns + c] = static_cast<float>(r * 100 + c);
  }
  s.allowFloats = floats;
  s.readOnly = readOnly;
  return s;
}

int barExtent(const QWidget& w) {
  return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
}

// A client size that holds exactly rows x columns whole boxes besides both scroll bars.
void sizeFor(SpreadWindow& sheet, int rows, int columns) {
  sheet.resize((columns + 1) * sheet.boxWidth() + barExtent(sheet) + sheet.boxWidth() / 2,
               sheet.headerHeight() + rows * sheet.boxHeight() + barExtent(sheet) + sheet.boxHeight() / 2);
}

QString textOf(const SpreadWindow& sheet, int id) {
  QWidget* w = sheet.control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  return QStringLiteral("<no control %1>").arg(id);
}

QLineEdit* cell(const SpreadWindow& sheet, int id) {
  return qobject_cast<QLineEdit*>(sheet.control(id));
}

QScrollBar* bar(const SpreadWindow& sheet, Qt::Orientation orientation) {
  for (QScrollBar* b : sheet.findChildren<QScrollBar*>())
    if (b->orientation() == orientation) return b;
  return nullptr;
}

void pressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(w, &release);
}

void typeChar(QWidget* w, QChar c) {
  pressKey(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// Mouse events through the window, as the system delivers them: a press
// gives the focus first.
void clickCell(QWidget* w) {
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(2, 2));
}
void releaseCell(QWidget* w) {
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(2, 2));
}
void dragTo(QWidget* w, QPoint to) {
  QTest::mouseMove(w, to);
}

// A shown, active sheet that counts its beeps and its reported edits.
class SpreadFixture : public ::testing::Test {
 protected:
  void open(const kab::SpreadWndStruct& init, int rows, int columns) {
    sheet = std::make_unique<SpreadWindow>(init);
    QObject::connect(sheet.get(), &SpreadWindow::somethingChanged, [this] { ++changes; });
    sizeFor(*sheet, rows, columns);
    sheet->show();
    sheet->activateWindow();
    QApplication::processEvents();
  }
  void SetUp() override {
    platform::setBeepHook([this] { ++beeps; });
  }
  void TearDown() override {
    platform::setBeepHook({});
    sheet.reset();
  }
  float stored(int r, int c) const { return (*sheet->spread().values)[r * sheet->spread().maxColumns + c]; }
  QLineEdit* focusOn(int id) {
    QLineEdit* edit = cell(*sheet, id);
    edit->setFocus();
    QApplication::processEvents();
    return edit;
  }

  std::unique_ptr<SpreadWindow> sheet;
  int beeps = 0;
  int changes = 0;
};

TEST(GetDlgItemFloat, ReadsOneNonNegativeNumberFromNineteenCharacters) {
  struct Case {
    const char* name;
    const char* text;
    float value;
  } cases[] = {
      {"plain", "2.5", 2.5f},
      {"leading spaces", "  3", 3.0f},
      {"trailing letters", "1a", 1.0f},
      {"empty", "", -1.0f},
      {"no number", "abc", -1.0f},
      {"negative", "-0.25", -1.0f},
      {"minus alone", "-", -1.0f},
      {"nineteen characters", "0000000000000000012", 12.0f},
      {"twentieth character unread", "00000000000000000012", 1.0f},
      {"decimal comma", "1,5", 1.5f},
      {"comma first", ",25", 0.25f},
      {"comma and letters", "7,5a", 7.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(views::GetDlgItemFloat(c.text), c.value) << c.name;
}

TEST_F(SpreadFixture, CellTextsFollowTheMode) {
  struct Case {
    const char* name;
    bool floats;
    float value;
    const char* text;
  } cases[] = {
      {"four decimals", true, 3.14159f, "3.1416"},
      {"whole number", true, 7.9f, "7.9000"},
      {"empty marker", true, -1.0f, ""},
      {"integer cut down", false, 7.9f, "7"},
      {"integer cut toward zero", false, -7.9f, "-7"},
      {"integer small negative", false, -0.5f, "0"},
      {"integer empty marker", false, -1.0f, ""},
      // Beyond 16 bits the nearest end of the range shows, not a wrapped number.
      {"integer beyond range", false, 1e6f, "32767"},
      {"integer below range", false, -1e6f, "-32768"},
  };
  for (bool readOnly : {false, true})
    for (const Case& c : cases) {
      kab::SpreadWndStruct init = makeSpread(2, 2, c.floats, readOnly);
      (*init.values)[0] = c.value;
      open(init, 2, 2);
      EXPECT_EQ(textOf(*sheet, 1000), c.text) << c.name << (readOnly ? " (read-only)" : "");
    }
}

// Every user edit is read at once; each handled edit is reported.
TEST_F(SpreadFixture, EditRulesTable) {
  struct Case {
    const char* name;
    bool floats;
    const char* typed;   // typed key by key into the empty cell
    const char* pasted;  // or pasted over it
    std::vector<float> storedAfterEachEdit;
    const char* text;
  } cases[] = {
      {"minus first clears", true, "-", nullptr, {-1}, ""},
      {"point first clears", true, ".", nullptr, {-1}, ""},
      {"half after the third key", true, "0.5", nullptr, {0, 0, 0.5f}, "0.5"},
      {"trailing letter kept", true, "1a", nullptr, {1, 1}, "1a"},
      {"pasted negative clears", true, nullptr, "-2.5", {-1}, ""},
      {"pasted number", true, nullptr, "42.25", {42.25f}, "42.25"},
      {"typing stops at ten characters",
       true,
       "12345678901",
       nullptr,
       {1, 12, 123, 1234, 12345, 123456, 1234567, 12345678, 123456789.0f, 1234567890.0f},
       "1234567890"},
      {"pasted text cut at ten characters", true, nullptr, "123456789012", {1234567890.0f}, "1234567890"},
      {"integer typed", false, "12", nullptr, {1, 12}, "12"},
      {"integer pasted negative", false, nullptr, "-5", {-5}, "-5"},
      {"integer pasted empty marker", false, nullptr, "-1", {-1}, ""},
      {"integer minus first clears", false, "-", nullptr, {-1}, ""},
      {"integer trailing letter clears", false, "1a", nullptr, {1, -1}, ""},
      {"integer decimal point clears", false, "3.", nullptr, {3, -1}, ""},
  };
  for (const Case& c : cases) {
    kab::SpreadWndStruct init = makeSpread(3, 3, c.floats);
    (*init.values)[4] = -1;  // cell (1, 1) starts empty
    open(init, 3, 3);
    changes = 0;
    QLineEdit* edit = focusOn(1101);
    std::vector<float> got;
    if (c.typed) {
      for (QChar ch : QString(c.typed)) {
        const int before = changes;
        typeChar(edit, ch);
        if (changes != before) got.push_back(stored(1, 1));
      }
    } else {
      QApplication::clipboard()->setText(c.pasted);
      edit->selectAll();
      edit->paste();
      got.push_back(stored(1, 1));
    }
    EXPECT_EQ(got, c.storedAfterEachEdit) << c.name;
    EXPECT_EQ(changes, static_cast<int>(c.storedAfterEachEdit.size())) << c.name;
    EXPECT_EQ(edit->text(), c.text) << c.name;
    EXPECT_EQ(stored(1, 0), 100.0f) << c.name << ": neighbour untouched";
  }
}

TEST_F(SpreadFixture, LongTextsWrittenByTheSheetStayWholeAndCanBeShortened) {
  kab::SpreadWndStruct init = makeSpread(2, 2);
  (*init.values)[0] = 12345678.0f;
  open(init, 2, 2);
  QLineEdit* edit = focusOn(1000);
  EXPECT_EQ(edit->text(), "12345678.0000");
  edit->end(false);
  typeChar(edit, '5');
  EXPECT_EQ(edit->text(), "12345678.0000");
  EXPECT_EQ(changes, 0);
  pressKey(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "12345678.000");
  EXPECT_EQ(stored(0, 0), 12345678.0f);
  EXPECT_EQ(changes, 1);
}

// Only the user's edits reach the block: texts written by the sheet are not
// read back, so an unreadable value never overwrites the data.
TEST_F(SpreadFixture, WrittenTextsAreNotReadAsEdits) {
  open(makeSpread(20, 20), 5, 5);
  const kab::Block before = *sheet->spread().values;
  sheet->verticalScroll(views::kLineDown);
  sheet->horizontalScroll(views::kBottom);
  sheet->refreshSpread();
  EXPECT_EQ(*sheet->spread().values, before);
  EXPECT_EQ(changes, 0);
}

TEST_F(SpreadFixture, FocusRefreshShowsTheStoredValueAndAClickSelectsIt) {
  open(makeSpread(3, 3), 3, 3);
  QLineEdit* edit = focusOn(1000);
  edit->selectAll();
  for (QChar ch : QString("1a")) typeChar(edit, ch);
  ASSERT_EQ(edit->text(), "1a");
  // Gaining the focus: a line edit would select its text on a Tab focus.
  QLineEdit* other = cell(*sheet, 1001);
  other->end(false);
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), other);
  EXPECT_FALSE(other->hasSelectedText());
  EXPECT_EQ(other->cursorPosition(), 0);
  EXPECT_EQ(edit->text(), "1a");
  // A click that gives the cell the focus selects the refreshed text, so
  // typing replaces the value; a drag before the release leaves that alone.
  clickCell(edit);
  ASSERT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(edit->text(), "1.0000");
  EXPECT_EQ(edit->selectedText(), "1.0000");
  dragTo(edit, QPoint(30, 2));
  releaseCell(edit);
  EXPECT_EQ(edit->selectedText(), "1.0000");
  typeChar(edit, '5');
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(stored(0, 0), 5.0f);
  // A click into the cell that has the focus places the caret, selecting nothing.
  clickCell(edit);
  releaseCell(edit);
  EXPECT_EQ(edit->text(), "5.0000");
  EXPECT_FALSE(edit->hasSelectedText());
  // A click into a window that is not active reaches the cell before its
  // focus, which comes with the window's activation: it selects all the same.
  QLineEdit* third = cell(*sheet, 1002);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), third->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(third, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), third->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(third, &release);
  third->setFocus(Qt::ActiveWindowFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), third);
  EXPECT_EQ(third->selectedText(), third->text());
  EXPECT_TRUE(third->hasSelectedText());
}

// 1234567936.0000 is wider than its cell: a cell without the focus shows
// its beginning, whether the sheet wrote the text or the user typed it.
TEST_F(SpreadFixture, TextWiderThanTheCellShowsItsBeginningWithoutTheFocus) {
  kab::SpreadWndStruct init = makeSpread(2, 2);
  (*init.values)[1] = 1234567936.0f;
  open(init, 2, 2);
  QLineEdit* wide = cell(*sheet, 1001);
  ASSERT_EQ(wide->text(), "1234567936.0000");
  ASSERT_GT(wide->fontMetrics().horizontalAdvance(wide->text()), wide->width());
  EXPECT_EQ(wide->cursorPosition(), 0);
  QLineEdit* edit = focusOn(1000);
  edit->end(false);
  for (QChar ch : QString("123")) typeChar(edit, ch);
  focusOn(1100);
  EXPECT_EQ(edit->cursorPosition(), 0);
  sheet->horizontalScroll(views::kLineDown);
  EXPECT_EQ(cell(*sheet, 1000)->cursorPosition(), 0);
}

// The sheet draws in the system's normal font, never below 9 points, and its
// boxes are 12 average characters by 3 lines of that font.
TEST(SheetFont, NormalFontAtLeastNinePointsSizesTheBoxes) {
  const QFont normal = QApplication::font();
  for (double points : {6.0, 9.0, 14.0}) {
    QFont font = normal;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    SpreadWindow sheet(makeSpread(3, 3));
    sheet.resize(600, 400);
    sheet.refreshSpread();
    for (int id : {500, 100, 1000}) {
      ASSERT_NE(sheet.control(id), nullptr) << points;
      EXPECT_EQ(sheet.control(id)->font().pointSizeF(), std::max(points, 9.0)) << points << " " << id;
    }
    const QFontMetrics metrics(sheet.control(1000)->font());
    EXPECT_EQ(sheet.boxWidth(), 12 * std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0'))))
        << points;
    // A value of eleven characters, as a population of six digits shows, is read whole.
    auto* cell = qobject_cast<QLineEdit*>(sheet.control(1000));
    ASSERT_NE(cell, nullptr);
    EXPECT_LE(metrics.horizontalAdvance("162449.0000"), cell->contentsRect().width() - 4) << points;
    EXPECT_EQ(sheet.headerHeight(), 3 * (metrics.height() + metrics.leading())) << points;
  }
  QApplication::setFont(normal);
}

TEST_F(SpreadFixture, GridOfWholeBoxesWithIdsAndPositions) {
  for (bool readOnly : {false, true}) {
    open(makeSpread(50, 50, true, readOnly), 4, 3);
    const int w = sheet->boxWidth(), h = sheet->boxHeight(), top = sheet->headerHeight();
    EXPECT_EQ(sheet->spread().displayedRows, 4);
    EXPECT_EQ(sheet->spread().displayedColumns, 3);
    for (int id : {500, 502, 100, 103, 1000, 1002, 1300, 1302}) EXPECT_NE(sheet->control(id), nullptr) << id;
    for (int id : {503, 104, 1003, 1400, 999, 600}) EXPECT_EQ(sheet->control(id), nullptr) << id;
    EXPECT_EQ(sheet->control(1302)->geometry(), QRect(3 * w, top + 3 * h, w + 1, h + 1));
    EXPECT_EQ(sheet->control(502)->geometry(), QRect(3 * w, 0, w, top));
    EXPECT_EQ(sheet->control(103)->geometry(), QRect(0, top + 3 * h, w, h));
    EXPECT_EQ(sheet->control(1302)->objectName(), "id1302");
    EXPECT_EQ(qobject_cast<QLineEdit*>(sheet->control(1000)) == nullptr, readOnly);
    EXPECT_EQ(textOf(*sheet, 502), "C2");
    EXPECT_EQ(textOf(*sheet, 103), "R3");
    EXPECT_EQ(textOf(*sheet, 1302), "302.0000");
    EXPECT_EQ(bar(*sheet, Qt::Vertical)->maximum(), 46);
    EXPECT_EQ(bar(*sheet, Qt::Horizontal)->maximum(), 47);
    EXPECT_TRUE(bar(*sheet, Qt::Vertical)->isVisible());
  }
}

TEST_F(SpreadFixture, SmallAreaShowsNoRowsAndTheRangeCoversAllRows) {
  open(makeSpread(30, 3), 1, 3);
  sheet->resize(sheet->width(), sheet->headerHeight() + sheet->boxHeight() - 1);
  QApplication::processEvents();
  EXPECT_EQ(sheet->spread().displayedRows, 0);
  EXPECT_EQ(sheet->control(100), nullptr);
  EXPECT_EQ(sheet->control(1000), nullptr);
  EXPECT_EQ(bar(*sheet, Qt::Vertical)->maximum(), 30);
  EXPECT_NE(sheet->control(500), nullptr);
}

TEST_F(SpreadFixture, WholeTableInViewHidesTheBars) {
  auto* s = new SpreadWindow(makeSpread(2, 2));
  sheet.reset(s);
  s->resize(s->boxWidth() * 6, s->boxHeight() * 6);
  s->show();
  QApplication::processEvents();
  EXPECT_EQ(s->spread().displayedRows, 2);
  EXPECT_EQ(s->spread().displayedColumns, 2);
  EXPECT_FALSE(bar(*s, Qt::Vertical)->isVisible());
  EXPECT_FALSE(bar(*s, Qt::Horizontal)->isVisible());
}

// 20 rows or columns, 5 displayed: the last first row or column is 15.
TEST_F(SpreadFixture, ScrollCodesTable) {
  struct Case {
    const char* name;
    int start;
    int code;
    int thumb;
    int first;
    int beeps;
  } cases[] = {
      {"line up", 3, views::kLineUp, 0, 2, 0},
      {"line up at the top beeps", 0, views::kLineUp, 0, 0, 1},
      {"line down", 3, views::kLineDown, 0, 4, 0},
      {"line down at the end beeps", 15, views::kLineDown, 0, 15, 1},
      {"page up", 8, views::kPageUp, 0, 3, 0},
      {"page up stops at the top", 3, views::kPageUp, 0, 0, 0},
      {"page up at the top beeps", 0, views::kPageUp, 0, 0, 1},
      {"page down", 3, views::kPageDown, 0, 8, 0},
      {"page down stops at the last row", 13, views::kPageDown, 0, 15, 0},
      {"page down at the end beeps", 15, views::kPageDown, 0, 15, 1},
      {"thumb position", 3, views::kThumbPosition, 11, 11, 0},
      {"thumb position held in range", 3, views::kThumbPosition, 40, 15, 0},
      {"thumb tracking", 3, views::kThumbTrack, 11, 3, 0},
      {"top", 9, views::kTop, 0, 0, 0},
      {"bottom", 2, views::kBottom, 0, 15, 0},
      {"end of scroll", 9, views::kEndScroll, 0, 9, 0},
  };
  open(makeSpread(20, 20), 5, 5);
  for (bool vertical : {true, false}) {
    sheet->verticalScroll(views::kTop);
    sheet->horizontalScroll(views::kTop);
    for (const Case& c : cases) {
      const auto scroll = [&](int code, int thumb) {
        vertical ? sheet->verticalScroll(code, thumb) : sheet->horizontalScroll(code, thumb);
      };
      scroll(views::kThumbPosition, c.start);
      beeps = 0;
      scroll(c.code, c.thumb);
      const std::string name = std::string(c.name) + (vertical ? " (rows)" : " (columns)");
      const int first = vertical ? sheet->spread().firstRow : sheet->spread().firstColumn;
      EXPECT_EQ(first, c.first) << name;
      EXPECT_EQ(beeps, c.beeps) << name;
      EXPECT_EQ(bar(*sheet, vertical ? Qt::Vertical : Qt::Horizontal)->value(), c.first) << name;
      const int row = vertical ? c.first : 0, column = vertical ? 0 : c.first;
      EXPECT_EQ(textOf(*sheet, vertical ? 100 : 500), QString(vertical ? "R%1" : "C%1").arg(c.first)) << name;
      EXPECT_EQ(textOf(*sheet, 1404), QString::asprintf("%d.0000", (row + 4) * 100 + column + 4)) << name;
    }
  }
}

TEST_F(SpreadFixture, ScrollBarActionsMapToScrollCodes) {
  open(makeSpread(20, 20), 5, 5);
  QScrollBar* v = bar(*sheet, Qt::Vertical);
  v->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(sheet->spread().firstRow, 5);
  v->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(sheet->spread().firstRow, 4);
  v->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(sheet->spread().firstRow, 15);
  // Dragging only tracks; the release installs the position.
  v->setSliderDown(true);
  v->setSliderPosition(7);
  EXPECT_EQ(sheet->spread().firstRow, 15);
  v->setSliderDown(false);
  EXPECT_EQ(sheet->spread().firstRow, 7);
  EXPECT_EQ(textOf(*sheet, 100), "R7");
}

TEST_F(SpreadFixture, EnlargingAtTheEndKeepsTheLastRowAndColumnInView) {
  open(makeSpread(20, 20), 5, 5);
  sheet->verticalScroll(views::kBottom);
  sheet->horizontalScroll(views::kBottom);
  sizeFor(*sheet, 8, 7);
  QApplication::processEvents();
  EXPECT_EQ(sheet->spread().firstRow, 12);
  EXPECT_EQ(sheet->spread().firstColumn, 13);
  EXPECT_EQ(textOf(*sheet, 107), "R19");
  EXPECT_EQ(textOf(*sheet, 506), "C19");
  EXPECT_EQ(textOf(*sheet, 1706), "1919.0000");
}

TEST_F(SpreadFixture, SetSpreadReturnsToTheFirstRowAndColumnAndKeepsExistingCellKinds) {
  open(makeSpread(20, 20), 5, 5);
  sheet->verticalScroll(views::kBottom);
  sheet->horizontalScroll(views::kThumbPosition, 6);
  kab::SpreadWndStruct next = makeSpread(30, 30, false, true);
  next.rowNames = names("Z", 30);
  sheet->setSpread(next);
  EXPECT_EQ(sheet->spread().firstRow, 0);
  EXPECT_EQ(sheet->spread().firstColumn, 0);
  EXPECT_EQ(textOf(*sheet, 100), "Z0");
  EXPECT_EQ(textOf(*sheet, 1101), "101");
  EXPECT_TRUE(sheet->spread().readOnly);
  EXPECT_NE(cell(*sheet, 1404), nullptr);
  sizeFor(*sheet, 6, 5);
  QApplication::processEvents();
  EXPECT_EQ(qobject_cast<QLineEdit*>(sheet->control(1500)), nullptr);
  EXPECT_EQ(textOf(*sheet, 1500), "500");
}

TEST_F(SpreadFixture, NoRowsIgnoresVerticalScrolling) {
  open(makeSpread(0, 20), 5, 5);
  for (int code = views::kLineUp; code <= views::kEndScroll; ++code) sheet->verticalScroll(code, 3);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(sheet->spread().firstRow, 0);
  sheet->horizontalScroll(views::kLineDown);
  EXPECT_EQ(sheet->spread().firstColumn, 1);
  EXPECT_EQ(textOf(*sheet, 500), "C1");
}

TEST_F(SpreadFixture, KeyboardNavigationScrollsAtTheEdges) {
  open(makeSpread(20, 20), 5, 5);
  QLineEdit* edit = focusOn(1003);
  pressKey(edit, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), sheet->control(1004));
  EXPECT_EQ(cell(*sheet, 1004)->selectedText(), "4.0000");

  // Tab in the last displayed column scrolls and selects the refreshed cell.
  pressKey(cell(*sheet, 1004), Qt::Key_Tab);
  EXPECT_EQ(sheet->spread().firstColumn, 1);
  EXPECT_EQ(QApplication::focusWidget(), sheet->control(1004));
  EXPECT_EQ(cell(*sheet, 1004)->selectedText(), "5.0000");
  EXPECT_EQ(beeps, 0);

  // Edits go to the data position of the cell.
  typeChar(cell(*sheet, 1004), '9');
  EXPECT_EQ(stored(0, 5), 9.0f);

  // Down in the bottom row scrolls a row; Up in the top row at row 0 beeps.
  edit = focusOn(1404);
  pressKey(edit, Qt::Key_Down);
  EXPECT_EQ(sheet->spread().firstRow, 1);
  EXPECT_EQ(edit->selectedText(), "505.0000");
  edit = focusOn(1004);
  pressKey(edit, Qt::Key_Up);
  EXPECT_EQ(sheet->spread().firstRow, 0);
  pressKey(edit, Qt::Key_Up);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(edit->selectedText(), "9.0000");
  pressKey(edit, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), sheet->control(1104));

  // Shift+Tab in the first column scrolls back, then beeps at column 0.
  edit = focusOn(1000);
  pressKey(edit, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(sheet->spread().firstColumn, 0);
  pressKey(edit, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(QApplication::focusWidget(), edit);

  // Tab at the last data column beeps and keeps the cell, refreshed.
  sheet->horizontalScroll(views::kBottom);
  edit = focusOn(1004);
  typeChar(edit, '1');
  typeChar(edit, 'a');
  ASSERT_EQ(edit->text(), "1a19.0000");  // typed at the caret, at the start after the focus
  pressKey(edit, Qt::Key_Tab);
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(sheet->spread().firstColumn, 15);
  EXPECT_EQ(edit->selectedText(), "1.0000");
  EXPECT_EQ(stored(0, 19), 1.0f);
}

TEST_F(SpreadFixture, DisplayedCountsAreCappedSoIdsStayUnique) {
  sheet = std::make_unique<SpreadWindow>(makeSpread(120, 130, true, false, false));
  sheet->resize(sheet->boxWidth() * 140, sheet->boxHeight() * 130);
  sheet->refreshSpread();
  EXPECT_EQ(sheet->spread().displayedRows, 90);
  EXPECT_EQ(sheet->spread().displayedColumns, 100);
  EXPECT_EQ(sheet->findChildren<QLineEdit*>().size(), 9000);
  EXPECT_EQ(sheet->control(1000 + 100 * 89 + 99)->objectName(), "id9999");
  EXPECT_EQ(textOf(*sheet, 189), "R89");
  EXPECT_EQ(textOf(*sheet, 599), "C99");
}

// A Relazionale operand of 2000 zones and 10 articulations: only the
// controls on screen exist, wherever the view is.
TEST_F(SpreadFixture, LargeSheetCreatesOnlyTheControlsOnScreen) {
  open(makeSpread(2000, 20000, true, false, false), 6, 7);
  const auto controls = [&] {
    return std::pair(sheet->findChildren<QLineEdit*>().size(), sheet->findChildren<QLabel*>().size());
  };
  EXPECT_EQ(controls(), std::pair(qsizetype{42}, qsizetype{13}));
  sheet->verticalScroll(views::kBottom);
  sheet->horizontalScroll(views::kBottom);
  sheet->horizontalScroll(views::kPageUp);
  EXPECT_EQ(controls(), std::pair(qsizetype{42}, qsizetype{13}));
  EXPECT_EQ(textOf(*sheet, 105), "R1999");
  EXPECT_EQ(textOf(*sheet, 500), "C19986");
  sizeFor(*sheet, 3, 2);
  QApplication::processEvents();
  EXPECT_EQ(controls(), std::pair(qsizetype{6}, qsizetype{5}));
}

}  // namespace

namespace {

// The lowest row of dark pixels inside `r`: the baseline of a text without
// descenders. -1 when the area holds no text.
int baseline(const QImage& image, const QRect& r) {
  for (int y = r.bottom(); y >= r.top(); --y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) return y;
  return -1;
}

}  // namespace

// A row is one line of text: a screen of 800 pixels shows twice the comuni
// it showed with boxes of three lines, each name on the baseline of its
// values, a long name cut short with the whole of it in its tooltip.
TEST_F(SpreadFixture, RowsOfOneLineWithTheNameOnTheBaselineOfItsValues) {
  for (bool readOnly : {false, true}) {
    kab::SpreadWndStruct s = makeSpread(300, 2, true, readOnly);
    (*s.rowNames)[0] = "Assisi";
    (*s.rowNames)[1] = "Castiglione del Lago sul Trasimeno";
    open(s, 1, 2);
    sheet->resize(sheet->width(), 800);
    QApplication::processEvents();
    const QFontMetrics metrics(sheet->control(1000)->font());
    const int threeLineRows = (800 - barExtent(*sheet)) / (3 * (metrics.height() + metrics.leading())) - 1;
    EXPECT_GE(sheet->spread().displayedRows, 2 * threeLineRows) << readOnly;

    auto* shortName = qobject_cast<QLabel*>(sheet->control(100));
    auto* longName = qobject_cast<QLabel*>(sheet->control(101));
    ASSERT_TRUE(shortName && longName);
    EXPECT_EQ(shortName->text(), "Assisi");
    EXPECT_EQ(shortName->toolTip(), "");
    EXPECT_TRUE(longName->text().endsWith(QChar(0x2026))) << longName->text().toStdString();
    EXPECT_LE(metrics.horizontalAdvance(longName->text()), longName->width());
    EXPECT_EQ(longName->toolTip(), "Castiglione del Lago sul Trasimeno");

    // Label and cell of a row drawn as a person sees them: one baseline (in
    // the second column, away from the focused cell's text cursor).
    const QImage image = sheet->grab().toImage();
    for (int j : {0, 5}) {
      const QRect label = sheet->control(100 + j)->geometry(), cell = sheet->control(1001 + 100 * j)->geometry();
      EXPECT_EQ(label.top(), cell.top());
      const int nameLine = baseline(image, label.adjusted(2, 2, -2, -2));
      const int valueLine = baseline(image, cell.adjusted(4, 3, -4, -3));
      EXPECT_GT(nameLine, label.top()) << j;
      EXPECT_NEAR(nameLine, valueLine, 1) << "row " << j << (readOnly ? " read-only" : " editable");
    }
  }
}
