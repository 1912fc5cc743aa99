/*
 * Turns a dialog template into a Qt dialog and routes what its controls report to one handler, by
 * control id and kind of event. The constructor builds the controls row by row, lets the handler
 * fill them through init(), and only then lets text and selection changes through. From there
 * control signals reach DialogProc::command, which reads and changes controls through the id-based
 * accessors and closes the dialog with end(). The accessors look the id up in items_; for an id
 * that is absent or of the wrong kind they do nothing or return a neutral value. runDialog joins
 * these steps for callers.
 */
#include "views/dialog_builder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "resources/command_ids.h"
#include "views/modal.h"

namespace platform {

using kab::ControlKind;

void DialogProc::command(Dialog& dialog, int id, Notify code) {
  if (code != Notify::Clicked) return;
  if (id == kab::IDOK) dialog.end(1);
  if (id == kab::IDCANCEL) dialog.end(0);
}

// The handler is kept by reference, so it must outlive the dialog. init() runs inside this
// constructor, after build() has filled items_; the flag drops last, so filling an edit or
// selecting a line in init() sends no command. A handler must therefore set dependent states, such
// as an enabled OK, itself.
Dialog::Dialog(const kab::DialogTemplate& tmpl, DialogProc& proc, QWidget* parent) : QDialog(parent), proc_(proc) {
  setObjectName(QString::fromStdString(tmpl.name));
  setWindowTitle(QString::fromStdString(tmpl.caption));
  build(tmpl);
  proc_.init(*this);
  initialising_ = false;
}

void Dialog::build(const kab::DialogTemplate& tmpl) {
  auto* rows = new QVBoxLayout(this);
  std::map<int, QHBoxLayout*> rowLayouts;
  for (const kab::ControlTemplate& c : tmpl.controls) {
    // The first control of a row creates a null entry here, and the reference lets the next line
    // fill it in place. The map keeps row numbers in ascending order, so rows 5, 0, 2 in the
    // template are stacked as 0, 2, 5.
    QHBoxLayout*& row = rowLayouts[c.row];
    if (!row) row = new QHBoxLayout;
    QWidget* w = makeControl(c);
    row->addWidget(
        w, c.kind == ControlKind::ListBox || c.kind == ControlKind::Edit || c.kind == ControlKind::Table ? 1 : 0);
    // Controls with a negative id cannot be reached through item(). If two controls share an id,
    // the later one takes the entry.
    if (c.id >= 0) items_[c.id] = w;
    w->setProperty("controlId", c.id);
  }
  for (auto& [index, row] : rowLayouts) rows->addLayout(row);
}

QWidget* Dialog::makeControl(const kab::ControlTemplate& c) {
  const QString text = QString::fromStdString(c.text);
  const int id = c.id;
  switch (c.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(text, this);
      if (c.style & kab::STYLE_CENTER) label->setAlignment(Qt::AlignCenter);
      return label;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(text, this);
      if (c.textLimit > 0) edit->setMaxLength(c.textLimit);
      // setText() from a handler also fires this signal when the text really changes, so command()
      // can be entered again from within itself.
      connect(edit, &QLineEdit::textChanged, this, [this, id] {
        if (!initialising_) proc_.command(*this, id, Notify::Changed);
      });
      return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(text, this);
      // Qt makes push buttons in a dialog auto-default, which would let a focused button take the
      // Enter key from the template's default button.
      button->setAutoDefault(false);
      button->setDefault(c.kind == ControlKind::DefPushButton);
      connect(button, &QPushButton::clicked, this, [this, id] { proc_.command(*this, id, Notify::Clicked); });
      return button;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(this);
      list->setProperty("sorted", static_cast<bool>(c.style & kab::STYLE_SORTED));
      // The multiple selection of the templates is the extended kind: a click
      // chooses one line, Shift a run of lines, Ctrl adds or removes one.
      list->setSelectionMode(c.style & kab::STYLE_MULTISELECT ? QAbstractItemView::ExtendedSelection
                                                              : QAbstractItemView::SingleSelection);
      connect(list, &QListWidget::itemSelectionChanged, this, [this, id] {
        if (!initialising_) proc_.command(*this, id, Notify::SelChange);
      });
      connect(list, &QListWidget::itemDoubleClicked, this,
              [this, id] { proc_.command(*this, id, Notify::DoubleClicked); });
      return list;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(text, this);
      connect(box, &QCheckBox::clicked, this, [this, id] { proc_.command(*this, id, Notify::Clicked); });
      return box;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(text, this);
      // All radio buttons have the dialog as parent, so Qt's automatic exclusion would treat them
      // as one single group. With it off, the handler has to clear the other buttons itself.
      radio->setAutoExclusive(false);
      // `clicked` comes from the user's action and not from setChecked(), so handlers may set
      // check marks inside command() without causing another command.
      connect(radio, &QRadioButton::clicked, this, [this, id] { proc_.command(*this, id, Notify::Clicked); });
      return radio;
    }
    case ControlKind::Table: {
      auto* table = new QTableWidget(this);
      table->setEditTriggers(QAbstractItemView::NoEditTriggers);
      table->setSelectionMode(QAbstractItemView::NoSelection);
      return table;
    }
    case ControlKind::GroupBox: {
      auto* title = new QLabel(text, this);
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
      return title;
    }
  }
  // A kind not handled above still yields a widget, so build() never has to deal with a null
  // pointer.
  return new QWidget(this);
}

