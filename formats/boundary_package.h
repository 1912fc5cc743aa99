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

#include "model/kab_state.h"

class OGRMultiPolygon;
class OGRPoint;
class OGRSpatialReference;

namespace kab {

inline constexpr const char* kBoundaryPackage = "CONFINI.GPKG";

struct PackageComune {
  std::string code;  // six digits, province and comune
  std::string name;  // UTF-8
  const OGRMultiPolygon* shape = nullptr;
};

// The bytes of the GeoPackage (made in memory, so that it joins the set of
// files written together); nullopt with GDAL's reason when it cannot be made.
// `system` may be null: coordinates of no known system.
std::optional<std::string> boundaryPackageBytes(const std::vector<PackageComune>& comuni,
                                                const OGRSpatialReference* system, const std::string& source,
                                                std::string& failure);

struct PackageShape {
  std::string code, name;
  std::unique_ptr<OGRMultiPolygon> shape;
};

struct BoundaryPackage {
  std::vector<PackageShape> comuni;             // in the file's order
  std::unique_ptr<OGRSpatialReference> system;  // null when the file names none
  std::string source;
};

// The point a comune's distances are measured from: its centroid when that
// lies inside the comune, else the comune's point nearest to the centroid,
// so that an enclave and the comune around it are never 0 km apart.
OGRPoint comunePoint(const OGRMultiPolygon& parts);

// Reads a package written by boundaryPackageBytes; nullopt when it cannot.
std::optional<BoundaryPackage> readBoundaryPackage(const std::string& path);

// The whole geometry of the register's comuni from R/KAB/CONFINI.GPKG, fitted
// into the outline grid keeping its proportions; null when there is no such
// file. A file that is not the register's (other comuni, or in another order)
// is not used: `problem` then says why.
std::shared_ptr<const BoundaryShapes> loadBoundaryShapes(const Kab& kab, std::string& problem);

}  // namespace kab
