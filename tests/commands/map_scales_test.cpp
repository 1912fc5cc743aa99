// The scales made from the values, the colour ramps and the legend of the
// map, and the commands that export and print it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "commands/class_breaks.h"
#include "commands/color_ramps.h"
#include "commands/commands.h"
#include "commands/map_commands.h"
#include "commands/menu_rules.h"
#include "commands/startup.h"
#include "commands/thematic_classes.h"
#include "tests/support/map_assert.h"
#include "tests/support/session.h"

namespace {

// `n` comuni, squares side by side 100 map units wide, no zones.
kab::Kab squares(int n) {
  kab::Kab kab;
  kab.numCom = n;
  for (int i = 0; i < n; ++i) {
    // Coordinates are shorts, so the right edge, i * 100 + 100, must not pass 32767: the row can
    // hold 327 squares. The largest map in these tests has 151 and ends at 15100.
    const short x = static_cast<short>(i * 100);
    const kab::Point square[] = {
        {x, 0}, {static_cast<short>(x + 100), 0}, {static_cast<short>(x + 100), 100}, {x, 100}};
    // The corners of all comuni share one flat array with kMaxPoints slots for each, so comune i
    // starts at i * kMaxPoints. The count set below says how many slots are in use; the first
    // corner is not repeated to close the ring.
    std::copy(std::begin(square), std::end(square), kab.comPoints.begin() + i * kab::kMaxPoints);
    kab.comNumPoint[i] = 4;
  }
  return kab;
}

kab::ThematicMap mapOf(const kab::PlotOptions& options, const kab::Block& values) {
  // One square is made per value, so value i colours comune i and the brushes can be compared in
  // the order of the values.
  const kab::Kab kab = squares(static_cast<int>(values.size()));
  return kab::MakeThematicMap(kab, options, {values, 0, -1, kab.zonIndex, "(1) POP", ""});
}

std::vector<int> brushes(const kab::ThematicMap& map) {
  std::vector<int> b;
  for (const kab::PlotPolygon& p : map.polygons) b.push_back(p.brush);
  return b;
}

kab::PlotOptions options(int colorType, int numColors, int showCounts = 1, int colorRamp = kab::RAMP_CLASSICA) {
  kab::PlotOptions o;
  o.colorType = colorType;
  o.numColors = numColors;
  o.showCounts = showCounts;
  o.colorRamp = colorRamp;
  return o;
}

}  // namespace

