#include "views/spread_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "commands/typed_numbers.h"
#include "views/sound_cursor.h"
#include "views/table_printing.h"

namespace views {

namespace {

// Re-entry guard of the cell notifications, one for all sheets: the sheet's
// own writes into a cell are never handled as edits.
bool recursion = false;

class RecursionGuard {
 public:
  RecursionGuard() { recursion = true; }
  ~RecursionGuard() { recursion = false; }
};

int cellId(int j, int i) {
  return kCellId + 100 * j + i;
}

QString nameAt(const std::shared_ptr<kab::NameList>& names, int k) {
  if (!names || k < 0 || k >= static_cast<int>(names->size())) return {};
  return QString::fromStdString((*names)[k]);
}

// Integer mode shows the value cut toward zero to a 16-bit integer; values
// beyond that range show the nearest end of it rather than a wrapped number.
int toInt16(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -32768.0f, 32767.0f));
}

// Integer cells accept leading spaces, an optional minus and decimal digits,
// nothing else, within the 16-bit range.
bool readInteger(const QString& text, float* value) {
  int k = 0;
  while (k < text.size() && text[k] == ' ') ++k;
  const bool negative = k < text.size() && text[k] == '-';
  if (negative) ++k;
  if (k == text.size()) return false;
  long number = 0;
  for (; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    number = number * 10 + (text[k].unicode() - '0');
    if (number > 32768) return false;
  }
  if (negative) number = -number;
  if (number > 32767) return false;
  *value = static_cast<float>(number);
  return true;
}

// Destroys the last control of a list. It leaves the list first and loses the
// focus before it goes, so no notification can reach it half destroyed.
template <class Control>
void dropLast(std::vector<Control*>& controls) {
  Control* control = controls.back();
  controls.pop_back();
  if (control->hasFocus()) control->clearFocus();
  delete control;
}

}  // namespace

// An edit cell: a line edit that tells its sheet about Tab, Shift+Tab, Up,
// Down, gaining the focus and clicks, and hands on only the user's edits,
// with the typing limit applied.
class SpreadCell : public QLineEdit {
 public:
  SpreadCell(SpreadWindow* sheet, int id) : QLineEdit(sheet), sheet_(sheet), id_(id) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { userEdited(text); });
  }

  int id() const { return id_; }
  void detach() { sheet_ = nullptr; }  // the sheet is going: tell it nothing more

  // Texts the sheet writes: whole, whatever their length. A cell without
  // the focus shows the beginning of a text wider than itself.
  void setCellText(const QString& text) {
    lastText_ = text;
    setText(text);
    if (!hasFocus()) setCursorPosition(0);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        if (sheet_) sheet_->cellMessage(back ? kPrevCell : kNextCell, id_);
        return true;  // the Tab goes no further
      }
    }
    return QLineEdit::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (sheet_ && event->key() == Qt::Key_Up) sheet_->cellMessage(kCellUp, id_);
    if (sheet_ && event->key() == Qt::Key_Down) sheet_->cellMessage(kCellDown, id_);
    QLineEdit::keyPressEvent(event);
  }

  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (sheet_) sheet_->cellFocus(id_);
    // The click that gives the focus selects the whole text, as Tab does,
    // so typing replaces the value. A click into a window that is not
    // active reaches the cell before the focus does, which then comes with
    // the window's activation.
    selectingAll_ = event->reason() == Qt::MouseFocusReason;
    if (clickedBeforeFocus_) selectAll();
    clickedBeforeFocus_ = false;
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) setCursorPosition(0);
  }

  void mousePressEvent(QMouseEvent* event) override {
    clickedBeforeFocus_ = !hasFocus() && event->button() == Qt::LeftButton;
    if (sheet_ && event->button() == Qt::LeftButton) sheet_->cellFocus(id_);
    QLineEdit::mousePressEvent(event);
    if (selectingAll_) selectAll();
  }

  // Until that click's button is released the mouse leaves the selection alone.
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!selectingAll_) QLineEdit::mouseMoveEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    selectingAll_ = false;
  }

 private:
  // The typing limit: an edit that makes the text longer than the limit
  // keeps only as much of what was inserted as fits; one that inserts
  // nothing is undone and is no edit. Shortening is always allowed, so a
  // longer text written by the sheet can still be corrected.
  void userEdited(const QString& text) {
    if (text.size() > kCellTextLimit && text.size() > lastText_.size()) {
      const int shorter = static_cast<int>(std::min(text.size(), lastText_.size()));
      int prefix = 0;
      while (prefix < shorter && text[prefix] == lastText_[prefix]) ++prefix;
      int suffix = 0;
      while (prefix + suffix < shorter && text[text.size() - 1 - suffix] == lastText_[lastText_.size() - 1 - suffix])
        ++suffix;
      const int inserted = static_cast<int>(text.size()) - prefix - suffix;
      const int room = std::min(inserted, kCellTextLimit - prefix - suffix);
      if (room <= 0) {
        setText(lastText_);
        setCursorPosition(prefix);
        return;
      }
      setText(text.left(prefix + room) + text.right(suffix));
      setCursorPosition(prefix + room);
    }
    lastText_ = this->text();
    if (sheet_) sheet_->cellEdited(id_);
  }

  SpreadWindow* sheet_;
  int id_;
  QString lastText_;
  bool selectingAll_ = false;
  bool clickedBeforeFocus_ = false;
};

