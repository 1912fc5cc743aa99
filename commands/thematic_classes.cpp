#include "commands/thematic_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kab {

PlotOptions PlotOptionsOf(const Kab& kab) {
  return {kab.colorType, kab.numColors, kab.displayBN, kab.limits, kab.colorRamp, kab.showCounts};
}

std::array<Rgb, kPlotBrushes> PlotBrushColors(int displayBN) {
  std::array<Rgb, kPlotBrushes> colors{};
  for (int k = 0; k < kPlotBrushes; ++k) {
    if (displayBN) {
      const int g = k * 255 / 15;
      colors[k] = {g, g, g};
      continue;
    }
    const int c = colTab[k % 4];
    switch (k / 4) {
      case 0:
        colors[k] = {c, 0, 0};
        break;
      case 1:
        colors[k] = {0, c, 0};
        break;
      case 2:
        colors[k] = {0, 0, c};
        break;
      default:
        colors[k] = {c, c, c};
        break;
    }
  }
  return colors;
}

PlotStatistics PlotStats(const float* values, int nZon) {
  PlotStatistics s;
  float sum = 0.0f;
  for (int r = 0; r < nZon; ++r) {
    const float v = values[r];
    if (v < s.min) s.min = v;
    if (v > s.max) s.max = v;
    sum = static_cast<float>(static_cast<double>(sum) + v);
  }
  // An operand without rows (or without a finite value) has no mean: it
  // stays 0 rather than 0 / 0, and the classes span 0 to 1, not the search's start values.
  if (nZon > 0) s.av = static_cast<float>(static_cast<double>(sum) / nZon);
  if (nZon == 0) s.min = 0.0f, s.max = 1.0f;
  if (s.max == s.min) s.max = static_cast<float>(static_cast<double>(s.min) + 1.0);
  float squares = 0.0f;
  for (int r = 0; r < nZon; ++r) {
    const double d = static_cast<double>(values[r]) - s.av;
    squares = static_cast<float>(static_cast<double>(squares) + d * d);
  }
  // The standard deviation: the root of the mean square, so the limits do
  // not close in on the mean as the number of comuni grows.
  if (nZon > 0) s.sigma = static_cast<float>(std::sqrt(static_cast<double>(squares) / nZon));
  return s;
}

int PlotClasses::ClassOf(double val) const {
  int k = 1;
  while (k < plotNumColors && !(plotLimits[k] >= val)) ++k;
  return k - 1;
}

namespace {

std::string rangeText(double low, double high) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.2f - %.2f", low, high);
  return buffer;
}

}  // namespace

PlotClasses MakeClasses(const PlotOptions& options, const PlotStatistics& stats, const float* values, int nZon) {
  const MapScale& scale = mapScaleOf(options.colorType);
  const std::vector<double> v(values, values + std::max(nZon, 0));
  std::vector<double> limits = scale.limits({v, std::clamp(options.numColors, 1, kPlotBrushes), stats, options.limits});
  if (limits.empty()) limits.push_back(0.0);  // no value: one class
  PlotClasses c;
  c.plotNumColors = static_cast<int>(std::min<std::size_t>(limits.size(), kPlotBrushes));
  const int n = c.plotNumColors;
  for (int k = 0; k < n; ++k) {
    // A single class has no spread of brushes to take: it takes brush 0.
    const auto kk = static_cast<std::size_t>(k);
    c.colIndex[k] = kk < scale.brushes.size() ? scale.brushes[kk] : n == 1 ? 0 : k * 15 / (n - 1);
    c.plotLimits[k] = static_cast<float>(limits[kk]);
  }
  return c;
}

PlotClasses MakeClasses(int colorType, int numColors, const std::array<float, 16>& limits,
                        const PlotStatistics& stats) {
  PlotOptions options;
  options.colorType = colorType;
  options.numColors = numColors;
  options.limits = limits;
  return MakeClasses(options, stats, nullptr, 0);
}

std::string GroupedNumber(double value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  const std::string plain = buffer;
  const std::size_t sign = plain[0] == '-' ? 1 : 0;
  const std::size_t point = plain.find('.');
  const std::size_t digits = (point == std::string::npos ? plain.size() : point) - sign;
  std::string grouped = plain.substr(0, sign);
  for (std::size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) grouped += ' ';
    grouped += plain[sign + i];
  }
  return grouped + plain.substr(sign + digits);
}

std::string LegendText(const PlotClasses& classes, const PlotStatistics& stats, int k) {
  const float high = k == classes.plotNumColors - 1 ? stats.max : classes.plotLimits[k + 1];
  return rangeText(classes.plotLimits[k], high);
}

std::string LegendWidthText(const PlotStatistics& stats) {
  return rangeText(stats.max, stats.max);
}

bool PlotSelects(const PlotSource& source, int comune) {
  // A mode-2 operand without a filter zone holds one row per comune: it is
  // drawn as an operand per comune.
  if (source.zType != kPerComuneFiltered || source.zFilter == -1) return true;
  return (*source.zIndex)[static_cast<std::size_t>(comune)] == source.zFilter;
}

