// The scales of the thematic map, one record each: the number the state
// keeps, the text of the options' dialog, the name corvana-cli's --scala
// takes and the function that makes the class limits. Each record is defined
// in its own file of commands/map_scales/ and listed in
// commands/map_scales/registered.h; the dialog, the map and the command
// line read them from here.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kab {

struct PlotStatistics;

// The numbers of the scales that code names; the state's colorType holds
// one. The three scales of old come first.
enum PlotScale : int {
  SCALE_LINEARE = 0,          // "Automatica Lineare": equal-width classes
  SCALE_MEDIA_VARIANZA,       // "Automatica Media-Varianza": three classes about the mean
  SCALE_MANUALE,              // "Manuale": the limits typed in
  SCALE_QUANTILI,             // classes of equal count
  SCALE_NATURALI,             // "Intervalli Naturali": Fisher-Jenks natural breaks
  SCALE_ARROTONDATA,          // limits on round numbers
  SCALE_TESTA_CODA,           // head/tail breaks; the count follows from the values
  SCALE_PERCENTILI,           // up to the 1st, 10th, 50th, 90th and 99th percentile
  SCALE_BOX_MAP,              // quartiles, and the outliers beyond 1.5 interquartile ranges
  SCALE_DEVIAZIONE_STANDARD,  // classes one standard deviation wide about the mean
  SCALE_LOGARITMICA,          // equal widths in log10
  SCALE_VALORI_UNICI,         // one class per distinct value
};

// What a scale makes its limits of.
struct ScaleInput {
  const std::vector<double>& values;   // the plotted values, one per row
  int classes;                         // the classes asked for, 1 to 16
  const PlotStatistics& stats;         // of the same values
  const std::array<float, 16>& typed;  // the limits typed in the options
};

// The limits in the form of PlotClasses::plotLimits: [0] the lower bound of
// class 0, [k] the upper limit of class k - 1; n limits make n classes, and
// none makes one class at 0.
using ClassLimits = std::vector<double> (*)(const ScaleInput&);

struct MapScale {
  int id;                       // its colorType; the scales are listed in the order of their ids from 0
  std::string_view dialogText;  // its button in "Opzioni Grafico...", and the picture's "Scala: ..."
  std::string_view cliName;     // corvana-cli mappa --scala NAME
  ClassLimits limits;
  bool countFromValues = false;       // the values fix the number of classes: "N. Colori" is closed, no --classi
  bool typedLimits = false;           // the limits are typed in: the fields open, --limiti
  bool groupedLegend = false;         // made from the values: the window's legend too writes Italian numbers
  bool oneValuePerClass = false;      // the legend names each class's value
  std::span<const int> brushes = {};  // the brush of each class in the classic palette; empty: spread over the 16
};

const std::vector<MapScale>& mapScales();
const MapScale* findMapScale(int id);
// The dialog texts in order, as PLOTOPTBOX takes them.
std::vector<std::string> mapScaleTexts();
// The name ignoring case, as the command line takes it.
const MapScale* findMapScaleByCliName(std::string_view name);
// The names as a message lists them: "lineare, media-varianza, ... o testa-coda".
std::string mapScaleCliChoices();

// The scale a colorType draws with: a number beyond the list takes the
// nearest scale, as the map always has.
const MapScale& mapScaleOf(int colorType);

}  // namespace kab