namespace {

void setControlText(QWidget* control, const QString& text) {
  if (auto* cell = dynamic_cast<SpreadCell*>(control))
    cell->setCellText(text);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(text);
}

// Pixels an edit cell's frame and margins take around its line of text.
constexpr int kCellFrame = 6;

// A row name on its one line: a long one ends in "…", whole in its tooltip.
void setRowName(QLabel* label, const QString& name) {
  const QString shown = label->fontMetrics().elidedText(name, Qt::ElideRight, label->width() - 2);
  label->setText(shown);
  label->setToolTip(shown == name ? QString() : name);
}

}  // namespace

QFont SheetFont() {
  QFont font = QApplication::font();
  if (font.pointSizeF() < kMinSheetPoints) font.setPointSizeF(kMinSheetPoints);
  return font;
}

float GetDlgItemFloat(const QString& text) {
  const std::string bytes = platform::withDecimalPoint(text.left(19).toStdString());
  float value = 0.0f;
  if (std::sscanf(bytes.c_str(), "%f", &value) == 1 && value >= 0.0f) return value;
  return kab::kEmptyValue;
}

SpreadWindow::SpreadWindow(const kab::SpreadWndStruct& init, QWidget* parent)
    : QWidget(parent),
      data_(init),
      vBar_(new QScrollBar(Qt::Vertical, this)),
      hBar_(new QScrollBar(Qt::Horizontal, this)) {
  // The boxes are measured in the font the headers, labels and cells draw in,
  // 12 characters wide; a cell shows numbers, so a character is at least a
  // digit wide (in most fonts the average letter is narrower than a digit,
  // and "162449.0000" lost its last digit).
  setFont(SheetFont());
  const QFontMetrics metrics(font());
  boxWidth_ = 12 * std::max({1, metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0'))});
  // A row is one line: its name and its values share a baseline, and a
  // screen shows as many comuni as it can. The frame of an edit cell takes
  // a few pixels above and below the line.
  const int line = std::max(1, metrics.height() + std::max(0, metrics.leading()));
  boxHeight_ = line + kCellFrame;
  headerHeight_ = 3 * line;
  data_.displayedRows = 0;
  data_.displayedColumns = 0;
  connectBar(vBar_, true);
  connectBar(hBar_, false);
  vBar_->hide();
  hBar_->hide();
}

// The cells outlive this object's own part while QWidget destroys its
// children: detach them first.
SpreadWindow::~SpreadWindow() {
  for (const auto& line : cells_)
    for (QWidget* cell : line)
      if (auto* edit = dynamic_cast<SpreadCell*>(cell)) edit->detach();
}

void SpreadWindow::connectBar(QScrollBar* bar, bool vertical) {
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setSingleStep(1);
  connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, vertical](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        scrollAxis(vertical, kLineUp, 0);
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        scrollAxis(vertical, kLineDown, 0);
        break;
      case QAbstractSlider::SliderPageStepSub:
        scrollAxis(vertical, kPageUp, 0);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        scrollAxis(vertical, kPageDown, 0);
        break;
      case QAbstractSlider::SliderToMinimum:
        scrollAxis(vertical, kTop, 0);
        break;
      case QAbstractSlider::SliderToMaximum:
        scrollAxis(vertical, kBottom, 0);
        break;
      case QAbstractSlider::SliderMove:
        // Dragging only tracks; a move without the thumb held (the wheel)
        // is a position of its own.
        if (!bar->isSliderDown()) scrollAxis(vertical, kThumbPosition, bar->sliderPosition());
        break;
      default:
        break;
    }
  });
  connect(bar, &QAbstractSlider::sliderReleased, this,
          [this, bar, vertical] { scrollAxis(vertical, kThumbPosition, bar->sliderPosition()); });
}

