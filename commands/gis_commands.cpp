/*
 * Exports operand 1 as a GeoPackage or GeoJSON file with geometry. Polygons are first gathered per
 * comune, then handed over or merged into the operand's rows, which become a layer of zones; a
 * Relazionale operand also gets a layer of lines between pairs of rows. The gathered geometry is
 * used up while the layers are built, so it serves one export only. The window's command settles
 * the path and the question of replacing, then runs the same operation that takes its choices as
 * arguments.
 */
#include "commands/gis_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "commands/csv_commands.h"
#include "commands/startup.h"
#include "formats/boundary_package.h"
#include "formats/gdal_library.h"
#include "formats/operand_rows.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"

namespace kab {

namespace {

constexpr const char* kCaption = "Esporta GeoPackage";

// Every comune's polygons: the whole geometry of CONFINI.GPKG when it is the
// register's, else the 40-point rings of COMUNI.VEC.
struct ComuniGeometry {
  // Indexed like the register's comuni; an entry may be empty, and rowGeometry empties those it
  // takes over.
  std::vector<MultiPolygon> comuni;
  std::string system;  // WKT, "" for none
  bool whole = false;
};

// Takes the package only if it matches the register as a whole, so that one export never mixes the
// two sources; a package that is absent, unreadable or different leads to the outlines, without a
// message.
ComuniGeometry comuniGeometry(const Kab& kab) {
  ComuniGeometry g;
  const std::string path = platform::resolveName(platform::kabDirectory(), kBoundaryPackage);
  std::optional<BoundaryPackage> package;
  std::string ignored;  // without the package, the outlines
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) package = readBoundaryPackage(path, ignored);
  // Position k must be the same comune in both, since the shapes are later picked by register
  // index. Province 15 and comune 146 give "015146"; one differing code or one missing shape
  // rejects the whole package.
  bool same = package && static_cast<int>(package->comuni.size()) == kab.numCom;
  for (int k = 0; same && k < kab.numCom; ++k) {
    char code[16];
    std::snprintf(code, sizeof code, "%03d%03d", kab.comProv[k], kab.comCodes[k]);
    same = package->comuni[static_cast<std::size_t>(k)].code == code && package->comuni[k].shape;
  }
  if (same) {
    for (PackageShape& c : package->comuni) g.comuni.push_back(std::move(*c.shape));
    g.system = std::move(package->system);
    g.whole = true;
    return g;
  }
  for (int k = 0; k < kab.numCom; ++k) {
    MapRing ring;
    for (int j = 0; j < kab.comNumPoint[k]; ++j) {
      const Point& p = kab.comPoints[static_cast<std::size_t>(k * kMaxPoints + j)];
      ring.push_back({double(p.x), -double(p.y)});  // the outline file's y grows downward
    }
    // Added before the ring is checked, so a comune with fewer than three points keeps an empty
    // entry and the later ones keep their index.
    MultiPolygon& multi = g.comuni.emplace_back();
    if (ring.size() >= 3) {
      // A polygon ring must end on its first point: three distinct corners become four points.
      if (ring.front().x != ring.back().x || ring.front().y != ring.back().y) ring.push_back(ring.front());
      multi.push_back({std::move(ring)});
    }
  }
  return g;
}

// A row's polygons: its comune's, taken over since a comune is in one row
// at most, or the union of its zone's.
MultiPolygon rowGeometry(const GdalLibrary& gdal, ComuniGeometry& g, const OperandRow& row) {
  if (row.comuni.size() == 1) return std::move(g.comuni[row.comuni[0]]);
  std::vector<const MultiPolygon*> shapes;
  for (int k : row.comuni) shapes.push_back(&g.comuni[static_cast<std::size_t>(k)]);
  // The shapes are only pointed to here, not moved; g.comuni must not be resized meanwhile.
  return gdal.unionOf(shapes);
}

// An unnamed articulation is numbered from 1: index 1 becomes "articolazione_2".
std::vector<std::string> articulationNames(const Operand& op) {
  std::vector<std::string> names;
  for (int a = 0; a < op.numArt; ++a)
    names.push_back(op.dataNames[a].empty() ? "articolazione_" + std::to_string(a + 1) : op.dataNames[a]);
  return names;
}

std::vector<GisLayer> layersOf(const GdalLibrary& gdal, const Kab& kab, const Operand& op, ComuniGeometry& g,
                               std::optional<double> threshold) {
  const std::vector<OperandRow> rows = operandRows(kab, op);
  const std::string name = op.dataNames[0].empty() ? "operando" : op.dataNames[0];
  const Block& v = *op.dataMatrix;
  const std::size_t arts = static_cast<std::size_t>(op.numArt), n = rows.size();
  GisLayer zones{name, {"codice", "nome"}, gisFieldNames(articulationNames(op), {"codice", "nome"}), {}};
  std::vector<MapPoint> points;
  for (std::size_t i = 0; i < n; ++i) {
    GisFeature f{{rows[i].code, rows[i].name}, rowGeometry(gdal, g, rows[i]), {}, {}};
    for (std::size_t a = 0; a < arts; ++a)  // a Relazionale operand: its diagonal
      f.values.push_back(op.dataType == kPuntuale ? v[i * arts + a] : v[(i * arts + a) * n + i]);
    // The pairs' lines join the rows' points, which only they need.
    std::string ignored;  // a point GDAL cannot place is the centroid it gave
    // One point is added per row, even for an empty shape, so that points[i] stays the point of
    // row i. It must be computed before f is moved into the layer.
    if (op.dataType != kPuntuale) points.push_back(f.shape.empty() ? MapPoint{} : gdal.comunePoint(f.shape, ignored));
    zones.features.push_back(std::move(f));
  }
  std::vector<GisLayer> layers;
  if (op.dataType == kPuntuale) {
    layers.push_back(std::move(zones));
    return layers;
  }
  GisLayer pairs{name + "_coppie",
                 {"origine", "destinazione"},
                 gisFieldNames(articulationNames(op), {"origine", "destinazione"}),
                 {}};
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      // The diagonal is already in the zones' values, and its line would have no length.
      if (i == j) continue;
      bool kept = false;
      std::vector<double> values;
      for (std::size_t a = 0; a < arts; ++a) {
        const double x = v[(i * arts + a) * n + j];
        // One articulation that passes keeps the pair with all its values: with threshold 10, the
        // values 4 and 10 are both written. The threshold itself passes; without one, any value
        // other than zero does, negative ones included.
        kept = kept || (threshold ? x >= *threshold : x != 0);
        values.push_back(x);
      }
      if (!kept) continue;
      pairs.features.push_back({{rows[i].code, rows[j].code}, {}, {points[i], points[j]}, std::move(values)});
    }
  layers.push_back(std::move(pairs));  // first: the one a GeoJSON file holds
  layers.push_back(std::move(zones));
  return layers;
}

}  // namespace

