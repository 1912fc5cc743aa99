/*
 * Passes the writing and reading of the boundary package to the GDAL plugin, and turns a package
 * read back into shapes for the map. Loading reads the file, checks it against the register,
 * flattens each comune's parts into one list of rings and scales all of them together into the
 * outline grid. The scale returned by that last step is then needed to express one grid unit in
 * metres.
 */
#include "formats/boundary_package.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/gdal_library.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"

namespace kab {

std::optional<std::string> boundaryPackageBytes(const std::vector<PackageComune>& comuni, const std::string& system,
                                                const std::string& source, std::string& failure) {
  const GdalLibrary* gdal = gdalLibrary(failure);
  if (!gdal) return std::nullopt;
  return gdal->packageBytes(comuni, system, source, failure);
}

std::optional<BoundaryPackage> readBoundaryPackage(const std::string& path, std::string& failure) {
  const GdalLibrary* gdal = gdalLibrary(failure);
  if (!gdal) return std::nullopt;
  // readPackage is not handed `failure`, so a file it cannot read brings no reason from here;
  // loadBoundaryShapes then words its own.
  return gdal->readPackage(path);
}

namespace {

constexpr double kGridMax = 32767.0;

// The rings of every comune in map units of the package's system.
std::vector<std::vector<MapRing>> ringsOf(const BoundaryPackage& package) {
  std::vector<std::vector<MapRing>> comuni;
  for (const PackageShape& c : package.comuni) {
    std::vector<MapRing> rings;
    // A comune without polygons still gets an empty entry, so that positions keep following the
    // register.
    if (c.shape)
      for (const Polygon& part : *c.shape) rings.insert(rings.end(), part.begin(), part.end());
    comuni.push_back(std::move(rings));
  }
  return comuni;
}

// Into the grid: the bounding box of everything scaled, proportions kept,
// into 0..32767, y growing downward. Returns the grid units to one unit of the system.
double fitIntoGrid(std::vector<std::vector<MapRing>>& comuni) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& rings : comuni)
    for (const MapRing& ring : rings)
      for (const MapPoint& p : ring)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  const double extent = std::max(x1 - x0, y1 - y0);
  // A box 200000 wide and 100000 high gives 0.163835: x reaches 32767, y only 16383.5. A single
  // point, or no points at all (extent minus infinity), takes 1 and avoids the division.
  const double scale = extent > 0 ? kGridMax / extent : 1.0;
  for (auto& rings : comuni)
    for (MapRing& ring : rings)
      for (MapPoint& p : ring) p = {(p.x - x0) * scale, (y1 - p.y) * scale};
  return scale;
}

}  // namespace

double metresPerUnitOf(const std::string& wkt) {
  if (wkt.rfind("PROJCS[", 0) != 0 && wkt.rfind("PROJCRS[", 0) != 0) return 0;
  // The projected system's own unit comes last: UNIT["metre",1] or LENGTHUNIT["US survey foot",0.30480...].
  const std::size_t unit = wkt.rfind("UNIT[\"");
  if (unit == std::string::npos) return 0;
  // The search also lands inside LENGTHUNIT[", and the factor starts after the quote and comma
  // that close the unit's name.
  const std::size_t comma = wkt.find("\",", unit);
  if (comma == std::string::npos) return 0;
  const double factor = std::strtod(wkt.c_str() + comma + 2, nullptr);
  return std::isfinite(factor) && factor > 0 ? factor : 0;
}

std::shared_ptr<const BoundaryShapes> loadBoundaryShapes(const Kab& kab, std::string& problem) {
  const std::string path = platform::resolveName(platform::kabDirectory(), kBoundaryPackage);
  struct stat st;
  // No file is no problem: `problem` stays as it was.
  if (stat(path.c_str(), &st) != 0) return nullptr;
  std::string why;
  std::optional<BoundaryPackage> package = S_ISREG(st.st_mode) ? readBoundaryPackage(path, why) : std::nullopt;
  if (!package) {
    problem = why.empty() ? "Impossibile leggere il file " + path : why;
    return nullptr;
  }
  bool same = static_cast<int>(package->comuni.size()) == kab.numCom;
  // Codes must match position by position, province 1 and comune 2 as "001002"; a differing count
  // stops the loop before any indexing.
  for (int k = 0; same && k < kab.numCom; ++k) {
    char code[16];
    std::snprintf(code, sizeof code, "%03d%03d", kab.comProv[k], kab.comCodes[k]);
    same = package->comuni[static_cast<std::size_t>(k)].code == code;
  }
  if (!same) {
    problem = "Il file " + path + " non corrisponde ai " + std::to_string(kab.numCom) +
              " comuni di COM.DSC: la mappa usa COMUNI.VEC";
    return nullptr;
  }
  auto shapes = std::make_shared<BoundaryShapes>();
  shapes->comuni = ringsOf(*package);
  const double gridPerUnit = fitIntoGrid(shapes->comuni);
  // Metres per unit over grid units per unit gives metres per grid unit: 1 / 0.163835 is about
  // 6.1. An unknown unit stays 0.
  shapes->metresPerUnit = metresPerUnitOf(package->system) / gridPerUnit;
  shapes->source = package->source;
  return shapes;
}

}  // namespace kab