TEST(MapScales, EachScaleMakesItsLimitsLegendCountsAndBrushes) {
  struct Case {
    const char* name;
    kab::PlotOptions options;
    kab::Block values;
    // The lower end of each class, starting from the least value. A value equal to a limit belongs
    // to the class below it: with limits 1, 2, 4 the values 1 to 6 fall as 1 and 2, 3 and 4, 5 and
    // 6.
    std::vector<float> limits;
    // Each line runs from a class's limit to the next one, and the last ends at the greatest
    // value, so the round scale shows 80 - 97 and not 80 - 100. The number of values in the class
    // follows in brackets when counts are on.
    std::vector<std::string> legend;
    // On the classic palette the classes are spread over brushes 0 to 15: class k of n takes 15k /
    // (n - 1) cut to a whole number. Three classes get 0, 7 and 15, five get 0, 3, 7, 11 and 15.
    std::vector<int> brushes;  // of the comuni in order
  };
  // The box map case, worked out: among eleven values the quartiles are 3.5, 6 and 8.5, so the
  // upper fence is 8.5 + 1.5 * 5 = 16 and 100 lies beyond it. The lower fence would be -4, below
  // every value, and makes no class. For unique values the limits 1, 1, 2 repeat the least value,
  // because the first class holds just that value.
  const Case cases[] = {
      {"quantiles: two of six in each class",
       options(kab::SCALE_QUANTILI, 3),
       {5, 1, 4, 2, 6, 3},
       {1, 2, 4},
       {"1 - 2 (2)", "2 - 4 (2)", "4 - 6 (2)"},
       {15, 0, 7, 0, 15, 7}},
      {"natural breaks: two clusters",
       options(kab::SCALE_NATURALI, 2),
       {1, 12, 2, 11, 3, 10},
       {1, 3},
       {"1 - 3 (3)", "3 - 12 (3)"},
       {0, 15, 0, 15, 0, 15}},
      {"round limits: steps of 20 from 0, empty classes kept",
       options(kab::SCALE_ARROTONDATA, 5),
       {3, 97, 50},
       {0, 20, 40, 60, 80},
       {"0 - 20 (1)", "20 - 40 (0)", "40 - 60 (1)", "60 - 80 (0)", "80 - 97 (1)"},
       {0, 15, 7}},
      {"head/tail: the count follows from the values, not from N. Colori",
       options(kab::SCALE_TESTA_CODA, 4),
       {1, 1, 1, 1, 1, 1, 2, 3, 10, 20},
       {1, 4.1f, 15},
       {"1,0 - 4,1 (8)", "4,1 - 15,0 (1)", "15,0 - 20,0 (1)"},
       {0, 0, 0, 0, 0, 0, 0, 0, 7, 15}},
      {"large values part their thousands with dots",
       options(kab::SCALE_QUANTILI, 2),
       {1200, 25000, 2748109, 8000},
       {1200, 8000},
       {"1.200 - 8.000 (2)", "8.000 - 2.748.109 (2)"},
       {0, 15, 15, 0}},
      {"the seed's scales keep their plain legend",
       options(kab::SCALE_LINEARE, 2),
       {0, 20000},
       {0, 10000},
       {"0.00 - 10000.00 (1)", "10000.00 - 20000.00 (1)"},
       {0, 15}},
      {"counts off: the legend of old",
       options(kab::SCALE_QUANTILI, 2, 0),
       {1, 2, 3, 4},
       {1, 2},
       {"1 - 2", "2 - 4"},
       {0, 0, 15, 15}},
      {"all values equal: one class up to max + 1",
       options(kab::SCALE_NATURALI, 4),
       {7, 7, 7},
       {7},
       {"7 - 8 (3)"},
       {0, 0, 0}},
      {"unique values: one class and one legend value each",
       options(kab::SCALE_VALORI_UNICI, 2),
       {3, 1, 2, 3, 1},
       {1, 1, 2},
       {"1 (2)", "2 (1)", "3 (2)"},
       {15, 0, 7, 15, 0}},
      {"box map: the outlier above the fence in a class of its own",
       options(kab::SCALE_BOX_MAP, 2, 0),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100},
       {1, 3.5f, 6, 8.5f, 16},
       {"1,0 - 3,5", "3,5 - 6,0", "6,0 - 8,5", "8,5 - 16,0", "16,0 - 100,0"},
       {0, 0, 0, 3, 3, 3, 7, 7, 11, 11, 15}},
      {"negative values, quantiles",
       options(kab::SCALE_QUANTILI, 3),
       {-5, -3, -1, 0, 2, 4},
       {-5, -3, 0},
       {"-5 - -3 (2)", "-3 - 0 (2)", "0 - 4 (2)"},
       {0, 0, 7, 7, 15, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kab::ThematicMap map = mapOf(c.options, c.values);
    // Must hold before the limits are read: the map's array of limits is compared only over its
    // first c.limits.size() entries, and those are meaningful only if as many classes were made.
    ASSERT_EQ(map.classes.plotNumColors, static_cast<int>(c.limits.size()));
    EXPECT_EQ(std::vector<float>(map.classes.plotLimits.begin(), map.classes.plotLimits.begin() + c.limits.size()),
              c.limits);
    EXPECT_EQ(map.legend, c.legend);
    EXPECT_EQ(brushes(map), c.brushes);
  }
}

TEST(MapScales, DistributionScalesMakeTheLimitsOfTheirDefinitions) {
  // Worked by hand; percentiles interpolate between ranks at h = (n - 1) p,
  // as numpy's percentile and R's default quantile do.
  const std::vector<double> oneToTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // 999 zeros and one 1000 give a mean of 1 and a variance of (999 * 1 + 999 * 999) / 1000 = 999,
  // which is where the sqrt(999) of the expected limits comes from.
  std::vector<double> withOutlier(1000, 0.0);
  withOutlier.back() = 1000;
  struct Case {
    const char* name;
    std::vector<double> limits, expected;
  };
  // Percentiles by example: for 1 to 10 and p = 0.9, h = 9 * 0.9 = 8.1, a tenth of the way from 9
  // to 10, so 9.1. In the tied case the least value and the percentiles 1, 10 and 50 are all 0 and
  // leave one limit. For the standard deviation the sum of squares is divided by n, 32 / 8 = 4,
  // and steps outside the values are dropped: 1 lies below the least value 2, and 9 is the
  // greatest value itself.
  const Case cases[] = {
      {"percentiles 1, 10, 50, 90, 99", kab::PercentileBreaks(oneToTen), {1, 1.09, 1.9, 5.5, 9.1, 9.91}},
      {"percentiles: tied limits merge", kab::PercentileBreaks({0, 0, 0, 0, 0, 0, 0, 0, 5, 10}), {0, 5.5, 9.55}},
      {"box map: fences where values lie beyond",
       kab::BoxMapBreaks({-100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       {-100, -5, 2.5, 5, 7.5}},
      {"box map: no outliers, quartiles only", kab::BoxMapBreaks(oneToTen), {1, 3.25, 5.5, 7.75}},
      {"standard deviation: mean 5, sigma 2", kab::StandardDeviationBreaks({2, 4, 4, 4, 5, 5, 7, 9}), {2, 3, 5, 7}},
      {"standard deviation: equal values, one class", kab::StandardDeviationBreaks({4, 4}), {4}},
      {"standard deviation: at most seven sigmas above the mean, the last class takes the rest",
       kab::StandardDeviationBreaks(withOutlier),
       [] {
         std::vector<double> limits{0};  // mean 1, sigma sqrt(999): the outlier lies 31 sigmas out
         for (int k = 0; k <= 7; ++k) limits.push_back(1 + k * std::sqrt(999.0));
         return limits;
       }()},
      {"logarithmic: decades", kab::LogarithmicBreaks({1, 10, 100, 1000}, 3), {1, 10, 100}},
      {"logarithmic: values at or below 0 join the first class",
       kab::LogarithmicBreaks({-5, 0, 1, 10, 100}, 2),
       {-5, 10}},
      {"logarithmic: nothing above 0", kab::LogarithmicBreaks({-2, 0}, 4), {-2}},
      {"unique values", kab::UniqueValueBreaks({2, 1, 2, 7}, 16), {1, 1, 2}},
      {"unique values: the last class gathers the rest", kab::UniqueValueBreaks({1, 2, 3, 4}, 2), {1, 1}},
      {"no finite value, no limit", kab::BoxMapBreaks({std::nan("")}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the case on a differing number of limits, since the loop below reads both lists at the
    // same index.
    ASSERT_EQ(c.limits.size(), c.expected.size());
    for (std::size_t k = 0; k < c.limits.size(); ++k) EXPECT_NEAR(c.limits[k], c.expected[k], 1e-9) << k;
  }
}

TEST(MapScales, TheScaleAndTitleNameThePicture) {
  // The scale line comes from the chosen scale, while the title is passed through from the request
  // that mapOf builds and so stays the same whatever the scale.
  EXPECT_EQ(mapOf(options(kab::SCALE_NATURALI, 3), {1, 2, 3}).scale, "Scala: Intervalli Naturali");
  EXPECT_EQ(mapOf(options(kab::SCALE_MEDIA_VARIANZA, 3), {1, 2, 3}).scale, "Scala: Automatica Media-Varianza");
  EXPECT_EQ(mapOf(options(kab::SCALE_TESTA_CODA, 3), {1, 2, 3}).title, "(1) POP");
  EXPECT_EQ(kab::findMapScale(kab::SCALE_ARROTONDATA)->dialogText, "Arrotondata");
  EXPECT_EQ(kab::findMapScale(kab::SCALE_TESTA_CODA)->dialogText, "Testa/Coda");
}

TEST(MapScales, LegendNumbersReadInItalianWithTheDecimalsThatTellThemApart) {
  const std::pair<double, const char*> numbers[] = {
      {0, "0"}, {999.5, "999,50"}, {1000, "1.000,00"}, {27377, "27.377,00"}, {-1234567.891, "-1.234.567,89"}};
  for (const auto& [value, text] : numbers) EXPECT_EQ(kab::ItalianNumber(value, value == 0 ? 0 : 2), text) << value;
  // A negative number that rounds to zero loses its minus sign, so a legend does not read "-0,00".
  EXPECT_EQ(kab::ItalianNumber(-0.00001, 2), "0,00");
  struct Case {
    const char* name;
    std::vector<double> limits;
    int decimals;
  };
  // The decimals are chosen for the whole list at once, so all limits of a legend are written
  // alike. In the last case 0.000013512 would read 0.0000 with four decimals and shows its first
  // digit with five. The search has an end: 1.00001 and 1.00002 get four decimals although they
  // then read the same.
  const Case cases[] = {
      {"whole numbers: none", {100, 5000, 27377}, 0},
      {"halves: one", {0, 2.5, 5, 7.5, 10}, 1},
      {"tenths: one, as they are", {100, 5555.4, 11010.8}, 1},
      {"apart without decimals: none", {100.123456, 5555.4321, 11010.8765}, 0},
      {"small rates: as many as tell them apart", {0.0001, 0.0019, 0.0037, 0.0092}, 4},
      {"smaller rates: four significant digits at most", {0.000011, 0.000012, 0.0000125}, 7},
      {"apart only past four decimals: four", {1.00001, 1.00002}, 4},
      {"not as they are: two significant digits at least", {0.123456, 0.654321}, 2},
      {"a rate from nearly 0: its least shows a digit", {0.000013512, 0.000077234, 0.016234}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(kab::DecimalsToTell(c.limits), c.decimals) << c.name;
}

TEST(MapScales, RampsColourTheClassesInOrderWithAGreyOutline) {
  const kab::ThematicMap blue = mapOf(options(kab::SCALE_QUANTILI, 3, 0, kab::RAMP_BLU), {5, 1, 3});
  const std::vector<kab::Rgb> ramp = kab::RampColors(kab::RAMP_BLU, 3);
  // The map's colour array is longer than the three classes, so just its start is compared with
  // the ramp.
  EXPECT_EQ(std::vector<kab::Rgb>(blue.colors.begin(), blue.colors.begin() + 3), ramp);
  // With a ramp the brush is the class's own place in the colours, not one of the sixteen classic
  // brushes: 5 is in the highest class and gets 2, 1 gets 0 and 3 gets 1.
  EXPECT_EQ(brushes(blue), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(blue.outline, (kab::Rgb{96, 96, 96}));

  // In black and white a ramp shows its own greys, still in order.
  kab::PlotOptions bn = options(kab::SCALE_QUANTILI, 3, 0, kab::RAMP_BLU);
  bn.displayBN = 1;
  const kab::ThematicMap grey = mapOf(bn, {5, 1, 3});
  for (int k = 0; k < 3; ++k) EXPECT_EQ(grey.colors[k], kab::ToGrey(ramp[k])) << k;

  // The mean-variance scale takes the ramp's three steps too.
  const kab::ThematicMap meanVariance =
      mapOf(options(kab::SCALE_MEDIA_VARIANZA, 16, 0, kab::RAMP_ROSSO_BLU), {1, 2, 3});
  // Sixteen colours are asked for, but this scale has three classes whatever the request, so the
  // ramp must be sampled for three; sampling it for sixteen would leave the classes in
  // neighbouring shades.
  EXPECT_EQ(meanVariance.colors[2], kab::RampColors(kab::RAMP_ROSSO_BLU, 3)[2]);
  // colIndex leads from a class to its brush. It counts 0, 1, 2 with a ramp but holds the fixed
  // brushes 12, 14, 15 with the classic palette, as checked below, so drawing code has to go
  // through it.
  EXPECT_EQ(std::vector<int>(meanVariance.classes.colIndex.begin(), meanVariance.classes.colIndex.begin() + 3),
            (std::vector<int>{0, 1, 2}));

  // The classic palette keeps its brushes and its red outline.
  const kab::ThematicMap classic = mapOf(options(kab::SCALE_MEDIA_VARIANZA, 16, 0), {1, 2, 3});
  EXPECT_EQ(std::vector<int>(classic.classes.colIndex.begin(), classic.classes.colIndex.begin() + 3),
            (std::vector<int>{12, 14, 15}));
  EXPECT_EQ(classic.outline, (kab::Rgb{255, 0, 0}));
}

TEST(MapScales, CountsFollowTheOperandsRowsPerZone) {
  // Three comuni in two zones: the counts are of zones, not of comuni drawn.
  kab::Kab kab = squares(3);
  // Comuni 0 and 2 share zone 1, whose value is 8, and comune 1 is in zone 0 with 2. The upper
  // class is therefore drawn on two squares and still counts one, because the counts follow the
  // rows of the operand.
  kab.zonIndex[0] = 1;
  kab.zonIndex[1] = 0;
  kab.zonIndex[2] = 1;
  const kab::Block values{2, 8};
  const kab::ThematicMap map =
      kab::MakeThematicMap(kab, options(kab::SCALE_QUANTILI, 2), {values, 1, -1, kab.zonIndex, "(1) Z", ""});
  EXPECT_EQ(map.counts, (std::vector<int>{1, 1}));
  EXPECT_EQ(brushes(map), (std::vector<int>{15, 0, 15}));
}

namespace {

// A session with one operand of three comuni named POP.
struct MapSession : testing_support::Session {
  // The base session is built first, so kab and ui exist when the operand is added. The operand
  // has one articulation, and its number is appended to the name: titles and file names read POP1.
  MapSession() : Session(3) { testing_support::addOperand(kab, ui, 0, 1, {10, 20, 30}, "POP"); }
  std::string inKab(const std::string& name) const { return drive.kab() + "/" + name; }
  // The map of these values per comune with the options of the run.
  kab::ThematicMap mapOf(const kab::Block& values) const {
    // Passes no PlotOptions, so the options are those held by the session's own kab, the ones the
    // commands draw with too. That lets a test compare an exported map with this one.
    return kab::MakeThematicMap(kab, values, 0, -1, kab.zonIndex, static_cast<int>(values.size()));
  }
};

}  // namespace

TEST(MapCommands, ExportAsksForAFileInKabAndWritesTheLastOperandsMap) {
  MapSession s;
  // Answers are queued before the command runs, because the command asks for the name while it is
  // running and cannot be answered afterwards.
  s.ui.mapNameAnswers = {s.inKab("mappa.svg")};
  s.command(kab::CMD_EXPORT_MAP);
  // The name proposed is built from the operand's name, in the Kab folder and with the .png
  // extension; the answer may change all of it, here to an .svg.
  EXPECT_EQ(s.ui.mapNamePrompts, (std::vector<std::string>{s.inKab("POP1.png")}));
  ASSERT_EQ(s.ui.exports.size(), 1u);
  EXPECT_EQ(s.ui.exports[0].path, s.inKab("mappa.svg"));
  testing_support::expectSameMap(s.ui.exports[0].map, s.mapOf({10, 20, 30}));
  EXPECT_EQ(s.ui.exports[0].map.title, "(1) POP1");
  EXPECT_EQ(s.ui.waitDepthAtExport, 1);  // under the hourglass
  EXPECT_TRUE(s.ui.boxes.empty());

  s.ui.mapNameAnswers.clear();  // cancelled: nothing written
  s.command(kab::CMD_EXPORT_MAP);
  EXPECT_EQ(s.ui.exports.size(), 1u);
}

TEST(MapCommands, ExportRefusesAnUnknownExtensionAndAsksBeforeReplacing) {
  MapSession s;
  s.ui.mapNameAnswers = {s.inKab("mappa.jpg")};
  s.command(kab::CMD_EXPORT_MAP);
  s.expectBox("Formato non riconosciuto: " + s.inKab("mappa.jpg") + "\nUsare l'estensione .png, .svg o .pdf",
              "Esporta Mappa", kab::MB_OK | kab::MB_ICONEXCLAMATION);
  EXPECT_TRUE(s.ui.exports.empty());

  s.drive.write("OLD.PDF", "x");
  s.ui.boxes.clear();
  // Two names and two replies, one pair for each of the two runs below: the first refuses to
  // replace the file and must write nothing, the second accepts.
  s.ui.mapNameAnswers = {s.inKab("OLD.PDF"), s.inKab("OLD.PDF")};
  s.ui.boxAnswers = {kab::IDNO, kab::IDYES};
  s.command(kab::CMD_EXPORT_MAP);
  EXPECT_TRUE(s.ui.exports.empty());
  s.command(kab::CMD_EXPORT_MAP);
  // One question per run: after a No the command ends and does not ask for another name.
  ASSERT_EQ(s.ui.boxes.size(), 2u);
  EXPECT_EQ(s.ui.boxes[1].text, "Il file OLD.PDF esiste gia'.\nRicoprire ?");
  EXPECT_EQ(s.ui.boxes[1].flags, kab::MB_YESNO | kab::MB_ICONQUESTION);
  EXPECT_EQ(s.ui.exports.size(), 1u);
}

TEST(MapCommands, AFileThatCannotBeWrittenIsReportedAfterTheHourglass) {
  MapSession s;
  // Makes the export itself fail after the name has been accepted, so the error can come only from
  // the writing and not from the checks on the name.
  s.ui.exportWrites = false;
  s.ui.mapNameAnswers = {s.inKab("mappa.png")};
  s.command(kab::CMD_EXPORT_MAP);
  s.expectBox("Impossibile scrivere il file " + s.inKab("mappa.png") + ": spazio esaurito sul disco", "Esporta Mappa",
              kab::MB_OK | kab::MB_ICONHAND);
  // The hourglass has to be taken down before the error box appears, otherwise the user would be
  // asked to answer under a wait cursor.
  EXPECT_EQ(s.ui.boxesUnderHourglass, 0);
}

TEST(MapCommands, NothingToExportOrPrintWithoutAnOperandAndTheMenuSaysSo) {
  testing_support::Session s(3);
  EXPECT_FALSE(kab::EnableItems(s.kab).at(kab::CMD_EXPORT_MAP));
  s.ui.mapNameAnswers = {"x.png"};
  // The command is sent although its menu item is disabled: it must check for an operand itself
  // and not rely on the menu, since it can be reached another way.
  s.command(kab::CMD_EXPORT_MAP);
  s.command(kab::CMD_PRINT_MAP);
  EXPECT_TRUE(s.ui.mapNamePrompts.empty());
  EXPECT_TRUE(s.ui.printedMaps.empty());

  // The values lie row by row, three articulations for each of the three comuni: 1, 2, 3 belong to
  // the first comune. The first articulation is therefore every third value, 1, 4, 7, as expected
  // from the printed map.
  testing_support::addOperand(s.kab, s.ui, 0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "A");
  EXPECT_TRUE(kab::EnableItems(s.kab).at(kab::CMD_EXPORT_MAP));
  s.command(kab::CMD_PRINT_MAP);
  ASSERT_EQ(s.ui.printedMaps.size(), 1u);
  EXPECT_EQ(s.ui.printedMaps[0].map.title, "(1) (articolato) - 1^ Articolazione: A1");
  // The first articulation.
  testing_support::expectSameMap(s.ui.printedMaps[0].map,
                                 kab::MakeThematicMap(s.kab, {1, 4, 7}, 0, -1, s.kab.zonIndex, 3));
  // Drops the "x.png" left unused by the refused export above, so this one is cancelled after its
  // prompt and just the proposed name is checked.
  s.ui.mapNameAnswers = {};
  s.command(kab::CMD_EXPORT_MAP);
  EXPECT_EQ(s.ui.mapNamePrompts.back(), s.drive.kab() + "/MAPPA.png");  // several articulations: no one name
}

TEST(MapCommands, TheFormatFollowsTheExtensionInAnyCase) {
  EXPECT_EQ(kab::MapFormatOf("/a/b.png"), kab::MapFormat::Png);
  EXPECT_EQ(kab::MapFormatOf("/a/B.SVG"), kab::MapFormat::Svg);
  EXPECT_EQ(kab::MapFormatOf("c.Pdf"), kab::MapFormat::Pdf);
  // Only the last part of the path counts: a dot in a folder's name gives no format, and neither
  // does a name without an extension.
  EXPECT_EQ(kab::MapFormatOf("/a.png/c"), kab::MapFormat::None);
  EXPECT_EQ(kab::MapFormatOf("mappa"), kab::MapFormat::None);
}

TEST(MapScales, PopulationOfTheSampleRegionInTheNewScales) {
  // Umbria's 92 comuni in 2011: limits checked by hand on the sorted values
  // (quantiles: the 18th, 36th, 55th and 73rd; head/tail: the means of all,
  // of the 19 above 9,611.61 and of the 5 above 35,246.26).
  testing_support::RegionRun run(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
  const kab::Kab& kab = run.kab;
  // The checks below read the operand loaded at startup, so a run that did not start ends the test
  // here.
  ASSERT_TRUE(run.started);
  ASSERT_EQ(kab.numOp(), 1);
  auto legend = [&](int colorType, int numColors) {
    kab::PlotOptions o = options(colorType, numColors);
    return kab::MakeThematicMap(kab, o, kab::LastOperandPlot(kab)).legend;
  };
  // The class ends are the ranks 92k / 5 cut to whole numbers: 18.4, 36.8, 55.2 and 73.6 become
  // 18, 36, 55 and 73. The differences give the counts 18, 18, 19, 18 and 19.
  EXPECT_EQ(legend(kab::SCALE_QUANTILI, 5),
            (std::vector<std::string>{"135 - 1.442 (18)", "1.442 - 2.178 (18)", "2.178 - 3.850 (19)",
                                      "3.850 - 9.456 (18)", "9.456 - 162.449 (19)"}));
  // The sixteen colours asked for do not matter here. The counts follow from the means: 92 - 19 =
  // 73 comuni up to the first, 19 - 5 = 14 up to the second, and the last five part into 3 and 2.
  EXPECT_EQ(legend(kab::SCALE_TESTA_CODA, 16),
            (std::vector<std::string>{"135,00 - 9.611,61 (73)", "9.611,61 - 35.246,26 (14)",
                                      "35.246,26 - 81.236,00 (3)", "81.236,00 - 162.449,00 (2)"}));
  // Five classes are asked for and four are made, because the round step of 50,000 already covers
  // the greatest value, 162,449, in four.
  EXPECT_EQ(legend(kab::SCALE_ARROTONDATA, 5),
            (std::vector<std::string>{"0 - 50.000 (89)", "50.000 - 100.000 (1)", "100.000 - 150.000 (1)",
                                      "150.000 - 162.449 (1)"}));
  // Natural breaks set Perugia (162,449) and Terni (109,193) apart from the rest.
  const std::vector<std::string> natural = legend(kab::SCALE_NATURALI, 5);
  ASSERT_EQ(natural.size(), 5u);
  // A limit is the greatest value of the class below, so 56.045 is the largest of the remaining
  // comuni and this class holds Terni alone.
  EXPECT_EQ(natural[3], "56.045 - 109.193 (1)");
  EXPECT_EQ(natural[4], "109.193 - 162.449 (1)");
}

TEST(MapScales, RampsReverseAndADivergingRampCentres) {
  const kab::Block values{0, 10, 20, 30, 100};
  const auto colours = [&](const kab::PlotOptions& o) {
    const kab::ThematicMap map = mapOf(o, values);
    // The colours are cut to the classes in use, otherwise reversing the list would bring unused
    // entries to the front.
    return std::vector<kab::Rgb>(map.colors.begin(), map.colors.begin() + map.classes.plotNumColors);
  };
  kab::PlotOptions blue = options(kab::SCALE_LINEARE, 4, 0, kab::RAMP_BLU);
  std::vector<kab::Rgb> plain = colours(blue);
  blue.reverseRamp = 1;
  std::reverse(plain.begin(), plain.end());
  EXPECT_EQ(colours(blue), plain);

  // The classic palette reversed: the highest class takes the lowest's brush.
  kab::PlotOptions classic = options(kab::SCALE_LINEARE, 2, 0);
  classic.reverseRamp = 1;
  // Reversing acts on the brushes here, as the classic palette itself is fixed: 0 and 10 get 15
  // and 0 where they would get 0 and 15.
  EXPECT_EQ(brushes(mapOf(classic, {0, 10})), (std::vector<int>{15, 0}));

  // Linear classes 0-25, 25-50, 50-75, 75-100: the class that holds the
  // centre takes the middle colour, the others lie as far out as their middles.
  const kab::Rgb middle = kab::RampColorAt(kab::RAMP_ROSSO_BLU, 0.5);
  struct Case {
    const char* name;
    int centre;
    float value;
    std::vector<double> at;  // where each class lies on the ramp
  };
  // The mean of the values is 160 / 5 = 32, inside 25-50. The class middles 12.5, 62.5 and 87.5
  // lie 19.5, 30.5 and 55.5 from it; the farthest, 55.5, reaches the end of the ramp and the
  // others take their share of the half. The value 75 is the limit between two classes, so both
  // get the middle colour, and the farthest middle is then 12.5, at 62.5.
  const Case cases[] = {
      {"on the mean, 32", kab::kCentreMean, 0, {0.5 - 0.5 * 19.5 / 55.5, 0.5, 0.5 + 0.5 * 30.5 / 55.5, 1}},
      {"on a value, 75: the last class and its neighbour hold it",
       kab::kCentreValue,
       75,
       {0, 0.5 - 0.5 * 37.5 / 62.5, 0.5, 0.5}},
      {"not centred: spread evenly", kab::kCentreNone, 0, {0, 1.0 / 3, 2.0 / 3, 1}},
  };
  for (const Case& c : cases) {
    kab::PlotOptions o = options(kab::SCALE_LINEARE, 4, 0, kab::RAMP_ROSSO_BLU);
    o.rampCentre = c.centre;
    o.centreValue = c.value;
    std::vector<kab::Rgb> expected;
    for (double t : c.at) expected.push_back(kab::RampColorAt(kab::RAMP_ROSSO_BLU, t));
    // The colours can be compared exactly because the expected ones come from the same
    // RampColorAt, at positions worked out by hand.
    EXPECT_EQ(colours(o), expected) << c.name;
  }
  EXPECT_EQ(kab::RampColorAt(kab::RAMP_ROSSO_BLU, 0.5), middle);
}

TEST(MapScales, TheComuniOutsideEveryZoneHaveTheirLegendLine) {
  kab::Kab kab = squares(3);
  kab.zonIndex[0] = 0;
  // zonIndex[2] keeps the value it has in a fresh Kab, which means no zone.
  kab.zonIndex[1] = 0;  // comune 2 is in no zone
  kab.zonNames = {"Nord"};
  for (int counts = 0; counts < 2; ++counts) {
    const kab::ThematicMap map =
        kab::MakeThematicMap(kab, options(kab::SCALE_LINEARE, 2, counts), {{5}, 1, -1, kab.zonIndex, "(1) Z", ""});
    EXPECT_EQ(map.noZoneLegend, counts ? "Fuori zona (1)" : "Fuori zona");
    ASSERT_EQ(map.labels.size(), 1u);
    EXPECT_EQ(map.labels[0].name, "Nord");
    // One label per zone, not per comune: it lists the polygons it stands for, and the comune
    // outside the zones is missing from it.
    EXPECT_EQ(map.labels[0].polygons, (std::vector<int>{0, 1}));
  }
  // Per comune, or with every comune in a zone, there is no such line.
  kab.zonIndex[2] = 0;
  // Now that comune 2 is in the zone as well, the line must vanish altogether and not read "Fuori
  // zona (0)".
  EXPECT_EQ(kab::MakeThematicMap(kab, options(kab::SCALE_LINEARE, 2), {{5}, 1, -1, kab.zonIndex, "", ""}).noZoneLegend,
            "");
  // The hatch's grey is no class's, in colour, in grey or in any ramp.
  for (int bn = 0; bn < 2; ++bn)
    for (const kab::Rgb& c : kab::PlotBrushColors(bn)) EXPECT_FALSE(c == kab::kNoZoneHatch);
}

TEST(MapScales, LabelsNameTheZonesUpToTheirLimit) {
  struct Case {
    const char* name;
    // For labels, -1 leaves the choice to the number of rows, 1 asks for them whatever the number
    // and 0 turns them off. The limit itself is included: 150 rows are labelled, 151 are not.
    int comuni, labels;
    std::size_t made;
  };
  const Case cases[] = {{"up to 150 by default", 150, -1, 150},
                        {"none past 150 by default", 151, -1, 0},
                        {"asked for past 150", 151, 1, 151},
                        {"asked for none", 3, 0, 0}};
  for (const Case& c : cases) {
    kab::Kab kab = squares(c.comuni);
    // The comuni share one name, so the count also shows that equal names are not merged into one
    // label.
    kab.comNames.assign(static_cast<std::size_t>(c.comuni), "C");
    kab::PlotRequest request{kab::Block(static_cast<std::size_t>(c.comuni), 1.0f), 0, -1, kab.zonIndex, "", ""};
    request.report.labels = c.labels;
    EXPECT_EQ(kab::MakeThematicMap(kab, options(kab::SCALE_LINEARE, 2), request).labels.size(), c.made) << c.name;
  }
}

TEST(MapScales, ARelazionaleMapDrawsTheRowOrColumnItNames) {
  kab::Kab kab = squares(2);
  kab.operands.resize(1);
  kab::Operand& op = kab.operands[0];
  // Two rows of two articulations: row i's first articulation at i * 4.
  op.dataMatrix = std::make_shared<kab::Block>(kab::Block{1, 2, 10, 20, 3, 4, 30, 40});
  op.dataType = kab::kRelazionale;
  op.numArt = 2;
  op.numRows = 2;
  op.rowNames = std::make_shared<kab::NameList>(kab::NameList{"Assisi", "Perugia"});
  struct Case {
    // A column of -1 means that the row is drawn. From 0 up the column wins and the row is
    // ignored, as in the last two cases: column 1 takes 2 from row 0 and 4 from row 1, giving
    // "Verso Perugia".
    int row, column;
    kab::Block values;
    const char* relation;
  };
  const Case cases[] = {{0, -1, {1, 2}, "Da Assisi"},
                        {1, -1, {3, 4}, "Da Perugia"},
                        {0, 1, {2, 4}, "Verso Perugia"},
                        {0, 0, {1, 3}, "Verso Assisi"}};
  for (const Case& c : cases) {
    // The choice of row or column is kept in the Kab and not passed to the calls, so both must be
    // set on every pass or a case would inherit the one before.
    kab.plotRow = c.row;
    kab.plotColumn = c.column;
    EXPECT_EQ(kab::PlottedValues(kab, 0), c.values) << c.relation;
    EXPECT_EQ(kab::PlotRelation(kab, 0), c.relation);
  }
}
