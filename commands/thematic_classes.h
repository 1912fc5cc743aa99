// The thematic map of an operand, computed without drawing: the statistics
// of its values, the class limits and the brush of each class, the comuni
// that are drawn with which brush in each zoning mode, the bounding box of
// their outlines and the transform that maps it onto the window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "commands/color_ramps.h"
#include "commands/map_scale_registry.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// The operand a map is drawn of.
struct PlotRequest {
  Block values;                      // one per row: the first articulation
  int zonType = kPerComune;          // ZoningMode
  int zonFilter = -1;                // the operand's filter zone
  const std::vector<int>& zonIndex;  // comune -> zone of the zoning in use
  std::string title;                 // the operand's title, at the head of the picture
  std::string windowTitle;           // the map window's caption, empty for none
  std::string articulation;          // the name of the articulation drawn, empty for none
  MapReport report{};                // what an exported or printed map carries
};

inline constexpr int kPlotBrushes = 16;
inline constexpr std::array<int, 4> colTab{64, 128, 192, 255};  // intensity steps of the palette

// The 16 fill brushes: four reds, greens, blues and greys in colour, or
// sixteen greys from black to white when `displayBN` is 1.
std::array<Rgb, kPlotBrushes> PlotBrushColors(int displayBN);

// Everything the plot options decide, as the dialog or a command line sets them.
struct PlotOptions {
  int colorType = SCALE_LINEARE;   // the id of a MapScale
  int numColors = 16;              // classes asked for, 1 to 16 (not for mean-variance and head/tail)
  int displayBN = 0;               // 1: grey levels
  std::array<float, 16> limits{};  // the manual limits
  int colorRamp = RAMP_CLASSICA;   // a ColorRamp
  int showCounts = 0;              // 1: the legend tells the count of each class
  int reverseRamp = 0;             // 1: the ramp's colours from its last to its first
  int rampCentre = kCentreNone;    // RampCentre of a diverging ramp
  float centreValue = 0.0f;        // its middle with kCentreValue
};

// The options of the run.
PlotOptions PlotOptionsOf(const Kab& kab);

struct PlotStatistics {
  float min = 1.0e20f, max = -1.0e20f, av = 0.0f, sigma = 0.0f;
};

// Minimum, maximum (at least minimum + 1), mean and the standard deviation
// sigma = sqrt(S / nZon) with S the sum of squared deviations, in
// single-precision accumulators.
PlotStatistics PlotStats(const float* values, int nZon);

struct PlotClasses {
  int plotNumColors = 1;
  std::array<float, kPlotBrushes> plotLimits{};  // [0] lower bound of class 0, [k] upper limit of class k - 1
  std::array<int, kPlotBrushes> colIndex{};      // brush of each class

  // The class of `val`: the first limit from [1] on that is not below it
  // decides; above every limit is the last class.
  int ClassOf(double val) const;
  // The brush of the class of `val`.
  int GetColorIndex(double val) const { return colIndex[ClassOf(val)]; }
};

// The classes of the scale `options.colorType` (see mapScaleOf) over the values.
PlotClasses MakeClasses(const PlotOptions& options, const PlotStatistics& stats, const float* values, int nZon);
// A scale that does not read the values one by one (linear, mean-variance, manual).
PlotClasses MakeClasses(int colorType, int numColors, const std::array<float, 16>& limits, const PlotStatistics& stats);

// "%.2f - %.2f": the legend text of class k, and the text whose width sizes the legend.
std::string LegendText(const PlotClasses& classes, const PlotStatistics& stats, int k);
std::string LegendWidthText(const PlotStatistics& stats);

// A number as a report writes it, the thousands parted by "." and
// `decimals` decimals after ",": "27.377", "0,0092", "-1.234,5".
std::string ItalianNumber(double value, int decimals);
// The decimals that tell `numbers` apart: none when all are whole, else the
// fewest that write no two different numbers alike, at most four (numbers
// below 1 take as many as four significant digits need).
int DecimalsToTell(const std::vector<double>& numbers);

// The bounding box in map units; with no outline point it keeps its start values.
struct PlotBox {
  int x1 = 32767, y1 = 32767, x2 = 0, y2 = 0;
  bool operator==(const PlotBox&) const = default;
};

// The operand as the plot receives it.
struct PlotSource {
  const float* dataPtr = nullptr;
  int zType = kPerComune;                    // ZoningMode; in mode 2 the operand is filtered on one zone
  int zFilter = -1;                          // the operand's filter zone, mode 2
  const std::vector<int>* zIndex = nullptr;  // comune -> zone
  int nZon = 0;                              // rows of the operand
};

// Whether comune i belongs to the plot's selection for the bounding box and
// the drawing: every comune but in mode 2, where only the filter zone's.
bool PlotSelects(const PlotSource& source, int comune);

