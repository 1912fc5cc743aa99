// "Guida agli Indicatori...": the guide in a window of its own beside the
// main window. A search field keeps listed the indicators whose texts hold
// every word typed, accents and case aside; the one chosen shows the same
// text as corvana-cli aiuto N.
#pragma once

#include <QDialog>
#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace views {

class IndicatorGuideWindow : public QDialog {
 public:
  explicit IndicatorGuideWindow(QWidget* parent);

  QLineEdit* searchField() const { return search_; }
  // The commands listed now, in list order (0 is the notes of the guide).
  std::vector<int> listed() const;
  // Shows the guide of `command`, or the notes for 0, selecting it in the list.
  void choose(int command);
  QString shownText() const;

 private:
  void filter(const QString& query);
  void display(int command);

  QLineEdit* search_;
  QListWidget* list_;
  QTextBrowser* text_;
};

// Opens the guide, or raises it when it is open already.
IndicatorGuideWindow* OpenIndicatorGuide(QWidget* parent);

}  // namespace views
