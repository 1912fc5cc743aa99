// The commands of the thematic map: plot the last operand, edit the plot
// options, export the map into a picture file and print it.
#pragma once

#include <string>

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// The picture formats of an export, chosen by the file's extension.
enum class MapFormat { None, Png, Svg, Pdf };
MapFormat MapFormatOf(const std::string& path);

struct PlotRequest;

// The last operand as the map draws it.
PlotRequest LastOperandPlot(const Kab& kab);

// Commands 1400 to 1403; they do nothing while no operand is held.
void MapCommand(Kab& kab, Ui& ui, int command);

}  // namespace kab