void SpreadWindow::setSpread(const kab::SpreadWndStruct& data) {
  data_.numRows = data.numRows;
  data_.numColumns = data.numColumns;
  data_.maxRows = data.maxRows;
  data_.maxColumns = data.maxColumns;
  data_.rowNames = data.rowNames;
  data_.columnNames = data.columnNames;
  data_.values = data.values;
  data_.allowFloats = data.allowFloats;
  data_.readOnly = data.readOnly;
  data_.firstRow = 0;
  data_.firstColumn = 0;
  layoutGrid();
}

void SpreadWindow::refreshSpread() {
  layoutGrid();
}

void SpreadWindow::verticalScroll(int code, int thumb) {
  scrollAxis(true, code, thumb);
}

void SpreadWindow::horizontalScroll(int code, int thumb) {
  scrollAxis(false, code, thumb);
}

void SpreadWindow::printTable() {
  // The job is titled with the operand window's caption.
  const QWidget* frame = parentWidget();
  PrintTable(this, data_, (frame ? frame->windowTitle() : windowTitle()).toStdString());
}

QWidget* SpreadWindow::control(int id) const {
  if (id >= kCellId && id < 10000) {
    const std::size_t j = (id - kCellId) / 100, i = (id - kCellId) % 100;
    return j < cells_.size() && i < cells_[j].size() ? cells_[j][i] : nullptr;
  }
  if (id >= kHeaderId && id < kHeaderId + kMaxDisplayedColumns) {
    const std::size_t i = id - kHeaderId;
    return i < headers_.size() ? headers_[i] : nullptr;
  }
  if (id >= kLabelId && id < kLabelId + kMaxDisplayedRows) {
    const std::size_t j = id - kLabelId;
    return j < labels_.size() ? labels_[j] : nullptr;
  }
  return nullptr;
}

void SpreadWindow::resizeEvent(QResizeEvent*) {
  layoutGrid();
}

// Lays the grid out in the area the scroll bars leave. Showing or hiding a
// bar changes that area, so the layout runs again (a few passes at most).
void SpreadWindow::layoutGrid() {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (int pass = 0; pass < 3; ++pass) {
    const int width = this->width() - (vBar_->isHidden() ? 0 : extent);
    const int height = this->height() - (hBar_->isHidden() ? 0 : extent);
    resizeGrid(std::max(0, width), std::max(0, height));
    if (!updateScrollBars()) break;
  }
  placeScrollBars();
}

void SpreadWindow::resizeGrid(int width, int height) {
  platform::Hourglass hourglass;
  const int rows = std::clamp((height - headerHeight_) / boxHeight_, 0, std::min(data_.numRows, kMaxDisplayedRows));
  const int columns = std::clamp(width / boxWidth_ - 1, 0, std::min(data_.numColumns, kMaxDisplayedColumns));
  // Keep the last row and column in view when the window grows at the end.
  if (data_.firstColumn + columns > data_.numColumns) data_.firstColumn = data_.numColumns - columns;
  if (data_.firstRow + rows > data_.numRows) data_.firstRow = data_.numRows - rows;
  resizeHeaders(columns);
  resizeLabels(rows);
  resizeCells(rows, columns);
  data_.displayedRows = rows;
  data_.displayedColumns = columns;
  updateTexts();
}

void SpreadWindow::resizeHeaders(int count) {
  while (static_cast<int>(headers_.size()) > count) dropLast(headers_);
  for (int i = static_cast<int>(headers_.size()); i < count; ++i) {
    auto* header = new QLabel(this);
    header->setTextFormat(Qt::PlainText);  // names and values are never markup
    header->setObjectName(QStringLiteral("id%1").arg(kHeaderId + i));
    header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->setWordWrap(true);
    header->setGeometry((i + 1) * boxWidth_, 0, boxWidth_, headerHeight_);
    header->show();
    headers_.push_back(header);
  }
}

