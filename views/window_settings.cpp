/*
 * Keeps folders and window geometry as QSettings values, written by one function and read back by
 * its partner under the same key.
 */
#include "views/window_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QWidget>

namespace views {

namespace {

QSettings settings() {
  return QSettings("Corvana", "Corvana");
}

}  // namespace

QString lastFolder(const QString& role, const QString& otherwise) {
  const QString folder = settings().value("cartelle/" + role).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : otherwise;
}

void rememberFolder(const QString& role, const QString& chosen) {
  // absolutePath drops the last part: /a/b/x.KAB stores /a/b, so chosen must be a file, not the
  // folder itself.
  settings().setValue("cartelle/" + role, QFileInfo(chosen).absolutePath());
}

void saveWindowGeometry(const QWidget& window) {
  settings().setValue("finestra/geometria", window.saveGeometry());
}

bool restoreWindowGeometry(QWidget& window) {
  const QByteArray geometry = settings().value("finestra/geometria").toByteArray();
  return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

}  // namespace views