PlotBox PlotBounds(const Kab& kab, const PlotSource& source) {
  PlotBox box;
  const auto take = [&box](double x, double y) {
    box.x2 = std::max(box.x2, static_cast<int>(std::ceil(x)));
    box.y2 = std::max(box.y2, static_cast<int>(std::ceil(y)));
    box.x1 = std::min(box.x1, static_cast<int>(std::floor(x)));
    box.y1 = std::min(box.y1, static_cast<int>(std::floor(y)));
  };
  for (int i = 0; i < kab.numCom; ++i) {
    if (!PlotSelects(source, i)) continue;
    if (kab.boundaryShapes) {
      for (const MapRing& ring : kab.boundaryShapes->comuni[static_cast<std::size_t>(i)])
        for (const MapPoint& p : ring) take(p.x, p.y);
      continue;
    }
    for (int j = 0; j < kab.comNumPoint[i]; ++j) {
      const Point& p = kab.comPoints[static_cast<std::size_t>(i * kMaxPoints + j)];
      take(p.x, p.y);
    }
  }
  return box;
}

std::vector<int> PlotRows(const Kab& kab, const PlotSource& source) {
  std::vector<int> rows(static_cast<std::size_t>(kab.numCom), -1);
  int k = 0;  // mode 2: the rows follow the filter zone's comuni in register order
  for (int i = 0; i < kab.numCom; ++i) {
    int row = -1;
    if (source.zType == kPerMacrozone)
      row = (*source.zIndex)[static_cast<std::size_t>(i)];
    else if (source.zType != kPerComuneFiltered || source.zFilter == -1)
      row = i;
    else if (PlotSelects(source, i))
      row = k++;
    // A comune without a zone, or beyond the operand's rows, has no value.
    rows[static_cast<std::size_t>(i)] = row >= 0 && row < source.nZon ? row : -1;
  }
  return rows;
}

MapTransform MakeTransform(const PlotBox& box, int width, int height) {
  // An empty box (no outline point, or one line of points) maps as if one unit wide.
  const int ex = box.x2 > box.x1 ? box.x2 - box.x1 : 1;
  const int ey = box.y2 > box.y1 ? box.y2 - box.y1 : 1;
  MapTransform t;
  t.x1 = box.x2 >= box.x1 ? box.x1 : 0;
  t.y1 = box.y2 >= box.y1 ? box.y1 : 0;
  t.sx = static_cast<double>(width) / ex;
  t.sy = static_cast<double>(height) / ey;
  return t;
}

LegendRow LegendLayout(int k, int plotNumColors, int legendLeft, int height) {
  const int n = plotNumColors;
  const int top = (k + 1) * height / (n + 2);
  return {legendLeft, top, legendLeft + 16, (k + 2) * height / (n + 2), legendLeft + 20, top};
}

Block PlottedValues(const Kab& kab, int s) {
  const Operand& op = kab.operands[static_cast<std::size_t>(s)];
  const Block& block = *op.dataMatrix;
  const std::size_t rows = static_cast<std::size_t>(std::max(op.numRows, 0));
  const std::size_t stride = op.dataType == kPuntuale ? static_cast<std::size_t>(std::max(op.numArt, 1)) : 1;
  Block values;
  for (std::size_t r = 0; r < rows && r * stride < block.size(); ++r) values.push_back(block[r * stride]);
  return values;
}

std::string PlotTitle(const Kab& kab, int s) {
  const Operand& op = kab.operands[static_cast<std::size_t>(s)];
  if (op.numArt <= 1) return {};
  const std::string& name = op.dataNames[0];
  return name.empty() ? "1^ Articolazione" : "1^ Articolazione: " + name;
}

namespace {

// The class colours of a ramp: class k takes brush k.
void applyRamp(ThematicMap& map, int ramp, int displayBN) {
  const std::vector<Rgb> colors = RampColors(ramp, map.classes.plotNumColors);
  for (std::size_t k = 0; k < colors.size(); ++k) {
    map.colors[k] = displayBN ? ToGrey(colors[k]) : colors[k];
    map.classes.colIndex[k] = static_cast<int>(k);
  }
  map.outline = {96, 96, 96};
}

// The legend lines; the new scales part the thousands of large values, and
// the counts follow in brackets when asked for.
// The legend of a scale of one value per class names the class's value, or
// the least and largest of the values its last class gathers.
std::vector<std::string> valueLegend(const ThematicMap& map, const std::vector<float>& finite) {
  const std::size_t n = static_cast<std::size_t>(map.classes.plotNumColors);
  std::vector<float> low(n, 1.0e30f), high(n, -1.0e30f);
  for (float v : finite) {
    const auto k = static_cast<std::size_t>(map.classes.ClassOf(v));
    low[k] = std::min(low[k], v);
    high[k] = std::max(high[k], v);
  }
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < n; ++k)
    lines.push_back(low[k] == high[k] ? GroupedNumber(low[k]) : GroupedNumber(low[k]) + " - " + GroupedNumber(high[k]));
  return lines;
}