void SpreadWindow::resizeLabels(int count) {
  while (static_cast<int>(labels_.size()) > count) dropLast(labels_);
  for (int j = static_cast<int>(labels_.size()); j < count; ++j) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);  // names and values are never markup
    label->setObjectName(QStringLiteral("id%1").arg(kLabelId + j));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(0, headerHeight_ + j * boxHeight_, boxWidth_, boxHeight_);
    label->show();
    labels_.push_back(label);
  }
}

// Destroys the cells that leave the grid and creates those that enter it;
// the cells that stay are kept as they are.
void SpreadWindow::resizeCells(int rows, int columns) {
  while (static_cast<int>(cells_.size()) > rows) {
    std::vector<QWidget*> line = std::move(cells_.back());
    cells_.pop_back();
    while (!line.empty()) dropLast(line);
  }
  cells_.resize(rows);
  for (int j = 0; j < rows; ++j) {
    std::vector<QWidget*>& line = cells_[j];
    while (static_cast<int>(line.size()) > columns) dropLast(line);
    for (int i = static_cast<int>(line.size()); i < columns; ++i) line.push_back(makeCell(j, i));
  }
}

// Cells are one pixel larger than a box so that neighbouring borders overlap.
QWidget* SpreadWindow::makeCell(int j, int i) {
  QWidget* cell;
  if (data_.readOnly) {
    auto* text = new QLabel(this);
    text->setTextFormat(Qt::PlainText);  // names and values are never markup
    text->setFrameStyle(QFrame::Box | QFrame::Plain);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cell = text;
  } else {
    cell = new SpreadCell(this, cellId(j, i));
  }
  cell->setObjectName(QStringLiteral("id%1").arg(cellId(j, i)));
  cell->setGeometry((i + 1) * boxWidth_, headerHeight_ + j * boxHeight_, boxWidth_ + 1, boxHeight_ + 1);
  cell->show();
  return cell;
}

void SpreadWindow::updateTexts() {
  for (std::size_t i = 0; i < headers_.size(); ++i)
    headers_[i]->setText(nameAt(data_.columnNames, data_.firstColumn + static_cast<int>(i)));
  for (std::size_t j = 0; j < labels_.size(); ++j)
    setRowName(labels_[j], nameAt(data_.rowNames, data_.firstRow + static_cast<int>(j)));
  for (std::size_t j = 0; j < cells_.size(); ++j)
    for (std::size_t i = 0; i < cells_[j].size(); ++i)
      setControlText(cells_[j][i], cellText(static_cast<int>(j), static_cast<int>(i)));
}

// Ranges from 0 to the last possible first row or column; an empty range
// hides the bar. Answers whether a bar was shown or hidden.
bool SpreadWindow::updateScrollBars() {
  auto set = [](QScrollBar* bar, int last, int first, int page) {
    bar->setRange(0, last);
    bar->setPageStep(std::max(1, page));
    bar->setValue(first);
    const bool show = last > 0;
    const bool changed = bar->isHidden() == show;
    bar->setVisible(show);
    return changed;
  };
  const bool h = set(hBar_, data_.numColumns - data_.displayedColumns, data_.firstColumn, data_.displayedColumns);
  const bool v = set(vBar_, data_.numRows - data_.displayedRows, data_.firstRow, data_.displayedRows);
  return h || v;
}

void SpreadWindow::placeScrollBars() {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int right = vBar_->isHidden() ? 0 : extent;
  const int bottom = hBar_->isHidden() ? 0 : extent;
  vBar_->setGeometry(width() - extent, 0, extent, height() - bottom);
  hBar_->setGeometry(0, height() - extent, width() - right, extent);
  vBar_->raise();
  hBar_->raise();
}

