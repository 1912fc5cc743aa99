// The small dialogs that serve the whole program: one file of a pattern
// (LOADBOX), a short name (NAMEBOX), up to ten operand files (OPLOADBOX),
// the type of a new operand (NEWDATATYPEBOX).
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace kab {

// True when a typed file name is not empty and has none of the refused characters.
bool isValidFileName(const std::string& name);

// The base name of a listed file: the text before its first full stop.
std::string baseName(const std::string& fileName);

// LOADBOX over the files of the data directory matching `pattern` ("*.TXT").
// 1 with the chosen name (at most 8 characters, upper case), 0 when cancelled.
int DoLoad(QWidget* parent, std::string& fileName, const std::string& pattern);

// NAMEBOX: 1 with the typed text (never empty, at most editLen characters), 0 when cancelled.
int GetName(QWidget* parent, const std::string& captionText, const std::string& fixedText, int editLen,
            std::string& text);

// OPLOADBOX: the number of files chosen (1..10) with their upper-case base
// names in list order, 0 when cancelled.
int DoOpLoad(QWidget* parent, std::vector<std::string>& names, const std::string& pattern);

// NEWDATATYPEBOX: 1 Puntuale, 2 Relazionale, 0 cancelled. `type` is the
// remembered choice (0 Puntuale, 1 Relazionale), kept by the caller for the run.
int NewDataType(QWidget* parent, int& type);

}  // namespace kab
