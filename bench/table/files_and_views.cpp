// Loading and saving operand files through the operand commands, and the
// Qt views at the largest sizes: the spreadsheet's layout and a page scroll,
// and one paint of the map of every comune.
#include <gdal_utils.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "bench/table/measure.h"
#include "commands/csv_commands.h"
#include "commands/gis_commands.h"
#include "commands/operand_commands.h"
#include "commands/startup.h"
#include "commands/thematic_classes.h"
#include "formats/boundary_import.h"
#include "formats/boundary_package.h"
#include "model/kab_state.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/session.h"
#include "views/map_window.h"
#include "views/spread_window.h"

namespace bench {

namespace {

// At 2000 zones one articulation is 4 million floats, so a file holds 16,000,002 bytes with its
// type word and ten files about 160 MB. At 7904 comuni one matrix is 62,473,216 cells, near 250
// MB.
constexpr int kFileZones = 2000;
constexpr int kFiles = 10;
constexpr int kNational = 7904;

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// An operand file of one Relazionale articulation: type word 1, then floats.
std::string operandFile(unsigned seed) {
  // Each file gets its own seed, so the ten files differ in content but not in length.
  const kab::Block values = randomBlock(std::size_t(kFileZones) * kFileZones, seed);
  // The zero fill matters for the second byte: the type word is two bytes, low byte first, and
  // only the low one is set below. The floats then begin at offset 2, where a float pointer would
  // be misaligned, hence the memcpy.
  std::string bytes(2 + 4 * values.size(), '\0');
  bytes[0] = 1;
  std::memcpy(&bytes[2], values.data(), 4 * values.size());  // little-endian floats, as the machine's
  return bytes;
}

// The best of three runs of `timed`, each followed by `after` (not timed).
template <class Timed, class After>
double bestOfThree(Timed timed, After after) {
  double best = 1e30;
  // Four runs are made and run 0 is left out of the result, but `after` follows it too, so the
  // first counted run starts from the same restored state as the later ones.
  for (int run = 0; run < 4; ++run) {
    const auto start = std::chrono::steady_clock::now();
    timed();
    const double t = seconds(std::chrono::steady_clock::now() - start);
    if (run > 0 && t < best) best = t;  // the first run warms up
    after();
  }
  return best;
}

// Builds the sheet's data directly, without a model or a file. The columns are the zones repeated
// once per articulation: 2000 zones and 10 articulations give 20,000 columns and 40 million
// values.
kab::SpreadWndStruct largestOperand(int zones, int arts) {
  kab::SpreadWndStruct s;
  s.numRows = s.maxRows = zones;
  s.numColumns = s.maxColumns = zones * arts;
  s.rowNames = std::make_shared<kab::NameList>();
  for (int k = 0; k < zones; ++k) s.rowNames->push_back("Comune " + std::to_string(k + 1));
  s.columnNames = std::make_shared<kab::NameList>();
  // Appends the whole list of row names per articulation, so column c bears the name of zone c %
  // zones: with 2000 zones, column index 2001 is "Comune 2".
  for (int a = 0; a < arts; ++a) s.columnNames->insert(s.columnNames->end(), s.rowNames->begin(), s.rowNames->end());
  s.values = std::make_shared<kab::Block>(randomBlock(std::size_t(zones) * zones * arts, 9));
  s.readOnly = true;
  return s;
}

// A register of `count` comuni, each a 40-point ring in a square grid.
void syntheticRegister(kab::Kab& kab, int count) {
  // The side is rounded up so that every comune finds a cell: 7904 gives 89, as 89 x 89 is 7921,
  // and cells of about 337 units. The grid ends at 30000, which keeps each coordinate within a
  // short.
  const int side = static_cast<int>(std::ceil(std::sqrt(double(count))));
  const double cell = 30000.0 / side;
  kab.numCom = kab.numZon = count;
  for (int k = 0; k < count; ++k) {
    // Column is k % side and row k / side, both taken at the cell's middle: with side 89, k = 90
    // falls in column 1, row 1, centred near (506, 506).
    const double cx = (k % side + 0.5) * cell, cy = (k / side + 0.5) * cell;
    for (int p = 0; p < kab::kMaxPoints; ++p) {
      // The radius swings between 0.41 and 0.49 of the cell, five waves to a turn, with k shifting
      // their phase. Staying under half a cell keeps neighbouring rings apart. The last point
      // stops one step short of the first.
      const double angle = 2 * M_PI * p / kab::kMaxPoints, r = cell * (0.45 + 0.04 * std::sin(5 * angle + k));
      kab.comPoints[k * kab::kMaxPoints + p] = {static_cast<short>(cx + r * std::cos(angle)),
                                                static_cast<short>(cy + r * std::sin(angle))};
    }
    kab.comNumPoint[k] = kab::kMaxPoints;
    // Every comune is its own zone, so values given per zone are also values per comune.
    kab.zonIndex[k] = k;
  }
}

}  // namespace

void fileRows(Table& table) {
  table.section("Operand files");
  testing_support::Session session(kFileZones);
  std::vector<std::string> names;
  for (int f = 0; f < kFiles; ++f) {
    names.push_back("OP" + std::to_string(f));
    session.drive.write(names.back() + ".DAT", operandFile(f + 1));
  }
  // Counts the type words too: 10 x 16,000,002 = 160,000,020 bytes, close to the 160 MB that the
  // file read probe moves.
  const double loadBytes = double(kFiles) * (2 + 4.0 * kFileZones * kFileZones);
  // Destroying the data window is left out of the time. It also clears the way for the save below,
  // which expects its own operand at index 0.
  const double load = bestOfThree(
      [&] {
        session.ui.opLoadAnswers = {names};
        kab::LoadOperand(session.kab, session.ui);
      },
      [&] { session.ui.destroyWindow(session.kab.operands[0].dataWindow); });
  table.add({"Load of ten 2000 x 2000 operand files", "2000x10", load, loadBytes, Target::fileRead});

  testing_support::addOperand(session.kab, session.ui, 1, 1, randomBlock(std::size_t(kFileZones) * kFileZones, 3));
  session.kab.operands[0].dataNames[0] = "SALVA";
  // The touched mark is set again after each run, outside the timing, so that every later save
  // starts with an operand marked as changed.
  const double save = bestOfThree([&] { kab::SaveOperands(session.kab, session.ui); },
                                  [&] { session.kab.operands[0].dataTouched = 1; });
  table.add(
      {"Save of one 2000 x 2000 operand file", "2000x1", save, 2 + 4.0 * kFileZones * kFileZones, Target::fileWrite});

  // The long form of national flows: one pair in 125 holds a value, as the
  // commuting of 2011 does; only those pairs are written.
  testing_support::Session national(kNational);
  kab::Block flows(std::size_t(kNational) * kNational, 0.0f);
  // The value runs from 1 to 997 and is never zero, so each chosen pair counts as filled: cell 125
  // holds 126 and cell 1000 holds 4. That makes 499,786 filled pairs.
  for (std::size_t k = 0; k < flows.size(); k += 125) flows[k] = static_cast<float>(1 + k % 997);
  testing_support::addOperand(national.kab, national.ui, 1, 1, flows, "FLUSSI");
  const std::string csv = national.drive.root() + "/flussi.csv";
  const double longForm =
      bestOfThree([&] { kab::ExportCsvTable(national.kab, national.ui, csv, kab::csvStyleOf(false), true); }, [] {});
  // The length is known only once the text is written, so it is read from the file after the runs.
  table.add({"CSV long form of the national flows", std::to_string(kNational), longForm,
             static_cast<double>(std::filesystem::file_size(csv)), Target::csvWrite});
}

namespace {

// The surveyed boundaries of Italy made into a root once (as confini makes
// it), then their whole geometry read and painted as the maps do.
void wholeGeometryRows(Table& table) {
  testing_support::TempDriveRoot drive;
  kab::BoundaryOptions options;
  options.source = std::string(CORVANA_SOURCE_DIR) + "/data/source/italia_confini_comuni_2023.gpkg";
  options.codeField = "com_istat_code";
  options.regionField = "reg_istat_code";
  options.nameField = "name";
  // Without importable boundaries, or if the start below fails, these rows are left out and the
  // rest of the table goes on.
  if (!kab::importBoundaries(options).ok) return;
  auto kab = std::make_unique<kab::Kab>();
  testing_support::FakeUi ui(*kab);
  if (!kab::InitInstance(*kab, ui)) return;
  std::string problem;
  // Each run replaces the shapes, and those of the last one stay in kab for the map and the export
  // below.
  const double read = bestOfThree([&] { kab->boundaryShapes = kab::loadBoundaryShapes(*kab, problem); }, [] {});
  const std::string size = std::to_string(kab->numCom);
  table.add({"Whole geometry: read of CONFINI.GPKG", size, read, 0, Target::geometry});
  const kab::Block values = randomBlock(static_cast<std::size_t>(kab->numCom), 5);
  const kab::ThematicMap map = kab::MakeThematicMap(*kab, values, 0, -1, kab->zonIndex, kab->numCom);
  views::MapView view(map);
  view.resize(1600, 1000);
  QImage image(view.size(), QImage::Format_RGB32);
  // render() paints into the image before it returns, so the time covers the whole paint without
  // waiting for the event loop.
  const double paint = bestOfThree([&] { view.render(&image); }, [] {});
  table.add({"Map: one paint of every comune, whole geometry", size, paint, 0, Target::mapPaint});

  // Results back into a GIS: the comuni with their whole geometry, beside
  // GDAL's own copy of CONFINI.GPKG (what ogr2ogr does).
  testing_support::addOperand(*kab, ui, 0, 1, values, "POP");
  const std::string copy = drive.root() + "/copia.gpkg", out = drive.root() + "/esporta.gpkg";
  // Closing the new dataset is what completes the file, so it belongs inside the timing. The copy
  // is removed after each run so that the next one creates it from nothing.
  const double gdalCopy = bestOfThree(
      [&] {
        GDALDatasetH source =
            GDALOpenEx((drive.kab() + "/CONFINI.GPKG").c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
        GDALVectorTranslateOptions* o = GDALVectorTranslateOptionsNew(nullptr, nullptr);
        GDALClose(GDALVectorTranslate(copy.c_str(), nullptr, 1, &source, o, nullptr));
        GDALVectorTranslateOptionsFree(o);
        GDALClose(source);
      },
      [&] { std::filesystem::remove(copy); });
  const double gpkg =
      bestOfThree([&] { kab::ExportGisFile(*kab, ui, out, kab::GisFormat::GeoPackage, std::nullopt, true); }, [] {});
  // No byte count is given, which leaves the GB/s column blank; the row is judged on time alone.
  // An export of 3 s beside a copy of 2 s gives 1.5, within the limit of 2.
  Row row{"GeoPackage of every comune with its geometry", size, gpkg, 0, Target::reference};
  row.reference = gdalCopy;
  table.add(row);
}

}  // namespace

void viewRows(Table& table) {
  table.section("Views (offscreen)");
  // The first size is the widest sheet, 20,000 columns; the second is the tallest and has the most
  // cells, 62.5 million against 40 million.
  for (const auto& [zones, arts] : {std::pair{2000, 10}, std::pair{kNational, 1}}) {
    const kab::SpreadWndStruct init = largestOperand(zones, arts);
    const std::string size = std::to_string(zones) + "x" + std::to_string(arts);
    std::unique_ptr<views::SpreadWindow> sheet;
    // Covers construction, showing, a forced paint and the events these leave pending. The window
    // is destroyed in the untimed step, so no run pays for the one before.
    const double layout = bestOfThree(
        [&] {
          sheet = std::make_unique<views::SpreadWindow>(init);
          sheet->resize(1600, 1000);
          sheet->show();
          sheet->repaint();
          QApplication::processEvents();
        },
        [&] { sheet.reset(); });
    table.add({"Spreadsheet: layout of the largest operand", size, layout, 0, Target::view});
    // The last layout run ended by destroying its window, so the scroll needs a new one, settled
    // before the clock starts.
    sheet = std::make_unique<views::SpreadWindow>(init);
    sheet->resize(1600, 1000);
    sheet->show();
    QApplication::processEvents();
    // Nothing scrolls back between runs: each moves one page further down and paints rows not yet
    // shown.
    const double scroll = bestOfThree(
        [&] {
          sheet->verticalScroll(views::kPageDown);
          sheet->repaint();
          QApplication::processEvents();
        },
        [] {});
    table.add({"Spreadsheet: a page scroll", size, scroll, 0, Target::view});
  }

  auto kab = std::make_unique<kab::Kab>();
  syntheticRegister(*kab, kNational);
  const kab::Block values = randomBlock(kNational, 4);
  const kab::ThematicMap map = kab::MakeThematicMap(*kab, values, 0, -1, kab->zonIndex, kNational);
  views::MapView view(map);
  view.resize(1600, 1000);
  QImage image(view.size(), QImage::Format_RGB32);
  const double paint = bestOfThree([&] { view.render(&image); }, [] {});
  table.add({"Map: one paint of every comune", std::to_string(kNational), paint, 0, Target::view});

  wholeGeometryRows(table);

  // The slowest scale to make: exact natural breaks in 16 classes.
  kab->colorType = kab::SCALE_NATURALI;
  // Set only now, because the maps above are made with the scale the state starts with. The time
  // below covers making the map, with no painting.
  kab->numColors = 16;
  const double natural =
      bestOfThree([&] { kab::MakeThematicMap(*kab, values, 0, -1, kab->zonIndex, kNational); }, [] {});
  table.add({"Map: natural breaks of every comune, 16 classes", std::to_string(kNational), natural, 0, Target::view});
}

}  // namespace bench
