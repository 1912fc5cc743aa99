// NEWZONBOX, the zoning definition dialog: zones of the comuni of the
// register, kept in zoning files. It never touches the zoning in use.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace kab {

// Runs the dialog over the comuni `comNames` (register order); always 1.
int NewZon(QWidget* parent, const std::vector<std::string>& comNames);

}  // namespace kab
