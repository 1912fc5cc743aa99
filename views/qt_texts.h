// Qt's own texts (the columns and buttons of the file dialogs, the context
// menu of a text field) in Italian, as the rest of the program.
#pragma once

namespace views {

// Loads Qt's Italian translation for the application; false when the
// translation files are not installed, and Qt's texts stay in English.
bool InstallItalianQtTexts();

}  // namespace views
