// The commands of the thematic map: plot the last operand, edit the plot
// options, export the map into a picture file and print it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "commands/operation.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// The picture formats of an export, chosen by the file's extension.
enum class MapFormat { None, Png, Svg, Pdf };
MapFormat MapFormatOf(const std::string& path);

struct PlotRequest;

// The last operand as the map draws it.
PlotRequest LastOperandPlot(const Kab& kab);

// The plot options, as PLOTOPTBOX edits them.
struct PlotSettings {
  int colorType = 0;  // a PlotScale
  int numColors = 0;
  int displayBN = 0;
  std::array<float, 16> limits{};
  int colorRamp = 0;
  int showCounts = 0;
  int reverseRamp = 0;
  int rampCentre = 0;  // a RampCentre
  float centreValue = 0.0f;
};
PlotSettings plotSettingsOf(const Kab& kab);

// Command 1401: the plot options of the run.
void SetPlotOptions(Kab& kab, const PlotSettings& settings);

// Command 1402: the picture of the last operand's map into `path` (PNG, SVG
// or PDF by its extension), replacing an existing file only when `replace`.
Outcome ExportMapFile(Kab& kab, Ui& ui, const std::string& path, bool replace);

// The question before `path` is replaced; nullopt when there is no such file.
std::optional<std::string> mapReplaceQuestion(const std::string& path);

// Commands 1400 to 1403 of the window: 1401 and 1402 ask first. They do
// nothing while no operand is held.
void MapCommand(Kab& kab, Ui& ui, int command);

}  // namespace kab
