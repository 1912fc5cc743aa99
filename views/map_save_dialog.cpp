/*
 * Shows a save dialog for a map picture with the report's settings in extra rows below the file
 * rows. SaveMapName configures the dialog, and ReportFields then fills widgets from the caller's
 * report. When the dialog is accepted, the same widgets are read back into a new report. The
 * caller's path and report change only then; a cancelled dialog leaves both as they were.
 */
#include "views/map_save_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "views/modal.h"
#include "views/window_settings.h"

namespace views {

namespace {

// The report's fields, added below the file dialog's own rows.
struct ReportFields {
  // The dialog is the parent of these widgets and deletes them, so the pointers hold only while it
  // lives.
  QLineEdit* title;
  QLineEdit* subtitle;
  QLineEdit* unit;
  QComboBox* labels;
  QComboBox* page;
  QComboBox* orientation;
  QSpinBox* dpi;

  ReportFields(QFileDialog& dialog, const kab::MapReport& report) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // rowCount() is the first row below those the dialog already has. Without a grid the widgets
    // are still made but not laid out, so read() works either way.
    int row = grid ? grid->rowCount() : 0;
    auto add = [&](const char* label, QWidget* field, const char* name) {
      field->setObjectName(name);
      if (!grid) return;
      grid->addWidget(new QLabel(QString::fromUtf8(label), &dialog), row, 0);
      grid->addWidget(field, row++, 1);
    };
    title = new QLineEdit(QString::fromStdString(report.title), &dialog);
    title->setPlaceholderText("il nome dell'operando");
    subtitle = new QLineEdit(QString::fromStdString(report.subtitle), &dialog);
    subtitle->setPlaceholderText("la scala e l'articolazione");
    unit = new QLineEdit(QString::fromStdString(report.unit), &dialog);
    unit->setPlaceholderText("il nome dell'articolazione");
    // Here labels is -1 for automatic, 1 for yes and 0 for no, while the list runs 0, 1, 2: a
    // report with 0 selects index 2, which read() turns back into 0.
    labels = choice(dialog, {"Fino a 150 zone", "Si", "No"}, report.labels < 0 ? 0 : report.labels ? 1 : 2);
    page = choice(dialog, {"A4", "A3"}, report.a3 ? 1 : 0);
    // landscape runs from -1 (as the map) to 1, one below its list index; read() subtracts the 1
    // again.
    orientation = choice(dialog, {"Come la mappa", "Verticale", "Orizzontale"}, report.landscape + 1);
    dpi = new QSpinBox(&dialog);
    // The range comes before the value because a spin box clamps to its current range, which by
    // default ends at 99: 300 set first would become 99.
    dpi->setRange(kab::kMinDpi, kab::kMaxDpi);
    dpi->setValue(report.dpi);
    dpi->setSuffix(" dpi");
    add("Titolo:", title, "titolo");
    add("Sottotitolo:", subtitle, "sottotitolo");
    add("Legenda:", unit, "unita");
    add("Etichette:", labels, "etichette");
    add("Pagina:", page, "pagina");
    add("Orientamento:", orientation, "orientamento");
    add("Risoluzione PNG:", dpi, "dpi");
  }

  static QComboBox* choice(QFileDialog& dialog, const QStringList& items, int current) {
    auto* box = new QComboBox(&dialog);
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
  }

  // Texts are trimmed, so a title of blanks alone comes back empty, and an empty field shows its
  // placeholder.
  kab::MapReport read() const {
    kab::MapReport report;
    report.title = title->text().trimmed().toStdString();
    report.subtitle = subtitle->text().trimmed().toStdString();
    report.unit = unit->text().trimmed().toStdString();
    report.labels = labels->currentIndex() == 0 ? -1 : labels->currentIndex() == 1 ? 1 : 0;
    report.a3 = page->currentIndex() == 1;
    report.landscape = orientation->currentIndex() - 1;
    report.dpi = dpi->value();
    return report;
  }
};

}  // namespace

int SaveMapName(QWidget* parent, std::string& path, kab::MapReport& report) {
  const QFileInfo proposed(QString::fromStdString(path));
  // The proposed name in the folder where the last map went.
  QFileDialog dialog(parent, "Esporta Mappa", lastFolder("mappe", proposed.absolutePath()));
  dialog.setObjectName("ESPORTAMAPPA");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog, so that its texts are the program's and tests can drive it.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  // The two lists run in parallel: a filter's position gives its suffix, so a new type needs an
  // entry in both at the same place.
  const QStringList filters{"Immagine PNG (*.png)", "Disegno SVG (*.svg)", "Documento PDF (*.pdf)"};
  const QStringList suffixes{"png", "svg", "pdf"};
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix("png");
  // A filter not in the list gives index -1, for which value() returns "png". The lambda holds the
  // local lists by reference, which is enough because the dialog ends within this function.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(suffixes.value(static_cast<int>(filters.indexOf(filter)), "png"));
  });
  dialog.setLabelText(QFileDialog::LookIn, "Cerca in:");
  dialog.setLabelText(QFileDialog::FileName, "Nome file:");
  dialog.setLabelText(QFileDialog::FileType, "Tipo:");
  dialog.setLabelText(QFileDialog::Accept, "Salva");
  dialog.setLabelText(QFileDialog::Reject, "Annulla");
  dialog.selectFile(proposed.fileName());
  // Made after setOptions, since the rows go into the grid of Qt's own dialog, which a native one
  // would not show.
  const ReportFields fields(dialog, report);
  if (platform::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
  path = dialog.selectedFiles().first().toStdString();
  rememberFolder("mappe", dialog.selectedFiles().first());
  report = fields.read();
  return 1;
}

}  // namespace views
