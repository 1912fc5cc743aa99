/*
 * Runs dialogs and message boxes modally, with one process-wide hook that can take the place of
 * exec. With a hook installed by setModalHook, runModal shows the dialog, lets the hook give the
 * result and hides the dialog again; otherwise it calls exec. messageBox builds its box from the
 * flags and then goes the same two ways.
 */
#include "views/modal.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include "resources/command_ids.h"

namespace platform {

namespace {
ModalHook& hook() {
  static ModalHook h;
  return h;
}

QMessageBox::Icon iconOf(unsigned flags) {
  // The icon sits in bits 4 to 7 and the button set in bits 0 to 3, so one value carries both.
  switch (flags & 0xF0) {
    case kab::MB_ICONHAND:
      return QMessageBox::Critical;
    case kab::MB_ICONQUESTION:
      return QMessageBox::Question;
    case kab::MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case kab::MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}
}  // namespace

void setModalHook(ModalHook h) {
  hook() = std::move(h);
}

int runModal(QDialog& dialog) {
  if (hook()) {
    dialog.show();
    const int result = hook()(dialog);
    dialog.hide();
    return result;
  }
  return dialog.exec();
}

int messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromStdString(caption.empty() ? "Errore" : caption));
  box.setText(QString::fromStdString(text));
  box.setIcon(iconOf(flags));
  const unsigned buttons = flags & 0x0F;
  const bool yesNo = buttons == kab::MB_YESNO || buttons == kab::MB_YESNOCANCEL;
  if (yesNo) {
    QPushButton* yes = box.addButton("&Sì", QMessageBox::YesRole);
    box.addButton("&No", QMessageBox::NoRole);
    box.setDefaultButton(yes);
    if (buttons == kab::MB_YESNOCANCEL) box.setEscapeButton(box.addButton("Annulla", QMessageBox::RejectRole));
  } else {
    box.setDefaultButton(box.addButton("OK", QMessageBox::AcceptRole));
  }
  // The hook's result is returned as it stands; the mapping from button to command id below
  // applies only after exec.
  if (hook()) return runModal(box);
  box.exec();
  if (!yesNo) return kab::IDOK;
  switch (box.buttonRole(box.clickedButton())) {
    case QMessageBox::YesRole:
      return kab::IDYES;
    case QMessageBox::NoRole:
      return kab::IDNO;
    default:
      // "Annulla" has RejectRole and so ends here, giving IDCANCEL.
      return buttons == kab::MB_YESNOCANCEL ? kab::IDCANCEL : kab::IDNO;
  }
}

}  // namespace platform
