#include "commands/thematic_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/operand_table.h"

namespace kab {

PlotOptions PlotOptionsOf(const Kab& kab) {
  return {kab.colorType,  kab.numColors,   kab.displayBN,  kab.limits,     kab.colorRamp,
          kab.showCounts, kab.reverseRamp, kab.rampCentre, kab.centreValue};
}

std::array<Rgb, kPlotBrushes> PlotBrushColors(int displayBN) {
  std::array<Rgb, kPlotBrushes> colors{};
  for (int k = 0; k < kPlotBrushes; ++k) {
    if (displayBN) {
      // Steps of 17: brush 0 is black, brush 5 is 85 and brush 15 is 255.
      const int g = k * 255 / 15;
      colors[k] = {g, g, g};
      continue;
    }
    // The remainder picks the intensity and the quotient the hue: brush 6 has 6 % 4 = 2, so 192,
    // and 6 / 4 = 1, so green.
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
  // Limit 0 is never tested, so a value below it lands in class 0. With limits 0, 10, 20 the value
  // 10 is class 0, 15 is class 1 and 25 is class 2. The negated comparison sends NaN to the last
  // class.
  int k = 1;
  while (k < plotNumColors && !(plotLimits[k] >= val)) ++k;
  return k - 1;
}

namespace {

std::string rangeText(double low, double high) {
  // Room enough for the callers, which pass floats: the longest is 43 characters with its sign,
  // twice that and the dash make 89.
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

std::string ItalianNumber(double value, int decimals) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 12), value);
  std::string plain = buffer;
  if (plain.find_first_not_of("-0.") == std::string::npos && plain[0] == '-') plain.erase(0, 1);  // no "-0"
  const std::size_t sign = plain[0] == '-' ? 1 : 0;
  const std::size_t point = plain.find('.');
  const std::size_t digits = (point == std::string::npos ? plain.size() : point) - sign;
  std::string italian = plain.substr(0, sign);
  for (std::size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) italian += '.';
    italian += plain[sign + i];
  }
  if (point != std::string::npos) italian += ',' + plain.substr(point + 1);
  return italian;
}

int DecimalsToTell(const std::vector<double>& numbers) {
  double largest = 0, smallest = INFINITY;  // of the sizes, the smallest above 0
  for (double v : numbers) {
    largest = std::max(largest, std::fabs(v));
    if (v != 0) smallest = std::min(smallest, std::fabs(v));
  }
  // Written as it is: 2.5 as "2,5", not "3", within a float's precision.
  const auto asTheyAre = [&](int d) {
    const double unit = std::pow(10.0, -d);
    return std::all_of(numbers.begin(), numbers.end(),
                       [&](double v) { return std::fabs(std::round(v / unit) * unit - v) <= 2e-7 * std::fabs(v); });
  };
  const auto apart = [&](int d) {
    for (std::size_t i = 0; i < numbers.size(); ++i)
      for (std::size_t j = i + 1; j < numbers.size(); ++j)
        if (numbers[i] != numbers[j] && ItalianNumber(numbers[i], d) == ItalianNumber(numbers[j], d)) return false;
    return true;
  };
  if (asTheyAre(0)) return 0;
  // Below 1 the digits count from the first that is not 0: 0.0092 takes up
  // to four significant digits, and 0.0000135 does not read "0,000".
  const auto lead = [](double v) { return -static_cast<int>(std::floor(std::log10(v))); };
  const int least = largest < 1 ? lead(smallest) : 0;
  const int most = std::max({4, largest < 1 ? 3 + lead(largest) : 0, least});
  for (int d = 1; d <= most; ++d)
    if (asTheyAre(d)) return d;
  // Else the fewest that tell them apart, with two significant digits of
  // the largest at least: 0.12 and 0.65 are not "0" and "1".
  const int fewest = std::clamp(std::max(1 + lead(largest), least), 0, most);
  for (int d = fewest; d < most; ++d)
    if (apart(d)) return d;
  return most;
}