// Goes by the last extension, ignoring case, so "A.GPKG" is a GeoPackage; nullopt for any other.
std::optional<GisFormat> gisFormatOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".gpkg") return GisFormat::GeoPackage;
  if (extension == ".geojson" || extension == ".json") return GisFormat::GeoJson;
  return std::nullopt;
}

// An empty failure means success; otherwise it holds the reason, whether from loading GDAL or from
// writing. Without an operand nothing is written and nothing is refused.
Outcome ExportGisFile(Kab& kab, Ui& ui, const std::string& path, GisFormat format, std::optional<double> threshold,
                      bool replace) {
  if (kab.numOp() < 1) return std::nullopt;
  if (!replace && csvReplaceQuestion(path))
    return Box{"Il file " + path + " esiste gia'.", kCaption, MB_OK | MB_ICONEXCLAMATION};
  std::string failure;
  if (const GdalLibrary* gdal = gdalLibrary(failure)) {
    // Comes before comuniGeometry, whose fallback reads the outline points held in kab.
    ReadOutlines(kab, ui);
    WaitCursor wait(ui);
    ComuniGeometry geometry = comuniGeometry(kab);
    // layersOf moves shapes out of geometry but leaves its system untouched, so both can be passed
    // in one call.
    failure = writeGisFile(path, format, layersOf(*gdal, kab, kab.operands[0], geometry, threshold), geometry.system);
  }
  if (!failure.empty())
    return Box{"Impossibile scrivere il file " + path + ": " + failure, kCaption, MB_OK | MB_ICONHAND};
  return std::nullopt;
}

void ExportGis(Kab& kab, Ui& ui) {
  std::string path;
  int type = 0;
  if (!ui.ChooseFile("Esporta GeoPackage", true, {"GeoPackage (*.gpkg)", "GeoJSON (*.geojson)"}, path, type)) return;
  // Type counts from 0 in the list above, so 1 is GeoJSON. An unknown extension is kept and added
  // to: "dati.csv" becomes "dati.csv.gpkg". This precedes the question, which must name the file
  // really written.
  if (!gisFormatOf(path)) path += type == 1 ? ".geojson" : ".gpkg";
  if (const auto question = csvReplaceQuestion(path);
      question && ui.messageBox(*question, "Esportazione dati", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Replacing was settled above, hence true; with no threshold every pair with a nonzero value is
  // exported.
  show(ui, ExportGisFile(kab, ui, path, *gisFormatOf(path), std::nullopt, true));
}

}  // namespace kab
