/*
 * Sets up Qt's file dialog for opening or saving, runs it through the modal hook and hands back
 * the path and the index of its type. The folder used is remembered apart for the two roles, and
 * only after a choice; a cancel leaves `path` and `type` as they came.
 */
#include "views/file_choice_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/drive_paths.h"
#include "views/modal.h"
#include "views/window_settings.h"

namespace views {

int ChooseFile(QWidget* parent, const std::string& caption, bool save, const std::vector<std::string>& types,
               std::string& path, int& type) {
  // Without a file proposed, the dialog opens where the last one of its kind was used.
  const QString role = save ? "salva" : "apri";
  const QString start =
      path.empty() ? lastFolder(role, QString::fromStdString(platform::kabDirectory())) : QString::fromStdString(path);
  // A start that is no folder gives the one it lies in: "/dati/KAB/POP.csv" opens "/dati/KAB".
  QFileDialog dialog(parent, QString::fromStdString(caption),
                     QFileInfo(start).isDir() ? start : QFileInfo(start).absolutePath());
  dialog.setObjectName("SCEGLIFILE");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The labels set below belong to Qt's own dialog; a native one may ignore them.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const std::string& t : types) filters << QString::fromStdString(t);
  dialog.setNameFilters(filters);
  dialog.setLabelText(QFileDialog::LookIn, "Cerca in:");
  dialog.setLabelText(QFileDialog::FileName, "Nome file:");
  dialog.setLabelText(QFileDialog::FileType, "Tipo:");
  dialog.setLabelText(QFileDialog::Accept, save ? "Salva" : "Apri");
  dialog.setLabelText(QFileDialog::Reject, "Annulla");
  if (platform::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
  path = dialog.selectedFiles().first().toStdString();
  rememberFolder(role, dialog.selectedFiles().first());
  // indexOf gives -1 for a filter not in the list; max makes that type 0.
  type = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
  return 1;
}

}  // namespace views
