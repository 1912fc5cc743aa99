#include "views/map_save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "views/modal.h"
#include "views/window_settings.h"

namespace views {

int SaveMapName(QWidget* parent, std::string& path) {
  const QFileInfo proposed(QString::fromStdString(path));
  // The proposed name in the folder where the last map went.
  QFileDialog dialog(parent, "Esporta Mappa", lastFolder("mappe", proposed.absolutePath()));
  dialog.setObjectName("ESPORTAMAPPA");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog, so that its texts are the program's and tests can drive it.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  const QStringList filters{"Immagine PNG (*.png)", "Disegno SVG (*.svg)", "Documento PDF (*.pdf)"};
  const QStringList suffixes{"png", "svg", "pdf"};
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix("png");
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(suffixes.value(static_cast<int>(filters.indexOf(filter)), "png"));
  });
  dialog.setLabelText(QFileDialog::LookIn, "Cerca in:");
  dialog.setLabelText(QFileDialog::FileName, "Nome file:");
  dialog.setLabelText(QFileDialog::FileType, "Tipo:");
  dialog.setLabelText(QFileDialog::Accept, "Salva");
  dialog.setLabelText(QFileDialog::Reject, "Annulla");
  dialog.selectFile(proposed.fileName());
  if (platform::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
  path = dialog.selectedFiles().first().toStdString();
  rememberFolder("mappe", dialog.selectedFiles().first());
  return 1;
}

}  // namespace views
