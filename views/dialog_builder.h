// Dialogs made from their templates. A dialog procedure handles the
// initialisation and the commands by control id and notification, so its
// code reads like the dialog's algorithm; every control is reachable by id.
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "resources/dialog_templates.h"

class QListWidget;

namespace platform {

enum class Notify { Clicked, Changed, SelChange, DoubleClicked };

class Dialog;

class DialogProc {
 public:
  virtual ~DialogProc() = default;
  virtual void init(Dialog&) {}
  // The default ends the dialog with 1 on OK (id 1) and 0 on Cancel or
  // Escape (id 2).
  virtual void command(Dialog& dialog, int id, Notify code);
};

class Dialog : public QDialog {
 public:
  Dialog(const kab::DialogTemplate& tmpl, DialogProc& proc, QWidget* parent = nullptr);

  QWidget* item(int id) const;
  std::string text(int id) const;  // UTF-8
  void setText(int id, const std::string& text);
  void enable(int id, bool enabled);
  bool isEnabled(int id) const;
  bool checked(int id) const;
  void setChecked(int id, bool checked);
  void focus(int id);

  // List boxes.
  void addString(int id, const std::string& line);
  void resetContent(int id);
  int count(int id) const;
  int curSel(int id) const;  // the first selected line, -1 for none
  void setCurSel(int id, int index);
  std::string lineText(int id, int index) const;
  std::vector<int> selectedIndexes(int id) const;
  void setSelected(int id, int index, bool selected);

  // Tables: column headers and rows of text.
  void setTable(int id, const std::vector<std::string>& headers, const std::vector<std::vector<std::string>>& rows);
  std::string cellText(int id, int row, int column) const;

  void end(int result);  // ends the dialog with this result

  // Sends a command as if the control had notified it (tests, scripts).
  void sendCommand(int id, Notify code);

  // Escape and the close button send command 2, as the procedure decides.
  void reject() override;

 private:
  void build(const kab::DialogTemplate& tmpl);
  QWidget* makeControl(const kab::ControlTemplate& c);
  QListWidget* list(int id) const;

  DialogProc& proc_;
  std::map<int, QWidget*> items_;
  bool initialising_ = true;
};

// Builds the dialog, runs `init`, then runs it modally through the hook.
int runDialog(const kab::DialogTemplate& tmpl, DialogProc& proc, QWidget* parent);

}  // namespace platform