std::vector<std::string> legendLines(const ThematicMap& map, const PlotOptions& options,
                                     const std::vector<float>& finite) {
  if (mapScaleOf(options.colorType).oneValuePerClass) {
    std::vector<std::string> lines = valueLegend(map, finite);
    if (options.showCounts)
      for (std::size_t k = 0; k < lines.size(); ++k) lines[k] += " (" + std::to_string(map.counts[k]) + ")";
    return lines;
  }
  const int n = map.classes.plotNumColors;
  double largest = std::fabs(map.stats.max);
  for (int k = 0; k < n; ++k) largest = std::max(largest, std::fabs(static_cast<double>(map.classes.plotLimits[k])));
  const bool grouped = mapScaleOf(options.colorType).groupedLegend && largest >= 10000.0;
  std::vector<std::string> lines;
  for (int k = 0; k < n; ++k) {
    const double high = k == n - 1 ? map.stats.max : map.classes.plotLimits[k + 1];
    std::string line = grouped ? GroupedNumber(map.classes.plotLimits[k]) + " - " + GroupedNumber(high)
                               : LegendText(map.classes, map.stats, k);
    if (options.showCounts) line += " (" + std::to_string(map.counts[static_cast<std::size_t>(k)]) + ")";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

ThematicMap MakeThematicMap(const Kab& kab, const Block& dataMatrix, int zonType, int zonFilter,
                            const std::vector<int>& zonIndex, int numZon) {
  // Never more values than the block holds.
  const auto count = static_cast<std::ptrdiff_t>(std::clamp(numZon, 0, static_cast<int>(dataMatrix.size())));
  return MakeThematicMap(kab, PlotOptionsOf(kab),
                         {Block(dataMatrix.begin(), dataMatrix.begin() + count), zonType, zonFilter, zonIndex, "", ""});
}

ThematicMap MakeThematicMap(const Kab& kab, const PlotOptions& options, const PlotRequest& request) {
  PlotSource source;
  source.dataPtr = request.values.data();
  source.zType = request.zonType;
  source.zFilter = request.zonFilter;
  source.zIndex = &request.zonIndex;
  source.nZon = static_cast<int>(request.values.size());

  ThematicMap map;
  map.zType = request.zonType;
  map.title = request.title;
  map.scale = "Scala: " + std::string(mapScaleOf(options.colorType).dialogText);
  map.box = PlotBounds(kab, source);
  // The classes are those of the finite values; the others go in no class.
  std::vector<float> finite;
  for (int r = 0; r < source.nZon; ++r)
    if (std::isfinite(source.dataPtr[r])) finite.push_back(source.dataPtr[r]);
  map.invalid = source.nZon - static_cast<int>(finite.size());
  const int nFinite = static_cast<int>(finite.size());
  map.stats = PlotStats(finite.data(), nFinite);
  map.classes = MakeClasses(options, map.stats, finite.data(), nFinite);
  map.colors = PlotBrushColors(options.displayBN);
  if (options.colorRamp > RAMP_CLASSICA && options.colorRamp < kColorRamps)
    applyRamp(map, options.colorRamp, options.displayBN);
  map.counts.assign(static_cast<std::size_t>(map.classes.plotNumColors), 0);
  for (float v : finite) ++map.counts[static_cast<std::size_t>(map.classes.ClassOf(v))];
  map.legend = legendLines(map, options, finite);
  if (map.invalid > 0)
    map.invalidLegend = "Valori non validi" + (options.showCounts ? " (" + std::to_string(map.invalid) + ")" : "");
  map.shapes = kab.boundaryShapes;
  if (map.shapes) map.credit = "Confini: " + map.shapes->source;
  const std::vector<int> rows = PlotRows(kab, source);
  for (int i = 0; i < kab.numCom; ++i) {
    const int row = rows[static_cast<std::size_t>(i)];
    const int count =
        map.shapes ? static_cast<int>(map.shapes->comuni[static_cast<std::size_t>(i)].size()) : kab.comNumPoint[i];
    // Per macrozone a comune that the zoning leaves out is drawn in a grey of
    // its own, so the map has no holes and shows what the zoning leaves out.
    const bool leftOut = row < 0 && request.zonType == kPerMacrozone;
    if ((row < 0 && !leftOut) || count == 0) continue;
    const auto first = kab.comPoints.begin() + i * kMaxPoints;
    const int brush = leftOut                               ? kNoZoneBrush
                      : !std::isfinite(source.dataPtr[row]) ? kInvalidBrush
                                                            : map.classes.GetColorIndex(source.dataPtr[row]);
    map.polygons.push_back({i, brush, map.shapes ? std::vector<Point>{} : std::vector<Point>(first, first + count)});
  }
  return map;
}

Rgb BrushColor(const ThematicMap& map, int brush) {
  if (brush == kNoZoneBrush) return kNoZoneColor;
  if (brush == kInvalidBrush) return kInvalidColor;
  return map.colors[static_cast<std::size_t>(brush)];
}

}  // namespace kab
