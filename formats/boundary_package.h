// R/KAB/CONFINI.GPKG: the whole geometry of the register's comuni beside the
// 40-point outlines of COMUNI.VEC: one (multi)polygon per comune with every
// part and hole, in register order, with its six-digit code as text and its
// name, and the boundaries' source as the layer's description (the credit
// line of the maps drawn from them).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/multi_polygon.h"
#include "model/kab_state.h"

namespace kab {

inline constexpr const char* kBoundaryPackage = "CONFINI.GPKG";

struct PackageComune {
  std::string code;  // six digits, province and comune
  std::string name;  // UTF-8
  const MultiPolygon* shape = nullptr;
};

// The bytes of the GeoPackage (made in memory, so that it joins the set of
// files written together); nullopt with GDAL's reason when it cannot be made.
// `system` is a WKT text or "": coordinates of no known system.
std::optional<std::string> boundaryPackageBytes(const std::vector<PackageComune>& comuni, const std::string& system,
                                                const std::string& source, std::string& failure);

struct PackageShape {
  std::string code, name;
  std::optional<MultiPolygon> shape;  // none when the feature has no polygons
};

struct BoundaryPackage {
  std::vector<PackageShape> comuni;  // in the file's order
  std::string system;                // WKT; "" when the file names none
  std::string source;
};

// Reads a package written by boundaryPackageBytes; nullopt when it cannot,
// `failure` then says why when it is not the file (GDAL's plugin missing).
std::optional<BoundaryPackage> readBoundaryPackage(const std::string& path, std::string& failure);

// Metres on the ground to one unit of a projected system given as WKT (1 and
// 2); 0 for a geographic system, none or one that does not read.
double metresPerUnitOf(const std::string& wkt);

// The whole geometry of the register's comuni from R/KAB/CONFINI.GPKG, fitted
// into the outline grid keeping its proportions; null when there is no such
// file. A file that is not the register's (other comuni, or in another order)
// is not used: `problem` then says why.
std::shared_ptr<const BoundaryShapes> loadBoundaryShapes(const Kab& kab, std::string& problem);

}  // namespace kab
