// CSVIMPORTBOX: the first lines of a CSV file as a table with what was
// detected in it; the user chooses the code column (and the destination's
// for a Relazionale table), the value columns and up to two filters.
#pragma once

#include <string>

#include "model/csv_options.h"

class QWidget;

namespace views {

// 1 with the columns chosen in `choice` (which comes with a proposal), 0 for "Annulla".
int CsvImport(QWidget* parent, const std::string& fileName, const kab::CsvPreview& preview, kab::CsvChoice& choice);

// The line of the box that tells what was detected.
// What was found of the file's layout, and how its numbers read
// ("Migliaia: punto, Decimali: virgola" where a column parts its thousands).
std::string describeLayout(const kab::CsvPreview& preview);

}  // namespace views
