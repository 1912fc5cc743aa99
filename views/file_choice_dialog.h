// The standard dialog that chooses a file anywhere on the computer, for the
// CSV exchange: Qt's own dialog with the program's Italian texts, so tests
// can drive it through the modal hook.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace views {

// Opens in the data directory R/KAB (or on `path` when given) with the file
// types `types` ("File CSV (*.csv)"...). Returns 1 with the chosen path and
// the index of the type chosen, 0 when cancelled. A save does not ask about
// replacing a file: the command asks.
int ChooseFile(QWidget* parent, const std::string& caption, bool save, const std::vector<std::string>& types,
               std::string& path, int& type);

}  // namespace views