std::string LegendText(const PlotClasses& classes, const PlotStatistics& stats, int k) {
  // The last class has no next limit, so its range ends at the maximum: four linear classes over 0
  // to 100 end with "75.00 - 100.00".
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
  // The zone table is read only in mode 2 with a filter zone, and must then have an entry for the
  // comune.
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
  // With filter zone 3 and zones {3, 1, 3} the rows are 0, -1, 1. Per macrozone the zone number
  // itself is the row, so all comuni of a zone share one value.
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
  t.sx = t.sy = std::min(static_cast<double>(width) / ex, static_cast<double>(height) / ey);
  t.ox = (width - ex * t.sx) / 2;
  t.oy = (height - ey * t.sy) / 2;
  return t;
}

LegendRow LegendLayout(int k, int plotNumColors, int legendLeft, int height) {
  const int n = plotNumColors;
  // The height is split into n + 2 slots, leaving one free above and one below: for 4 classes on
  // 600 pixels row 0 spans 100 to 200 and row 3 spans 400 to 500. Multiplying before dividing
  // makes each bottom equal the next top, without gaps from rounding.
  const int top = (k + 1) * height / (n + 2);
  return {legendLeft, top, legendLeft + 16, (k + 2) * height / (n + 2), legendLeft + 20, top};
}

namespace {

// Whether a Relazionale operand's map draws a column, and which row or column.
std::pair<bool, int> plottedRelation(const Kab& kab, const Operand& op) {
  if (kab.plotColumn >= 0 && kab.plotColumn < op.numRows) return {true, kab.plotColumn};
  return {false, std::clamp(kab.plotRow, 0, std::max(op.numRows - 1, 0))};
}

}  // namespace

Block PlottedValues(const Kab& kab, int s) {
  const Operand& op = kab.operands[static_cast<std::size_t>(s)];
  const Block& block = *op.dataMatrix;
  const std::size_t rows = static_cast<std::size_t>(std::max(op.numRows, 0));
  Block values;
  if (op.dataType == kPuntuale) {
    const std::size_t stride = static_cast<std::size_t>(std::max(op.numArt, 1));
    for (std::size_t r = 0; r < rows && r * stride < block.size(); ++r) values.push_back(block[r * stride]);
    return values;
  }
  // Row i's relations of articulation 0 begin at i * numArt * numRows.
  const std::size_t stride = static_cast<std::size_t>(std::max(op.numArt, 1)) * rows;
  const auto [column, k0] = plottedRelation(kab, op);
  const auto fixed = static_cast<std::size_t>(k0);
  for (std::size_t k = 0; k < rows; ++k) {
    const std::size_t at = column ? k * stride + fixed : fixed * stride + k;
    if (at >= block.size()) break;
    values.push_back(block[at]);
  }
  return values;
}

std::string PlotRelation(const Kab& kab, int s) {
  const Operand& op = kab.operands[static_cast<std::size_t>(s)];
  if (op.dataType != kRelazionale || op.numRows <= 0) return {};
  const NameList names = op.rowNames ? *op.rowNames : rowNamesFor(kab, op);
  const auto [column, k] = plottedRelation(kab, op);
  const std::string name =
      static_cast<std::size_t>(k) < names.size() ? names[static_cast<std::size_t>(k)] : std::to_string(k + 1);
  return (column ? "Verso " : "Da ") + name;
}

std::string PlotTitle(const Kab& kab, int s) {
  const Operand& op = kab.operands[static_cast<std::size_t>(s)];
  if (op.numArt <= 1) return {};
  const std::string& name = op.dataNames[0];
  return name.empty() ? "1^ Articolazione" : "1^ Articolazione: " + name;
}

