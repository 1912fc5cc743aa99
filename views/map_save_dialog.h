// The standard dialog that names the picture file of a map export, with the
// parts of the report map below its file fields.
#pragma once

#include <string>

#include "model/kab_state.h"

class QWidget;

namespace views {

// Opens on `path` (its folder and its name) and offers PNG, SVG and PDF; a
// name typed without extension takes the one of the chosen type. The fields
// "Titolo:", "Sottotitolo:", "Legenda:", "Etichette:", "Pagina:",
// "Orientamento:" and "Risoluzione PNG:" show `report` and give it back
// edited. Returns 1 with the chosen path, 0 when cancelled. Replacing a file
// is asked by the command, not here.
int SaveMapName(QWidget* parent, std::string& path, kab::MapReport& report);

}  // namespace views
