// The spreadsheet window: the client area of one operand window. It shows a
// table of floats as a grid of whole boxes built from child controls (column
// headers, row labels and cells), scrolls by whole rows and columns, and
// writes every user edit straight into the value block it shares with the
// operand table.
#pragma once

#include <QFont>
#include <QWidget>
#include <vector>

#include "model/spread_wnd_struct.h"

class QLabel;
class QScrollBar;

namespace views {

class SpreadCell;

// Scroll codes of verticalScroll and horizontalScroll.
enum ScrollCode {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kThumbTrack = 5,
  kTop = 6,
  kBottom = 7,
  kEndScroll = 8,
};

// What an edit cell tells its sheet about Tab, Shift+Tab, Up and Down.
enum CellMessage { kNextCell = 1024, kPrevCell = 1025, kCellUp = 1026, kCellDown = 1027 };

// Control ids: header of displayed column i, label of displayed row j, cell.
inline constexpr int kHeaderId = 500;
inline constexpr int kLabelId = 100;
inline constexpr int kCellId = 1000;
// The id scheme stays unique up to these displayed counts.
inline constexpr int kMaxDisplayedRows = 90;
inline constexpr int kMaxDisplayedColumns = 100;
// Characters the user may type into an edit cell.
inline constexpr int kCellTextLimit = 10;
// The smallest size of the sheet's font, in points.
inline constexpr double kMinSheetPoints = 9;

class SpreadWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SpreadWindow(const kab::SpreadWndStruct& init, QWidget* parent = nullptr);
  ~SpreadWindow() override;

  void setSpread(const kab::SpreadWndStruct& data);  // install new data, back to row 0, column 0
  void refreshSpread();                              // lay out again, rewrite every text
  void verticalScroll(int code, int thumb = 0);
  void horizontalScroll(int code, int thumb = 0);
  void printTable();

  QWidget* control(int id) const;  // header, label or cell by id; nullptr when not displayed
  const kab::SpreadWndStruct& spread() const { return data_; }
  int boxWidth() const { return boxWidth_; }
  int boxHeight() const { return boxHeight_; }        // a row: one line of text
  int headerHeight() const { return headerHeight_; }  // the column names: three lines

 signals:
  void somethingChanged();  // after every handled user edit of a cell

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class SpreadCell;

  // Notifications of the edit cells.
  void cellEdited(int id);
  void cellFocus(int id);
  void cellMessage(int message, int id);

  void layoutGrid();
  void resizeGrid(int width, int height);
  void resizeHeaders(int count);
  void resizeLabels(int count);
  void resizeCells(int rows, int columns);
  QWidget* makeCell(int j, int i);
  void updateTexts();
  bool updateScrollBars();
  void placeScrollBars();
  void scrollAxis(bool vertical, int code, int thumb);
  void connectBar(QScrollBar* bar, bool vertical);

  QString cellText(int j, int i) const;
  long valueIndex(int j, int i) const;  // -1 when outside the value block

  kab::SpreadWndStruct data_;
  int boxWidth_ = 0;
  int boxHeight_ = 0;
  int headerHeight_ = 0;
  QScrollBar* vBar_;
  QScrollBar* hBar_;
  std::vector<QLabel*> headers_;
  std::vector<QLabel*> labels_;
  std::vector<std::vector<QWidget*>> cells_;  // [displayed row][displayed column]
};

// The font of the headers, labels and cells: the system's normal font, at
// least kMinSheetPoints. A box is 12 of its average characters wide; a row
// is one of its lines high, the column names above three.
QFont SheetFont();

// Reads an edit cell's text as a real number: at most 19 characters, a
// decimal comma read as the point, through "%f"; the number when exactly one
// was read and it is at least 0, else -1.
float GetDlgItemFloat(const QString& text);

}  // namespace views
