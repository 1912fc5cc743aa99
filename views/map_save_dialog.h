// The standard dialog that names the picture file of a map export.
#pragma once

#include <string>

class QWidget;

namespace views {

// Opens on `path` (its folder and its name) and offers PNG, SVG and PDF; a
// name typed without extension takes the one of the chosen type. Returns 1
// with the chosen path, 0 when cancelled. Replacing a file is asked by the
// command, not here.
int SaveMapName(QWidget* parent, std::string& path);

}  // namespace views
