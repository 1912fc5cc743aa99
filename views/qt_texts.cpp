/*
 * Fills one process-wide translator and installs it.
 */
#include "views/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace views {

bool InstallItalianQtTexts() {
  // Static because the application keeps only a pointer to it; once filled, later calls return
  // early.
  static QTranslator translator;
  if (!translator.isEmpty()) return true;
  if (!translator.load(QLocale(QLocale::Italian, QLocale::Italy), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace views
