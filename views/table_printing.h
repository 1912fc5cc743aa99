// Printing a spreadsheet's table on the printer of the run: the system's
// default printer, or $CORVANA_PRINTER (a printer name, or a path ending in
// ".pdf" to print into that PDF file). Without a printer nothing is printed
// and nothing is said.
#pragma once

#include <functional>
#include <string>

#include "model/spread_wnd_struct.h"

class QWidget;

namespace views {

// Prints the whole table under the title, one job with its cancel box (CANCELBOX) owned by `owner`.
void PrintTable(QWidget* owner, const kab::SpreadWndStruct& sheet, const std::string& title);

// The same on the printer named `printerName` (a path ending in ".pdf" is a
// PDF file; an empty name is the system's default printer). A print of more than
// kab::kPagesWithoutQuestion pages asks first whether to go on: `goOn` answers
// the question when given (a run without a window), else a box asks it.
// Empty when printed (or nothing was to be printed), else why not; a print
// into a PDF file leaves the old file when it fails.
std::string PrintTableOn(const std::string& printerName, QWidget* owner, const kab::SpreadWndStruct& sheet,
                         const std::string& title, const std::function<bool(const std::string& question)>& goOn = {});

}  // namespace views