QWidget* Dialog::item(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

std::string Dialog::text(int id) const {
  QWidget* w = item(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
  return {};
}

void Dialog::setText(int id, const std::string& text) {
  QWidget* w = item(id);
  const QString t = QString::fromStdString(text);
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(t);
  else if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(t);
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(t);
}

void Dialog::enable(int id, bool enabled) {
  if (QWidget* w = item(id)) w->setEnabled(enabled);
}

bool Dialog::isEnabled(int id) const {
  QWidget* w = item(id);
  return w && w->isEnabled();
}

bool Dialog::checked(int id) const {
  // qobject_cast passes null through, so an unknown id and a control that is no button both end as
  // false.
  auto* b = qobject_cast<QAbstractButton*>(item(id));
  return b && b->isChecked();
}

void Dialog::setChecked(int id, bool on) {
  if (auto* b = qobject_cast<QAbstractButton*>(item(id))) {
    // A plain push button ignores setChecked() until it is checkable.
    b->setCheckable(true);
    b->setChecked(on);
  }
}

void Dialog::focus(int id) {
  if (QWidget* w = item(id)) w->setFocus();
}

QListWidget* Dialog::list(int id) const {
  return qobject_cast<QListWidget*>(item(id));
}

void Dialog::setTable(int id, const std::vector<std::string>& headers,
                      const std::vector<std::vector<std::string>>& rows) {
  auto* table = qobject_cast<QTableWidget*>(item(id));
  if (!table) return;
  // clear() drops cells and header texts but keeps the dimensions, so both counts are set again.
  // The columns must exist before the labels are assigned. With 3 headers, a row of 5 texts is cut
  // to 3, and a row of 2 leaves its third cell without an item, which cellText() reads as empty.
  table->clear();
  table->setColumnCount(static_cast<int>(headers.size()));
  table->setRowCount(static_cast<int>(rows.size()));
  QStringList labels;
  for (const std::string& h : headers) labels << QString::fromStdString(h);
  table->setHorizontalHeaderLabels(labels);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size() && c < headers.size(); ++c)
      table->setItem(static_cast<int>(r), static_cast<int>(c),
                     new QTableWidgetItem(QString::fromStdString(rows[r][c])));
}

std::string Dialog::cellText(int id, int row, int column) const {
  auto* table = qobject_cast<QTableWidget*>(item(id));
  const QTableWidgetItem* cell = table ? table->item(row, column) : nullptr;
  return cell ? cell->text().toStdString() : "";
}

void Dialog::addString(int id, const std::string& line) {
  QListWidget* l = list(id);
  if (!l) return;
  const QString text = QString::fromStdString(line);
  int row = l->count();
  // A sorted list box orders its lines ignoring case; a new line goes after
  // the lines equal to it, found by halving.
  if (l->property("sorted").toBool())
    for (int low = 0; low < row;) {
      const int middle = low + (row - low) / 2;
      if (QString::compare(text, l->item(middle)->text(), Qt::CaseInsensitive) < 0)
        row = middle;
      else
        low = middle + 1;
    }
  l->insertItem(row, text);
}

void Dialog::resetContent(int id) {
  if (QListWidget* l = list(id)) l->clear();
}

int Dialog::count(int id) const {
  QListWidget* l = list(id);
  return l ? l->count() : 0;
}

int Dialog::curSel(int id) const {
  QListWidget* l = list(id);
  if (!l) return -1;
  // Selection ranges come in no promised order, so the smallest top is sought: ranges 7-9 and 2-3
  // give 2.
  int first = -1;
  for (const QItemSelectionRange& range : l->selectionModel()->selection())
    if (first == -1 || range.top() < first) first = range.top();
  return first;
}

void Dialog::setCurSel(int id, int index) {
  QListWidget* l = list(id);
  if (!l) return;
  // Select only adds to a selection, so the old one is cleared first. An index out of range, such
  // as -1, thus leaves nothing selected.
  l->clearSelection();
  if (index >= 0 && index < l->count()) l->setCurrentRow(index, QItemSelectionModel::Select);
}

std::string Dialog::lineText(int id, int index) const {
  QListWidget* l = list(id);
  return l && index >= 0 && index < l->count() ? l->item(index)->text().toStdString() : std::string();
}

// From the selection's ranges, not line by line: asking each of thousands of
// lines whether it is selected costs a search of the ranges per line.
std::vector<int> Dialog::selectedIndexes(int id) const {
  std::vector<int> rows;
  if (QListWidget* l = list(id)) {
    for (const QItemSelectionRange& range : l->selectionModel()->selection())
      for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    // Ranges 5-6 and 2-2 arrive as 5, 6, 2 and leave as 2, 5, 6; callers rely on this list order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  return rows;
}

void Dialog::setSelected(int id, int index, bool selected) {
  if (QListWidget* l = list(id); l && index >= 0 && index < l->count()) l->item(index)->setSelected(selected);
}

void Dialog::end(int result) {
  done(result);
}

void Dialog::sendCommand(int id, Notify code) {
  // Goes straight to the handler, without regard to the control's enabled state or to
  // initialising_.
  proc_.command(*this, id, code);
}

void Dialog::reject() {
  // QDialog::reject() is not called, so the dialog stays open unless the handler answers this
  // command with end(). end() uses done(), which does not come back here.
  proc_.command(*this, kab::IDCANCEL, Notify::Clicked);
}

int runDialog(const kab::DialogTemplate& tmpl, DialogProc& proc, QWidget* parent) {
  Dialog dialog(tmpl, proc, parent);
  return runModal(dialog);
}

}  // namespace platform
