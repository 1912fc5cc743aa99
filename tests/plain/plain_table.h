// The commands of the operator table through the plain routines.
#pragma once

#include "commands/indicator_table.h"

namespace plain {

// The plain reading of a Result command's routine, or null.
kab::ResultRoutine routine(int command);
// The plain reading of a List command's lines, or null.
kab::ListRoutine list(int command);

}  // namespace plain
