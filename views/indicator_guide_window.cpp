/*
 * Shows the indicator guide in a dialog: a search field above, a list on the left and the chosen
 * text on the right. The constructor fills the list once and stores each entry's command number in
 * Qt::UserRole, by which the other methods tell the entries apart. Typing runs filter(), which
 * hides entries instead of removing them, and a new current entry runs display(), which looks its
 * descriptor up and builds the HTML afresh.
 */
#include "views/indicator_guide_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "commands/indicator_guide.h"

namespace views {

namespace {

constexpr int kNotes = 0;  // the list's entry of the notes

// Escaped before it is joined with the tags, so a "<" or "&" in a text is shown and not read as
// markup.
QString html(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

QString notesHtml() {
  QString out = "<h3>Guida agli indicatori</h3>";
  for (const kab::GuideNote& n : kab::guideNotes()) out += "<p><b>" + html(n.title) + ".</b> " + html(n.text) + "</p>";
  return out;
}

QString guideHtml(const kab::IndicatorDescriptor& d) {
  QString out = "<h3>" + html(std::to_string(d.command) + "  " + kab::captionOf(d)) + "</h3>";
  for (const kab::GuideSection& s : kab::guideSections(d))
    out += "<p><b>" + html(s.label) + ":</b> " + html(s.text) + "</p>";
  return out;
}

}  // namespace

IndicatorGuideWindow::IndicatorGuideWindow(QWidget* parent)
    : QDialog(parent), search_(new QLineEdit(this)), list_(new QListWidget(this)), text_(new QTextBrowser(this)) {
  setWindowTitle("Guida agli Indicatori");
  // Closing destroys the window, so a pointer to it is good only until then.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 560);
  search_->setPlaceholderText("una o più parole: accessibilità, Fij, percentuale...");
  auto* find = new QHBoxLayout;
  find->addWidget(new QLabel("Cerca:", this));
  find->addWidget(search_);
  auto* panes = new QHBoxLayout;
  panes->addWidget(list_, 2);
  panes->addWidget(text_, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(find);
  layout->addLayout(panes);

  auto* notes = new QListWidgetItem("Note: notazione, divisioni per zero, precisione", list_);
  notes->setData(Qt::UserRole, kNotes);
  for (const kab::IndicatorDescriptor* d : kab::guideOrder()) {
    auto* item = new QListWidgetItem(QString::fromStdString(std::to_string(d->command) + "  " + kab::captionOf(*d)));
    item->setData(Qt::UserRole, d->command);
    item->setToolTip(QString::fromStdString(d->guide.measures));
    list_->addItem(item);
  }
  connect(search_, &QLineEdit::textChanged, this, &IndicatorGuideWindow::filter);
  // The current item can become null; the pane then keeps its text.
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item) display(item->data(Qt::UserRole).toInt());
  });
  choose(kNotes);
}

std::vector<int> IndicatorGuideWindow::listed() const {
  std::vector<int> commands;
  for (int k = 0; k < list_->count(); ++k)
    if (!list_->item(k)->isHidden()) commands.push_back(list_->item(k)->data(Qt::UserRole).toInt());
  return commands;
}

void IndicatorGuideWindow::choose(int command) {
  for (int k = 0; k < list_->count(); ++k)
    if (list_->item(k)->data(Qt::UserRole).toInt() == command) list_->setCurrentRow(k);
  // No signal comes when the row is current already, so the text is set here too.
  display(command);
}

QString IndicatorGuideWindow::shownText() const {
  return text_->toPlainText();
}

void IndicatorGuideWindow::filter(const QString& query) {
  const std::string words = query.toStdString();
  QListWidgetItem* first = nullptr;
  for (int k = 0; k < list_->count(); ++k) {
    QListWidgetItem* item = list_->item(k);
    const int command = item->data(Qt::UserRole).toInt();
    // The lookup is dereferenced unchecked: an entry other than the notes must carry a command
    // that findIndicator() knows.
    const bool match =
        command == kNotes ? kab::notesMatch(words) : kab::guideMatches(*kab::findIndicator(command), words);
    item->setHidden(!match);
    if (match && !first) first = item;
  }
  // The guide shown is one of those listed.
  if (list_->currentItem() && !list_->currentItem()->isHidden()) return;
  // Making the first match current updates the text through the signal. With no match the list
  // looks empty and the last text stays.
  if (first) list_->setCurrentItem(first);
}

void IndicatorGuideWindow::display(int command) {
  // A null descriptor selects the notes, so kNotes must not be the command of an indicator.
  const kab::IndicatorDescriptor* d = kab::findIndicator(command);
  text_->setHtml(d ? guideHtml(*d) : notesHtml());
}

// The parent is dereferenced at once and must not be null.
IndicatorGuideWindow* OpenIndicatorGuide(QWidget* parent) {
  auto* guide = parent->findChild<IndicatorGuideWindow*>();
  if (!guide) guide = new IndicatorGuideWindow(parent);
  guide->show();
  guide->raise();
  guide->activateWindow();
  return guide;
}

}  // namespace views
