// Every modal dialog and message box runs through one hook, which tests
// replace with a script (answer this box, press that button), so that no
// test races a timer.
#pragma once

#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace platform {

// The script receives the dialog, shown and initialised, and returns what
// the dialog returns: a dialog's result code, or a message box's button
// (kab::IDOK, IDYES, IDNO).
using ModalHook = std::function<int(QDialog&)>;
void setModalHook(ModalHook hook);  // empty restores the real modal loop

// Runs `dialog` modally (or through the hook) and returns its result.
int runModal(QDialog& dialog);

// A message box with the program's flags (kab::MB_*). An empty caption
// shows "Errore". Returns kab::IDOK, IDYES, IDNO or IDCANCEL ("Annulla" of
// MB_YESNOCANCEL, also Escape).
int messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags);

}  // namespace platform
