// The shared small font of the spreadsheet cells and the map legend.
#pragma once

#include <QFont>

namespace platform {

// Helvetica with the sans-serif hint at the smallest legible size; made once.
const QFont& microFont();

}  // namespace platform
