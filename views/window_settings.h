// What the window remembers from one run to the next (QSettings): its size
// and place, and the last folder of each kind of file dialog.
#pragma once

#include <QString>

class QWidget;

namespace views {

// The folder last used by the dialogs of `role` ("apri", "salva", "mappe"),
// when it still exists; `otherwise` when not.
QString lastFolder(const QString& role, const QString& otherwise);
// Remembers the folder of the file `chosen` for the dialogs of `role`.
void rememberFolder(const QString& role, const QString& chosen);

void saveWindowGeometry(const QWidget& window);
// Gives the window its last size and place; false on the first run.
bool restoreWindowGeometry(QWidget& window);

}  // namespace views
