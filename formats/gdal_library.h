// What the program asks of GDAL, behind a table of functions: the plugin
// libcorvana_gdal.so (formats/gdal/) holds GDAL and every use of it, and is
// opened at the first call that needs it, so that a command that reads no
// boundary file, GeoPackage or spreadsheet starts without GDAL's libraries.
// Only plain types cross: numbers, texts, rings of points, and a coordinate
// system as its WKT text ("" for none).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/boundary_package.h"
#include "formats/gis_export.h"
#include "formats/multi_polygon.h"
#include "formats/spreadsheet.h"

namespace kab {

inline constexpr const char* kGdalLibraryFile = "libcorvana_gdal.so";
inline constexpr const char* kGdalLibraryEntry = "corvana_gdal_library";
// Raised whenever the table below changes: a plugin of another build is refused.
inline constexpr int kGdalLibraryVersion = 1;

// A field's value in a vector file: its kind and the forms GDAL gives of it.
struct FieldValue {
  enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
  long long integer = 0;
  double real = 0;
  std::string text;  // GDAL's text of any kind
};

struct VectorFeature {
  std::vector<FieldValue> values;  // one per field
  enum class Geometry { Ok, Empty, NotPolygon, NotConvertible } geometry = Geometry::Empty;
  MultiPolygon shape;  // when Ok: in UTM 32N for a geographic file, else in the file's units
};

// The first layer of a vector file, read whole.
struct VectorFile {
  std::vector<std::string> fields;
  std::vector<VectorFeature> features;
  std::string system;               // of the shapes: UTM 32N, the file's own, or ""
  double metres = 1.0;              // metres per unit of the shapes
  std::string source;               // the file's own words on where it comes from
  std::vector<std::string> errors;  // GDAL's while the features were read
};

struct GdalLibrary {
  int version = kGdalLibraryVersion;
  // false with the reason (in Italian) when the file cannot be opened as a vector file.
  bool (*readVectorFile)(const std::string& path, VectorFile& out, std::string& failure);
  // The point a comune's distances are measured from: its centroid when that
  // lies inside the comune, else the comune's point nearest to the centroid,
  // so that an enclave and the comune around it are never 0 km apart.
  // `error` gets GDAL's first error.
  MapPoint (*comunePoint)(const MultiPolygon& shape, std::string& error);
  // The union of the shapes, as one multipolygon.
  MultiPolygon (*unionOf)(const std::vector<const MultiPolygon*>& shapes);
  // The files GDAL makes, as their bytes; nullopt with the reason.
  std::optional<std::string> (*packageBytes)(const std::vector<PackageComune>& comuni, const std::string& system,
                                             const std::string& source, std::string& failure);
  std::optional<std::string> (*gisFileBytes)(GisFormat format, const std::vector<GisLayer>& layers,
                                             const std::string& system, std::string& failure);
  std::optional<std::string> (*sheetBytes)(SpreadsheetKind kind, const SheetTable& table, std::string& failure);
  // The files GDAL reads: nullopt (with the reason for a sheet) when they cannot be read.
  std::optional<BoundaryPackage> (*readPackage)(const std::string& path);
  std::optional<std::vector<std::vector<std::string>>> (*readSheet)(const std::string& path, const std::string& sheet,
                                                                    std::string& failure);
};

// The table, the plugin opened at the first call: beside the executable (the
// build tree), else in the installed folder of libraries; or the program's
// own when it holds the plugin's code (the fuzz targets). Null when it
// cannot be opened; `failure` then names the files looked for.
const GdalLibrary* gdalLibrary(std::string& failure);

// For the tests: look for the plugin in `folder` only ("" goes back to the
// usual places), forgetting the table found so far.
void lookForGdalLibraryIn(const std::string& folder);

// `bytes` written to `path` whole or not at all: "" when written, else why
// not (`failure` when there are no bytes).
std::string writeMadeFile(const std::string& path, const std::optional<std::string>& bytes, const std::string& failure);

}  // namespace kab