namespace {

// Where each class's colour lies on the ramp, 0 to 1: evenly spread, or on a
// diverging ramp centred, the middle colour at the centre and each side as
// far out as its class's middle lies from it, both sides at one scale.
std::vector<double> rampPositions(const ThematicMap& map, const PlotOptions& options) {
  const int n = map.classes.plotNumColors;
  std::vector<double> t;
  for (int k = 0; k < n; ++k) t.push_back(n == 1 ? 0.5 : static_cast<double>(k) / (n - 1));
  if (IsDivergingRamp(options.colorRamp) && options.rampCentre != kCentreNone) {
    const double centre = options.rampCentre == kCentreMean ? map.stats.av : options.centreValue;
    std::vector<double> low, high;
    double reach = 0;
    for (int k = 0; k < n; ++k) {
      low.push_back(map.classes.plotLimits[k]);
      high.push_back(k == n - 1 ? map.stats.max : map.classes.plotLimits[k + 1]);
      reach = std::max(reach, std::fabs((low[k] + high[k]) / 2 - centre));
    }
    for (int k = 0; k < n; ++k) {
      const double offset = (low[k] + high[k]) / 2 - centre;
      const bool holdsCentre = low[k] <= centre && centre <= high[k];
      t[k] = holdsCentre || reach == 0 ? 0.5 : 0.5 + 0.5 * offset / reach;
    }
  }
  if (options.reverseRamp)
    for (double& x : t) x = 1 - x;
  return t;
}

// The class colours of a ramp: class k takes brush k.
void applyRamp(ThematicMap& map, const PlotOptions& options) {
  const std::vector<double> t = rampPositions(map, options);
  for (std::size_t k = 0; k < t.size(); ++k) {
    const Rgb c = RampColorAt(options.colorRamp, t[k]);
    map.colors[k] = options.displayBN ? ToGrey(c) : c;
    map.classes.colIndex[k] = static_cast<int>(k);
  }
  map.outline = {96, 96, 96};
}

// The classic palette reversed: the last class takes the first's brush.
void reverseBrushes(PlotClasses& classes) {
  std::reverse(classes.colIndex.begin(), classes.colIndex.begin() + classes.plotNumColors);
}

// The low and high end of each class: its limits, or with one value per
// class the least and largest of the values it gathers.
std::vector<std::pair<double, double>> classRanges(const ThematicMap& map, const PlotOptions& options,
                                                   const std::vector<float>& finite) {
  const int n = map.classes.plotNumColors;
  std::vector<std::pair<double, double>> ranges;
  for (int k = 0; k < n; ++k)
    ranges.emplace_back(map.classes.plotLimits[k], k == n - 1 ? map.stats.max : map.classes.plotLimits[k + 1]);
  if (!mapScaleOf(options.colorType).oneValuePerClass) return ranges;
  for (auto& r : ranges) r = {1.0e30, -1.0e30};
  for (float v : finite) {
    auto& r = ranges[static_cast<std::size_t>(map.classes.ClassOf(v))];
    r = {std::min<double>(r.first, v), std::max<double>(r.second, v)};
  }
  return ranges;
}

// The legend in Italian numbers that tell the limits apart; a class of one
// value names it alone.
std::vector<std::string> italianLines(const std::vector<std::pair<double, double>>& ranges) {
  std::vector<double> numbers;
  for (const auto& [low, high] : ranges) numbers.insert(numbers.end(), {low, high});
  const int decimals = DecimalsToTell(numbers);
  std::vector<std::string> lines;
  for (const auto& [low, high] : ranges)
    lines.push_back(low == high ? ItalianNumber(low, decimals)
                                : ItalianNumber(low, decimals) + " - " + ItalianNumber(high, decimals));
  return lines;
}

void addCounts(std::vector<std::string>& lines, const std::vector<int>& counts) {
  for (std::size_t k = 0; k < lines.size(); ++k) lines[k] += " (" + std::to_string(counts[k]) + ")";
}

// The zones' names over their comuni: the comuni's own per comune, the
// macrozones' per macrozone; none past kMaxLabelledZones unless asked for.
std::vector<MapLabel> zoneLabels(const Kab& kab, const ThematicMap& map, const std::vector<int>& rows, int labels) {
  std::vector<MapLabel> made;
  std::vector<int> labelOfRow;
  for (std::size_t p = 0; p < map.polygons.size(); ++p) {
    const int comune = map.polygons[p].comune;
    const int row = rows[static_cast<std::size_t>(comune)];
    if (row < 0) continue;
    if (map.zType != kPerMacrozone) {
      const auto c = static_cast<std::size_t>(comune);
      if (c < kab.comNames.size()) made.push_back({kab.comNames[c], {static_cast<int>(p)}});
      continue;
    }
    if (labelOfRow.size() <= static_cast<std::size_t>(row)) labelOfRow.resize(static_cast<std::size_t>(row) + 1, -1);
    int& label = labelOfRow[static_cast<std::size_t>(row)];
    if (label < 0) {
      label = static_cast<int>(made.size());
      const auto zone = static_cast<std::size_t>(row);
      made.push_back({zone < kab.zonNames.size() ? kab.zonNames[zone] : std::to_string(row + 1), {}});
    }
    made[static_cast<std::size_t>(label)].polygons.push_back(static_cast<int>(p));
  }
  if (labels == 0 || (labels < 0 && static_cast<int>(made.size()) > kMaxLabelledZones)) return {};
  return made;
}

}  // namespace