// From the whole geometry when the state holds it, else from COMUNI.VEC.
PlotBox PlotBounds(const Kab& kab, const PlotSource& source);

// The row of the operand whose value comune i is drawn with, -1 for none,
// for every comune of the register in order.
std::vector<int> PlotRows(const Kab& kab, const PlotSource& source);

// The brush of a comune without a zone in macrozone mode: none of the 16.
inline constexpr int kNoZoneBrush = -1;
inline constexpr Rgb kNoZoneColor{211, 211, 211};  // a light grey that no class brush has
// Its hatch: diagonal lines over the grey, which no class's flat colour can
// be taken for, whatever the ramp.
inline constexpr Rgb kNoZoneHatch{105, 105, 105};
inline constexpr const char* kNoZoneText = "Fuori zona";
// The brush of a comune whose value is no finite number (nan, inf): in no class.
inline constexpr int kInvalidBrush = -2;
inline constexpr Rgb kInvalidColor{255, 0, 255};  // a magenta that no palette or ramp has

struct PlotPolygon {
  int comune = 0;
  int brush = 0;              // 0..15, or kNoZoneBrush
  std::vector<Point> points;  // its outline of COMUNI.VEC, when the map has no whole geometry
};

// Map units to pixels: the box as large as fits in (0, 0) - (width, height),
// with the same scale both ways, centred on the side it leaves free; y downward.
struct MapTransform {
  double sx = 1.0, sy = 1.0;
  int x1 = 0, y1 = 0;
  double ox = 0.0, oy = 0.0;  // the padding of the free side
  double x(double mapX) const { return ox + (mapX - x1) * sx; }
  double y(double mapY) const { return oy + (mapY - y1) * sy; }
};
MapTransform MakeTransform(const PlotBox& box, int width, int height);

// One legend row in pixels: the colour box and where its text starts.
struct LegendRow {
  int left, top, right, bottom;
  int textX, textY;
};
LegendRow LegendLayout(int k, int plotNumColors, int legendLeft, int height);

// A zone's name on the map, over the polygons of its comuni.
struct MapLabel {
  std::string name;
  std::vector<int> polygons;  // indices into ThematicMap::polygons
};

// Everything the window paints, made once when it opens.
struct ThematicMap {
  int zType = kPerComune;
  PlotBox box;
  PlotStatistics stats;
  PlotClasses classes;
  std::array<Rgb, kPlotBrushes> colors{};
  Rgb outline{255, 0, 0};                 // red about the classic palette, grey about a ramp
  std::vector<PlotPolygon> polygons;      // comuni in register order, each with points
  std::vector<int> counts;                // values (comuni or zones) in each class
  std::vector<std::string> legend;        // the text beside each class's box in the window
  std::vector<std::string> reportLegend;  // in an exported or printed map: Italian numbers
  std::string legendTitle;                // above the legend of a report, empty for none
  std::string title;                      // the operand's title, or the report's
  std::string subtitle;                   // the report's: the scale and the articulation by default
  std::string scale;                      // the scale used, "Scala: ..."
  // The comuni that the zoning leaves out, when there are some: the legend's
  // line after the classes ("Fuori zona").
  std::string noZoneLegend;
  std::vector<MapLabel> labels;  // the zones' names, when the report shows them
  MapReport report;              // the page and resolution of the report
  double metresPerUnit = 0;      // of the map units on the ground; 0: no scale bar, no north arrow
  // The whole geometry the polygons are drawn from (every part and hole of
  // comune p.comune), or null: their 40-point outlines. Its source is the
  // exported picture's credit line.
  std::shared_ptr<const BoundaryShapes> shapes;
  std::string credit;
  // The values that are no finite number, in no class; when there are some,
  // the legend's last line after the classes ("Valori non validi").
  int invalid = 0;
  std::string invalidLegend;
};

// The colour of a polygon's brush: a class's, or the grey or magenta of no class.
Rgb BrushColor(const ThematicMap& map, int brush);

// The values the plot draws of operand s, one per row: each row's first
// articulation. A Puntuale block holds a row's articulations side by side, so
// its first articulation is every numArt-th value; of a Relazionale block the
// first articulation's relations of row kab.plotRow, or of column kab.plotColumn.
Block PlottedValues(const Kab& kab, int s);
// Which relations a Relazionale operand's map draws: "Da <row>" or
// "Verso <column>"; empty for a Puntuale operand.
std::string PlotRelation(const Kab& kab, int s);
// The map window's title: empty, or for an operand of several articulations
// the one plotted, "1^ Articolazione: <name>".
std::string PlotTitle(const Kab& kab, int s);

ThematicMap MakeThematicMap(const Kab& kab, const PlotOptions& options, const PlotRequest& request);
// With the options of the run.
ThematicMap MakeThematicMap(const Kab& kab, const Block& dataMatrix, int zonType, int zonFilter,
                            const std::vector<int>& zonIndex, int numZon);

}  // namespace kab