// One scroll of the rows (vertical) or the columns. The focused cell gets its
// focus refresh afterwards, so it always shows the value at its position.
void SpreadWindow::scrollAxis(bool vertical, int code, int thumb) {
  platform::Hourglass hourglass;
  const int count = vertical ? data_.numRows : data_.numColumns;
  if (count == 0) return;
  auto* focused = dynamic_cast<SpreadCell*>(QApplication::focusWidget());
  if (focused && focused->parentWidget() != this) focused = nullptr;
  int& first = vertical ? data_.firstRow : data_.firstColumn;
  const int shown = vertical ? data_.displayedRows : data_.displayedColumns;
  const int last = count - shown;
  int next = first;
  switch (code) {
    case kLineUp:
      if (first <= 0)
        platform::beep();
      else
        next = first - 1;
      break;
    case kLineDown:
      if (first >= last)
        platform::beep();
      else
        next = first + 1;
      break;
    case kPageUp:
      if (first <= 0)
        platform::beep();
      else
        next = std::max(0, first - shown);
      break;
    case kPageDown:
      if (first >= last)
        platform::beep();
      else
        next = std::min(last, first + shown);
      break;
    // A position from outside the bar is held within its range.
    case kThumbPosition:
      next = std::clamp(thumb, 0, last);
      break;
    case kTop:
      next = 0;
      break;
    case kBottom:
      next = last;
      break;
    default:
      break;  // thumb tracking, end of scroll
  }
  if (next != first) {
    first = next;
    updateTexts();
  }
  (vertical ? vBar_ : hBar_)->setValue(first);
  if (focused) cellFocus(focused->id());
}

void SpreadWindow::cellEdited(int id) {
  if (recursion) return;
  auto* cell = dynamic_cast<SpreadCell*>(control(id));
  if (!cell) return;
  RecursionGuard guard;
  const int j = (id - kCellId) / 100, i = (id - kCellId) % 100;
  float value = kab::kEmptyValue;
  const bool read =
      data_.allowFloats ? (value = GetDlgItemFloat(cell->text()), true) : readInteger(cell->text(), &value);
  if (!read || value == kab::kEmptyValue) {
    cell->setCellText(QString());
    value = kab::kEmptyValue;
  }
  if (const long k = valueIndex(j, i); k >= 0) (*data_.values)[k] = value;
  emit somethingChanged();
}

// The focus refresh: the cell shows the stored value, caret at the start.
void SpreadWindow::cellFocus(int id) {
  if (recursion) return;
  auto* cell = dynamic_cast<SpreadCell*>(control(id));
  if (!cell) return;
  RecursionGuard guard;
  cell->setCellText(cellText((id - kCellId) / 100, (id - kCellId) % 100));
  cell->setCursorPosition(0);
  cell->deselect();
}

// Tab, Shift+Tab, Up and Down: move to the neighbouring cell, or scroll by
// one at the edge of the grid; then the whole text of the cell is selected.
void SpreadWindow::cellMessage(int message, int id) {
  const int j = (id - kCellId) / 100, i = (id - kCellId) % 100;
  int target = id;
  switch (message) {
    case kNextCell:
      if (i < data_.displayedColumns - 1)
        target = id + 1;
      else
        horizontalScroll(kLineDown);
      break;
    case kPrevCell:
      if (i > 0)
        target = id - 1;
      else
        horizontalScroll(kLineUp);
      break;
    case kCellUp:
      if (j > 0)
        target = id - 100;
      else
        verticalScroll(kLineUp);
      break;
    case kCellDown:
      if (j < data_.displayedRows - 1)
        target = id + 100;
      else
        verticalScroll(kLineDown);
      break;
    default:
      return;
  }
  auto* cell = dynamic_cast<SpreadCell*>(control(target));
  if (!cell) return;
  if (target != id) cell->setFocus(Qt::OtherFocusReason);
  cell->selectAll();
}

QString SpreadWindow::cellText(int j, int i) const {
  const long k = valueIndex(j, i);
  if (k < 0) return {};
  const float value = (*data_.values)[k];
  if (value == kab::kEmptyValue) return {};
  if (data_.allowFloats) return QString::asprintf("%.4f", static_cast<double>(value));
  return QString::number(toInt16(value));
}

long SpreadWindow::valueIndex(int j, int i) const {
  const long row = data_.firstRow + j, column = data_.firstColumn + i;
  if (!data_.values || row < 0 || column < 0 || column >= data_.maxColumns) return -1;
  const long k = row * data_.maxColumns + column;
  return k < static_cast<long>(data_.values->size()) ? k : -1;
}

}  // namespace views