ThematicMap MakeThematicMap(const Kab& kab, const Block& dataMatrix, int zonType, int zonFilter,
                            const std::vector<int>& zonIndex, int numZon) {
  // Never more values than the block holds.
  const auto count = static_cast<std::ptrdiff_t>(std::clamp(numZon, 0, static_cast<int>(dataMatrix.size())));
  // The request refers to zonIndex without copying it. The finished map holds no reference to it,
  // so the table need only outlive this call.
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
  map.report = request.report;
  map.title = request.report.title.empty() ? request.title : request.report.title;
  map.scale = "Scala: " + std::string(mapScaleOf(options.colorType).dialogText);
  map.subtitle = !request.report.subtitle.empty() ? request.report.subtitle
                 : request.articulation.empty()   ? map.scale
                                                  : map.scale + " - " + request.articulation;
  map.legendTitle = request.report.unit.empty() ? request.articulation : request.report.unit;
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
    applyRamp(map, options);
  else if (options.reverseRamp)
    reverseBrushes(map.classes);
  map.counts.assign(static_cast<std::size_t>(map.classes.plotNumColors), 0);
  for (float v : finite) ++map.counts[static_cast<std::size_t>(map.classes.ClassOf(v))];
  // The window's legend of the seed's scales writes "%.2f - %.2f" as it always has.
  map.reportLegend = italianLines(classRanges(map, options, finite));
  if (mapScaleOf(options.colorType).groupedLegend) {
    map.legend = map.reportLegend;
  } else {
    for (int k = 0; k < map.classes.plotNumColors; ++k) map.legend.push_back(LegendText(map.classes, map.stats, k));
  }
  if (options.showCounts) {
    addCounts(map.legend, map.counts);
    addCounts(map.reportLegend, map.counts);
  }
  if (map.invalid > 0)
    map.invalidLegend = "Valori non validi" + (options.showCounts ? " (" + std::to_string(map.invalid) + ")" : "");
  map.shapes = kab.boundaryShapes;
  map.credit = (map.shapes ? "Confini: " + map.shapes->source + " - " : std::string()) + "Elaborazione: Corvana";
  if (map.shapes) map.metresPerUnit = map.shapes->metresPerUnit;
  const std::vector<int> rows = PlotRows(kab, source);
  int leftOutCount = 0;
  for (int i = 0; i < kab.numCom; ++i) {
    const int row = rows[static_cast<std::size_t>(i)];
    const int count =
        map.shapes ? static_cast<int>(map.shapes->comuni[static_cast<std::size_t>(i)].size()) : kab.comNumPoint[i];
    // Per macrozone a comune that the zoning leaves out is drawn in a grey of
    // its own, so the map has no holes and shows what the zoning leaves out.
    const bool leftOut = row < 0 && request.zonType == kPerMacrozone;
    if ((row < 0 && !leftOut) || count == 0) continue;
    leftOutCount += leftOut;
    const auto first = kab.comPoints.begin() + i * kMaxPoints;
    const int brush = leftOut                               ? kNoZoneBrush
                      : !std::isfinite(source.dataPtr[row]) ? kInvalidBrush
                                                            : map.classes.GetColorIndex(source.dataPtr[row]);
    map.polygons.push_back({i, brush, map.shapes ? std::vector<Point>{} : std::vector<Point>(first, first + count)});
  }
  if (leftOutCount > 0)
    map.noZoneLegend = kNoZoneText + (options.showCounts ? " (" + std::to_string(leftOutCount) + ")" : "");
  map.labels = zoneLabels(kab, map, rows, request.report.labels);
  return map;
}

Rgb BrushColor(const ThematicMap& map, int brush) {
  if (brush == kNoZoneBrush) return kNoZoneColor;
  if (brush == kInvalidBrush) return kInvalidColor;
  return map.colors[static_cast<std::size_t>(brush)];
}

}  // namespace kab
