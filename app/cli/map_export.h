// The thematic map drawn into a file instead of its window: a PNG image, an
// SVG drawing or a one-page PDF, painted by the map window's own view.
#pragma once

#include <string>

#include "commands/thematic_classes.h"

namespace cli {

// `format` is "png", "svg" or "pdf". False when the file cannot be written.
bool WriteMapFile(const kab::ThematicMap& map, const std::string& format, const std::string& path, int width,
                  int height);

}  // namespace cli
