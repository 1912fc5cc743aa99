// The small font of the map legend.
#pragma once

#include <QFont>

namespace platform {

// Helvetica with the sans-serif hint at the smallest legible size; made once.
const QFont& microFont();

}  // namespace platform
