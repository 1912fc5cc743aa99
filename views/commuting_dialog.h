// COMMUTINGBOX: what the import of the commuting matrix keeps of the file
// (reason, residence), how it articulates the operand, and the CSV of the
// comuni changed since the file was made.
#pragma once

#include <string>

#include "model/commuting_options.h"

class QWidget;

namespace views {

// 1 with the choice in `options`, 0 for "Annulla".
int CommutingImport(QWidget* parent, const std::string& fileName, kab::CommutingOptions& options);

}  // namespace views
