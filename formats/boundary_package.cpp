#include "formats/boundary_package.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/gdal_messages.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"

namespace kab {

namespace {

constexpr const char* kLayer = "confini";

// The point of the comune nearest to `p` on its boundary.
OGRPoint nearestOnBoundary(const OGRMultiPolygon& parts, const OGRPoint& p) {
  OGRPoint best;
  double bestSquare = INFINITY;
  const auto visit = [&](const OGRLinearRing& ring) {
    for (int k = 0; k + 1 < ring.getNumPoints(); ++k) {
      const double ax = ring.getX(k), ay = ring.getY(k), dx = ring.getX(k + 1) - ax, dy = ring.getY(k + 1) - ay;
      const double length = dx * dx + dy * dy;
      const double t = length > 0 ? std::clamp(((p.getX() - ax) * dx + (p.getY() - ay) * dy) / length, 0.0, 1.0) : 0;
      const double x = ax + t * dx, y = ay + t * dy;
      if (const double d = (x - p.getX()) * (x - p.getX()) + (y - p.getY()) * (y - p.getY()); d < bestSquare)
        bestSquare = d, best.setX(x), best.setY(y);
    }
  };
  for (const OGRPolygon* part : parts)
    for (const OGRLinearRing* ring : *part) visit(*ring);
  return best;
}

}  // namespace

OGRPoint comunePoint(const OGRMultiPolygon& parts) {
  OGRPoint centre;
  if (parts.Centroid(&centre) != OGRERR_NONE || centre.IsEmpty()) {
    for (const OGRPolygon* part : parts)
      if (const OGRLinearRing* ring = part->getExteriorRing(); ring && ring->getNumPoints() > 0)
        return OGRPoint(ring->getX(0), ring->getY(0));
    return centre;
  }
  return parts.Contains(&centre) ? centre : nearestOnBoundary(parts, centre);
}

namespace {

bool writeLayer(GDALDataset& dataset, const std::vector<PackageComune>& comuni, const OGRSpatialReference* system,
                const std::string& source) {
  char** options = CSLSetNameValue(nullptr, "DESCRIPTION", source.c_str());
  OGRLayer* layer = dataset.CreateLayer(kLayer, const_cast<OGRSpatialReference*>(system), wkbMultiPolygon, options);
  CSLDestroy(options);
  if (!layer) return false;
  OGRFieldDefn code("codice", OFTString), name("nome", OFTString);
  if (layer->CreateField(&code) != OGRERR_NONE || layer->CreateField(&name) != OGRERR_NONE) return false;
  if (layer->StartTransaction() != OGRERR_NONE) return false;
  for (const PackageComune& c : comuni) {
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField(0, c.code.c_str());
    feature.SetField(1, c.name.c_str());
    feature.SetGeometry(c.shape);
    if (layer->CreateFeature(&feature) != OGRERR_NONE) return false;
  }
  return layer->CommitTransaction() == OGRERR_NONE;
}

}  // namespace

std::optional<std::string> boundaryPackageBytes(const std::vector<PackageComune>& comuni,
                                                const OGRSpatialReference* system, const std::string& source,
                                                std::string& failure) {
  return gdalFileBytes(
      "GPKG", ".gpkg", [&](GDALDataset& dataset) { return writeLayer(dataset, comuni, system, source); }, failure);
}

std::optional<BoundaryPackage> readBoundaryPackage(const std::string& path) {
  registerGdalDrivers();
  const GdalMessages gdal;
  GDALDatasetUniquePtr dataset(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!dataset) return std::nullopt;
  OGRLayer* layer = dataset->GetLayerByName(kLayer);
  if (!layer) return std::nullopt;
  BoundaryPackage out;
  if (const OGRSpatialReference* system = layer->GetSpatialRef()) out.system.reset(system->Clone());
  if (const char* source = layer->GetMetadataItem("DESCRIPTION")) out.source = source;
  for (auto& feature : *layer) {
    PackageShape shape{feature->GetFieldAsString("codice"), feature->GetFieldAsString("nome"), nullptr};
    if (const OGRGeometry* g = feature->GetGeometryRef()) {
      std::unique_ptr<OGRGeometry> multi(OGRGeometryFactory::forceToMultiPolygon(g->clone()));
      if (multi && wkbFlatten(multi->getGeometryType()) == wkbMultiPolygon)
        shape.shape.reset(multi.release()->toMultiPolygon());
    }
    out.comuni.push_back(std::move(shape));
  }
  if (!gdal.errors().empty()) return std::nullopt;
  return out;
}

namespace {

constexpr double kGridMax = 32767.0;

// The rings of every comune in map units of the package's system.
std::vector<std::vector<MapRing>> ringsOf(const BoundaryPackage& package) {
  std::vector<std::vector<MapRing>> comuni;
  for (const PackageShape& c : package.comuni) {
    std::vector<MapRing> rings;
    if (c.shape)
      for (const OGRPolygon* part : *c.shape)
        for (const OGRLinearRing* ring : *part) {
          MapRing points;
          for (int k = 0; k < ring->getNumPoints(); ++k) points.push_back({ring->getX(k), ring->getY(k)});
          rings.push_back(std::move(points));
        }
    comuni.push_back(std::move(rings));
  }
  return comuni;
}

// Into the grid: the bounding box of everything scaled, proportions kept,
// into 0..32767, y growing downward.
void fitIntoGrid(std::vector<std::vector<MapRing>>& comuni) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& rings : comuni)
    for (const MapRing& ring : rings)
      for (const MapPoint& p : ring)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  const double extent = std::max(x1 - x0, y1 - y0);
  const double scale = extent > 0 ? kGridMax / extent : 1.0;
  for (auto& rings : comuni)
    for (MapRing& ring : rings)
      for (MapPoint& p : ring) p = {(p.x - x0) * scale, (y1 - p.y) * scale};
}

}  // namespace

std::shared_ptr<const BoundaryShapes> loadBoundaryShapes(const Kab& kab, std::string& problem) {
  const std::string path = platform::resolveName(platform::kabDirectory(), kBoundaryPackage);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return nullptr;
  std::optional<BoundaryPackage> package = S_ISREG(st.st_mode) ? readBoundaryPackage(path) : std::nullopt;
  if (!package) {
    problem = "Impossibile leggere il file " + path;
    return nullptr;
  }
  bool same = static_cast<int>(package->comuni.size()) == kab.numCom;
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
  fitIntoGrid(shapes->comuni);
  shapes->source = package->source;
  return shapes;
}

}  // namespace kab
