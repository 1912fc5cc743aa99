/*
 * Follows an operand's values on their way to a coloured map, first step by step and then through
 * the menu commands. PlotStats reduces the values to minimum, maximum, mean and deviation,
 * MakeClasses turns these into limits and brush numbers, and PlotRows and PlotBounds decide which
 * row each comune takes and which box is shown. MakeThematicMap brings this together in a list of
 * polygons. The map tests share five comuni of which comune 3 has no outline, so from there on
 * polygon index and comune number differ: polygon 3 is comune 4. The command tests read the maps
 * that FakeUi recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "commands/commands.h"
#include "commands/thematic_classes.h"
#include "tests/support/fake_ui.h"
#include "tests/support/float_assert.h"
#include "tests/support/map_assert.h"

namespace {

// One scale with its input and expected classes. `limits` is filled in just for the manual scale
// (colorType 2); the other rows leave it empty and get their limits from the values.
struct ClassCase {
  const char* name;
  int colorType, numColors;
  std::array<float, 16> limits;
  std::vector<float> values;
  std::vector<float> plotLimits;  // the first plotNumColors
  std::vector<int> colIndex;
  std::vector<std::pair<double, int>> brushOf;  // value -> brush
};

// Cuts the array to the classes in use, so that comparing with an expected vector also checks
// their number.
std::vector<float> firstLimits(const kab::PlotClasses& c) {
  return {c.plotLimits.begin(), c.plotLimits.begin() + c.plotNumColors};
}

// Five comuni: squares side by side, 100 map units wide, but comune 3,
// which has no outline point. Zones: 1, 0, 1, 1, none.
kab::Kab fiveComuni() {
  // The variable may share its name with the namespace: before `::` the language looks up only
  // namespaces and types, so `kab::kMaxPoints` below still works.
  kab::Kab kab;
  kab.numCom = 5;
  for (int i = 0; i < 5; ++i) {
    // The skipped comune keeps its zone, so it still counts where rows are dealt out by zone,
    // though it has nothing to draw.
    if (i == 3) continue;
    // Comune i spans x from 100 + 100i to 200 + 100i: comune 1 goes from 200 to 300 and comune 4
    // from 500 to 600, which makes the whole box 100 to 600.
    const short x = static_cast<short>(100 + i * 100);
    const kab::Point square[] = {
        {x, 50}, {static_cast<short>(x + 100), 50}, {static_cast<short>(x + 100), 150}, {x, 150}};
    // The points of all comuni lie in one array with kMaxPoints places for each, so comune i
    // starts at i * kMaxPoints however few points it has.
    std::copy(std::begin(square), std::end(square), kab.comPoints.begin() + i * kab::kMaxPoints);
    kab.comNumPoint[i] = 4;
  }
  kab.zonIndex = {1, 0, 1, 1, -1};
  // The assignment above left just five entries; the table goes back to kMaxComuni, with -1 (no
  // zone) for the rest.
  kab.zonIndex.resize(kab::kMaxComuni, -1);
  return kab;
}

// Keeps the order of the polygons, so the tests check the drawing order as well as the choice of
// comuni.
std::vector<int> drawn(const kab::ThematicMap& map) {
  std::vector<int> comuni;
  for (const kab::PlotPolygon& p : map.polygons) comuni.push_back(p.comune);
  return comuni;
}

}  // namespace

TEST(ThematicClasses, LimitsAndClassesOfEachScale) {
  // The mean of 1, 2, 3 is 2 and the squared deviations add up to 2; divided by n = 3, not by n -
  // 1, the root is about 0.8165.
  const float sigma123 = static_cast<float>(std::sqrt(2.0 / 3));  // the standard deviation
  // A limit is the lower edge of its class, but a value equal to it stays in the class below: on
  // 0..10 with four classes 2.5 takes brush 0 and 2.6 brush 5. Brushes are spread over 0 to 15, so
  // four classes take 0, 5, 10, 15. In the manual case 4 is not above the second limit, 5, and
  // stays in class 0; 6 is above 5 and 3 but not above 10, so it lands in class 2, brush 10.
  const ClassCase cases[] = {
      {"linear 4 on 0..10",
       0,
       4,
       {},
       {0, 10, 2.5f, 5},
       {0, 2.5f, 5, 7.5f},
       {0, 5, 10, 15},
       {{2.5, 0}, {0, 0}, {-3, 0}, {2.6, 5}, {5, 5}, {7.5, 10}, {10, 15}, {99, 15}}},
      {"linear 16 uses every brush in order",
       0,
       16,
       {},
       {0, 16},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {{0.5, 0}, {1.5, 1}, {15.5, 15}}},
      {"all values 7: max becomes 8, all in class 0",
       0,
       4,
       {},
       {7, 7, 7},
       {7, 7.25f, 7.5f, 7.75f},
       {0, 5, 10, 15},
       {{7, 0}}},
      {"mean-variance on 1, 2, 3",
       1,
       9,
       {},
       {1, 2, 3},
       {0, static_cast<float>(2.0 - sigma123), static_cast<float>(2.0 + sigma123)},
       {12, 14, 15},
       {{1, 12}, {1.18, 12}, {1.19, 14}, {2, 14}, {2.81, 14}, {2.82, 15}, {3, 15}}},
      {"manual limits, not ascending: the first not below decides",
       2,
       4,
       {-1, 5, 3, 10},
       {0, 1},
       {-1, 5, 3, 10},
       {0, 5, 10, 15},
       {{-9, 0}, {4, 0}, {6, 10}, {10, 10}, {11, 15}}},
      {"one class takes brush 0", 0, 1, {}, {0, 4}, {0}, {0}, {{-1, 0}, {9, 0}}},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    const kab::PlotStatistics stats = kab::PlotStats(c.values.data(), static_cast<int>(c.values.size()));
    const kab::PlotClasses classes = kab::MakeClasses(c.colorType, c.numColors, c.limits, stats);
    EXPECT_TRUE(sameFloats(c.plotLimits, firstLimits(classes)));
    // The mean-variance case asks for 9 colours and still expects three classes, so the count
    // comes from plotNumColors and not from the request.
    EXPECT_EQ(std::vector<int>(classes.colIndex.begin(), classes.colIndex.begin() + classes.plotNumColors), c.colIndex);
    for (const auto& [value, brush] : c.brushOf) EXPECT_EQ(classes.GetColorIndex(value), brush) << value;
  }
}

TEST(ThematicClasses, StatisticsAndLegendTexts) {
  const std::vector<float> v{1, 2, 3};
  const kab::PlotStatistics s = kab::PlotStats(v.data(), 3);
  EXPECT_EQ(s.min, 1.0f);
  EXPECT_EQ(s.max, 3.0f);
  EXPECT_EQ(s.av, 2.0f);
  EXPECT_EQ(s.sigma, static_cast<float>(std::sqrt(2.0 / 3)));  // sqrt(S / n): the standard deviation
  // The 16 colours asked for play no part: this scale has three classes, split at mean minus and
  // mean plus sigma.
  const kab::PlotClasses meanVariance = kab::MakeClasses(1, 16, {}, s);
  const std::vector<float> limits = firstLimits(meanVariance);
  // Stops the test here on a wrong count, since the lines below index up to limits[2].
  ASSERT_EQ(limits.size(), 3u);
  EXPECT_EQ(limits[0], 0.0f);
  EXPECT_NEAR(limits[1], 1.1835, 1e-4);
  EXPECT_NEAR(limits[2], 2.8165, 1e-4);

  // The order of the values does not matter: the range 0 to 10 in four classes gives steps of 2.5,
  // and the last text ends at the maximum.
  const std::vector<float> w{0, 10, 4};
  const kab::PlotStatistics ws = kab::PlotStats(w.data(), 3);
  const kab::PlotClasses c = kab::MakeClasses(0, 4, {}, ws);
  std::vector<std::string> lines;
  for (int k = 0; k < c.plotNumColors; ++k) lines.push_back(kab::LegendText(c, ws, k));
  EXPECT_EQ(lines, (std::vector<std::string>{"0.00 - 2.50", "2.50 - 5.00", "5.00 - 7.50", "7.50 - 10.00"}));
  EXPECT_EQ(kab::LegendWidthText(ws), "10.00 - 10.00");

  const kab::PlotStatistics none = kab::PlotStats(nullptr, 0);  // no rows: no 0 / 0
  EXPECT_EQ(none.av, 0.0f);
  EXPECT_EQ(none.sigma, 0.0f);
}

TEST(ThematicClasses, BrushTables) {
  struct Row {
    int displayBN, k;
    kab::Rgb rgb;
  };
  // In colour (displayBN 0) the sampled brushes lie in runs of four, red, green, blue and grey, so
  // the mean-variance brushes 12, 14 and 15 are greys. In black and white brush k has the grey
  // level 17k: 12 gives 204 and 15 gives 255.
  const Row rows[] = {
      {0, 0, {64, 0, 0}},       {0, 3, {255, 0, 0}},   {0, 5, {0, 128, 0}},      {0, 7, {0, 255, 0}},
      {0, 10, {0, 0, 192}},     {0, 12, {64, 64, 64}}, {0, 14, {192, 192, 192}}, {0, 15, {255, 255, 255}},
      {1, 0, {0, 0, 0}},        {1, 1, {17, 17, 17}},  {1, 12, {204, 204, 204}}, {1, 14, {238, 238, 238}},
      {1, 15, {255, 255, 255}},
  };
  for (const Row& r : rows) EXPECT_EQ(kab::PlotBrushColors(r.displayBN)[r.k], r.rgb) << r.displayBN << "/" << r.k;
}

TEST(ThematicMap, TransformMapsTheBoxOntoTheAreaLeftOfTheLegend) {
  struct Case {
    const char* name;
    kab::PlotBox box;
    int w, h;
    double mapX, mapY, x, y;
  };
  // One scale serves both axes, the smaller of the two that fit, and the spare room is halved. The
  // first box is 200 by 400 units on 400 by 200 pixels: the height allows 0.5 pixels a unit, the
  // map is 100 pixels wide and 150 stay free on each side, so x 100 goes to 150 and x 300 to 250.
  // A box without width counts as one unit wide, which avoids a division by zero.
  const Case cases[] = {
      {"top left corner, the free sides padded alike", {100, 200, 300, 600}, 400, 200, 100, 200, 150, 0},
      {"bottom right corner", {100, 200, 300, 600}, 400, 200, 300, 600, 250, 200},
      {"centre, y downward", {100, 200, 300, 600}, 400, 200, 200, 300, 200, 50},
      {"a wide box pads above and below", {0, 0, 400, 100}, 200, 200, 400, 100, 200, 125},
      {"one line of points maps one unit", {10, 10, 10, 20}, 50, 100, 11, 20, 30, 100},
      {"no points: the start box", {}, 50, 100, 1, 1, 50, 75},
  };
  for (const Case& c : cases) {
    // Exact comparison of the results works because the scales of these cases, 0.5, 10 and 50,
    // have exact binary values; a new case with a scale such as 1/3 would need a tolerance.
    const kab::MapTransform t = kab::MakeTransform(c.box, c.w, c.h);
    EXPECT_EQ(t.x(c.mapX), c.x) << c.name;
    EXPECT_EQ(t.y(c.mapY), c.y) << c.name;
  }
  // Four classes make six rows because one row stays free above and one below, so entry 1 starts
  // at 200. The colour field is 16 pixels wide and the text begins 4 pixels after it.
  const kab::LegendRow row = kab::LegendLayout(1, 4, 300, 600);  // 6 rows of 100
  EXPECT_EQ(std::vector<int>({row.left, row.top, row.right, row.bottom, row.textX, row.textY}),
            std::vector<int>({300, 200, 316, 300, 320, 200}));
}

TEST(ThematicMap, WhichComuniAreDrawnWithWhichRowInEachZoningMode) {
  kab::Kab kab = fiveComuni();
  struct Case {
    const char* name;
    int zType, zFilter, nZon;
    std::vector<int> rows;
    kab::PlotBox box;
  };
  const kab::PlotBox all{100, 50, 600, 150};
  // The box depends on the outlines and the filter zone, not on the rows: with three rows for five
  // comuni it is still the whole box. Filtered on zone 1, comuni 0, 2 and 3 take rows 0, 1 and 2;
  // comune 3 widens nothing, but leaving it out of the count would move later comuni to wrong
  // rows.
  const Case cases[] = {
      {"per comune: row i", 0, -1, 5, {0, 1, 2, 3, 4}, all},
      {"per comune, fewer rows than comuni", 0, -1, 3, {0, 1, 2, -1, -1}, all},
      {"per macrozone: the zone's row, none without zone", 1, -1, 2, {1, 0, 1, 1, -1}, all},
      {"per macrozone, zone beyond the rows", 1, -1, 1, {-1, 0, -1, -1, -1}, all},
      {"filtered: the zone's comuni count on, also one without points",
       2,
       1,
       3,
       {0, -1, 1, 2, -1},
       {100, 50, 400, 150}},
      {"filtered on zone 0", 2, 0, 1, {-1, 0, -1, -1, -1}, {200, 50, 300, 150}},
      {"filtered without filter zone: per comune", 2, -1, 5, {0, 1, 2, 3, 4}, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows and bounds need no values, hence the null block.
    const kab::PlotSource source{nullptr, c.zType, c.zFilter, &kab.zonIndex, c.nZon};
    EXPECT_EQ(kab::PlotRows(kab, source), c.rows);
    EXPECT_EQ(kab::PlotBounds(kab, source), c.box);
  }
  // Without comuni the result is the default box, the same one that the transform test maps as "no
  // points".
  EXPECT_EQ(kab::PlotBounds(kab::Kab{}, {nullptr, 0, -1, &kab.zonIndex, 0}), kab::PlotBox{});
}

TEST(ThematicMap, PolygonsCarryTheBrushOfTheirValue) {
  kab::Kab kab = fiveComuni();
  // Two classes on 0 to 10 split at 5 and take the two end brushes, 0 for the value 0 and 15 for
  // the value 10.
  kab.numColors = 2;
  // Per comune: values 0, 10, 0, 10, 10; comune 3 has no outline.
  const kab::ThematicMap perComune = kab::MakeThematicMap(kab, {0, 10, 0, 10, 10}, 0, -1, kab.zonIndex, 5);
  EXPECT_EQ(drawn(perComune), (std::vector<int>{0, 1, 2, 4}));
  std::vector<int> brushes;
  for (const kab::PlotPolygon& p : perComune.polygons) brushes.push_back(p.brush);
  EXPECT_EQ(brushes, (std::vector<int>{0, 15, 0, 15}));
  EXPECT_EQ(perComune.polygons[1].points.size(), 4u);
  // Point 2 is the third corner of comune 1, at x 200 + 100.
  EXPECT_EQ(perComune.polygons[1].points[2].x, 300);

  // Per macrozone every comune of a zone has its zone's fill; comune 4,
  // which the zoning leaves out, is drawn with a grey that no class has.
  const kab::ThematicMap perZone = kab::MakeThematicMap(kab, {0, 10}, 1, -1, kab.zonIndex, 2);
  EXPECT_EQ(drawn(perZone), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(perZone.polygons[0].brush, 15);
  EXPECT_EQ(perZone.polygons[1].brush, 0);
  EXPECT_EQ(perZone.polygons[2].brush, 15);
  // Polygon 3 is comune 4, because comune 3 left no polygon.
  EXPECT_EQ(perZone.polygons[3].brush, kab::kNoZoneBrush);
  for (int bn = 0; bn < 2; ++bn)
    for (const kab::Rgb& c : kab::PlotBrushColors(bn)) EXPECT_FALSE(c == kab::kNoZoneColor);
  // A zone beyond the operand's rows has no value either.
  const kab::ThematicMap oneRow = kab::MakeThematicMap(kab, {5}, 1, -1, kab.zonIndex, 1);
  EXPECT_EQ(drawn(oneRow), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(oneRow.polygons[0].brush, kab::kNoZoneBrush);
  // The single value 5 is minimum and maximum at once; as with equal values in the class test, it
  // falls in class 0.
  EXPECT_EQ(oneRow.polygons[1].brush, 0);
  // Filtered, a comune outside the filter zone stays undrawn.
  EXPECT_EQ(drawn(kab::MakeThematicMap(kab, {1}, 2, 0, kab.zonIndex, 1)), (std::vector<int>{1}));

  // A row count beyond the block reads only the block.
  const kab::ThematicMap shortBlock = kab::MakeThematicMap(kab, {3, 4}, 0, -1, kab.zonIndex, 5);
  // Per comune, a missing value leaves the comune undrawn, unlike per macrozone, where it is drawn
  // with kNoZoneBrush.
  EXPECT_EQ(drawn(shortBlock), (std::vector<int>{0, 1}));
  EXPECT_EQ(shortBlock.stats.max, 4.0f);
}

// Values that are no finite number go in no class: the classes are the
// finite values', every scale's legend reads, and a line tells the others.
TEST(ThematicMap, ValuesThatAreNoFiniteNumberAreInNoClass) {
  const kab::Kab kab = fiveComuni();
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (int scale : {kab::SCALE_LINEARE, kab::SCALE_MEDIA_VARIANZA, kab::SCALE_QUANTILI, kab::SCALE_ARROTONDATA}) {
    SCOPED_TRACE(scale);
    kab::PlotOptions options;
    options.colorType = scale;
    options.numColors = 2;
    options.showCounts = 1;
    const std::vector<int> zones(5, 0);
    // The NaN belongs to comune 1 and the infinity to comune 4, which is polygon 3. The finite
    // values 1, 3 and 2 alone give the range 1 to 3.
    const kab::ThematicMap map = kab::MakeThematicMap(kab, options, {{1, nan, 3, 2, inf}, 0, -1, zones, "", ""});
    EXPECT_EQ(map.invalid, 2);
    EXPECT_EQ(map.invalidLegend, "Valori non validi (2)");
    EXPECT_EQ(map.stats.min, 1.0f);
    EXPECT_EQ(map.stats.max, 3.0f);
    for (const std::string& line : map.legend) {
      EXPECT_EQ(line.find("inf"), std::string::npos) << line;
      EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    ASSERT_EQ(map.polygons.size(), 4u);  // comune 3 has no outline
    EXPECT_EQ(map.polygons[1].brush, kab::kInvalidBrush);
    EXPECT_EQ(map.polygons[3].brush, kab::kInvalidBrush);
    EXPECT_NE(map.polygons[0].brush, kab::kInvalidBrush);
    EXPECT_EQ(kab::BrushColor(map, kab::kInvalidBrush), kab::kInvalidColor);
  }
  // Nothing finite at all: the legend reads 0 to 1, never the search's start values.
  const std::vector<int> zones(5, 0);
  const kab::ThematicMap none =
      kab::MakeThematicMap(kab, kab::PlotOptions{}, {{nan, inf, nan, nan, nan}, 0, -1, zones, "", ""});
  EXPECT_EQ(none.stats.min, 0.0f);
  EXPECT_EQ(none.stats.max, 1.0f);
  EXPECT_EQ(none.legend.front().substr(0, 4), "0.00");
}

TEST(PlotCommands, PlotTheLastOperandAndOpenTheOptions) {
  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  kab::MainCommand(kab, ui, kab::CMD_PLOT);
  EXPECT_TRUE(ui.plots.empty());  // no operand: nothing to draw

  kab.operands.resize(2);
  kab.operands[0].dataMatrix = std::make_shared<kab::Block>(kab::Block{1, 2, 3});
  kab.operands[1].dataMatrix = std::make_shared<kab::Block>(kab::Block{7, 8});
  kab.operands[0].numRows = 3;
  kab.operands[1].numRows = 2;
  // The filter zone is the operand's own, while the mode is the program's zonType; the plot needs
  // both to pick comuni 0 and 2.
  kab.operands[1].zonFilter = 4;
  kab.zonType = 2;
  // Three comuni with one outline point each; the first and the last are
  // the filter zone's, so they take the last operand's two rows.
  kab.numCom = 3;
  kab.comNumPoint[0] = kab.comNumPoint[1] = kab.comNumPoint[2] = 1;
  kab.zonIndex[0] = kab.zonIndex[2] = 4;
  kab::MainCommand(kab, ui, kab::CMD_PLOT);
  ASSERT_EQ(ui.plots.size(), 1u);
  const kab::ThematicMap& map = ui.plots[0].map;
  EXPECT_EQ(map.zType, 2);
  // 7 and 8 are the second operand's values; the first one's would give 1 and 3.
  EXPECT_EQ(map.stats.min, 7.0f);
  EXPECT_EQ(map.stats.max, 8.0f);
  ASSERT_EQ(map.polygons.size(), 2u);
  EXPECT_EQ(map.polygons[0].comune, 0);
  EXPECT_EQ(map.polygons[1].comune, 2);
  // Asks the map's own classes for the brush, so the test holds whatever the default scale and
  // number of colours are.
  EXPECT_EQ(map.polygons[0].brush, map.classes.GetColorIndex(7.0));
  EXPECT_EQ(map.polygons[1].brush, map.classes.GetColorIndex(8.0));
  EXPECT_EQ(ui.plots[0].title, "");

  kab::MainCommand(kab, ui, kab::CMD_PLOT_OPTIONS);
  EXPECT_EQ(ui.plotOptions, 1);
}

TEST(PlotCommands, AnOperandOfSeveralArticulationsIsPlottedByItsFirst) {
  struct Case {
    const char* name;
    int type, arts, rows;
    kab::Block block;
    std::string firstName;
    kab::Block plotted;
    std::string title;
  };
  // A Puntuale block holds all articulations of row 0, then those of row 1: with three
  // articulations the first one's values are at 0 and 3, here 4 and 7. A Relazionale block holds
  // for each row one run of numRows relations per articulation, so row 0 of the first articulation
  // is simply the first two values, 1 and 2. The title counts rows from one, hence "Da 1".
  const Case cases[] = {
      {"Puntuale: every numArt-th value", 0, 2, 3, {1, 10, 2, 20, 3, 30}, "POP", {1, 2, 3}, "1^ Articolazione: POP"},
      {"Puntuale of one articulation: the rows", 0, 1, 3, {1, 2, 3}, "POP", {1, 2, 3}, ""},
      {"a first articulation without a name", 0, 3, 2, {4, 5, 6, 7, 8, 9}, "", {4, 7}, "1^ Articolazione"},
      {"Relazionale: the first articulation's relations of row 0",
       1,
       2,
       2,
       {1, 2, 10, 20, 3, 4, 30, 40},
       "T",
       {1, 2},
       "1^ Articolazione: T - Da 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kab::Kab kab;
    testing_support::FakeUi ui(kab);
    kab.operands.resize(1);
    kab::Operand& op = kab.operands[0];
    op.dataMatrix = std::make_shared<kab::Block>(c.block);
    op.dataType = c.type;
    op.numArt = c.arts;
    op.numRows = c.rows;
    op.dataNames[0] = c.firstName;
    // A second name that must not turn up in a title, even when the first is empty.
    op.dataNames[1] = "SECONDA";
    // One comune per row, each with one outline point, so every value drawn shows.
    kab.numCom = c.rows;
    for (int i = 0; i < c.rows; ++i) kab.comNumPoint[i] = 1;
    kab::MainCommand(kab, ui, kab::CMD_PLOT);
    ASSERT_EQ(ui.plots.size(), 1u);
    // The expected map is built from the hand-picked values with the same Kab, so a difference
    // points to the command's choice of values or mode, not to the drawing rules tested above.
    testing_support::expectSameMap(ui.plots[0].map, kab::MakeThematicMap(kab, c.plotted, 0, -1, kab.zonIndex, c.rows));
    EXPECT_EQ(ui.plots[0].title, c.title);
  }
}
