/*
 * Converts shapes between the program's plain rings and GDAL's geometry, and coordinate systems to
 * and from WKT. The two geometric questions, a comune's point and a union of shapes, go through
 * the same path: toOgr builds GDAL objects, GDAL computes on them, and plain values come back.
 * Both collect GDAL's messages while they work, so that nothing reaches the terminal.
 */
#include "formats/gdal/ogr_shapes.h"

#include <algorithm>
#include <cmath>

#include "formats/gdal/gdal_messages.h"

namespace kab {

namespace {

// The point of the comune nearest to `p` on its boundary.
OGRPoint nearestOnBoundary(const OGRMultiPolygon& parts, const OGRPoint& p) {
  OGRPoint best;
  double bestSquare = INFINITY;
  // Projects the point on each segment of a ring and keeps the closest foot. Inner rings are
  // visited as well, since a centroid that falls in a hole may be nearest to the hole's edge.
  const auto visit = [&](const OGRLinearRing& ring) {
    // Segments join consecutive points, so a ring must repeat its first point at the end for its
    // closing side to count.
    for (int k = 0; k + 1 < ring.getNumPoints(); ++k) {
      const double ax = ring.getX(k), ay = ring.getY(k), dx = ring.getX(k + 1) - ax, dy = ring.getY(k + 1) - ay;
      const double length = dx * dx + dy * dy;
      // `length` is the squared length. For the segment (0,0)-(10,0) and the point (3,4), t = 30 /
      // 100 = 0.3, the foot is (3,0) and the squared distance 16. The clamp keeps the foot between
      // the two ends, and a segment of no length gives t = 0 instead of a division by zero.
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

// Its centroid when that lies inside the comune, else the comune's point
// nearest to the centroid, so that an enclave and the comune around it are
// never 0 km apart.
OGRPoint pointOf(const OGRMultiPolygon& parts) {
  OGRPoint centre;
  // Without a usable centroid, the first vertex of the first part that has one stands in; a shape
  // with no vertices gives back the point as Centroid left it.
  if (parts.Centroid(&centre) != OGRERR_NONE || centre.IsEmpty()) {
    for (const OGRPolygon* part : parts)
      if (const OGRLinearRing* ring = part->getExteriorRing(); ring && ring->getNumPoints() > 0)
        return OGRPoint(ring->getX(0), ring->getY(0));
    return centre;
  }
  return parts.Contains(&centre) ? centre : nearestOnBoundary(parts, centre);
}

}  // namespace

std::unique_ptr<OGRMultiPolygon> toOgr(const MultiPolygon& shape) {
  auto out = std::make_unique<OGRMultiPolygon>();
  for (const Polygon& part : shape) {
    auto polygon = std::make_unique<OGRPolygon>();
    for (const MapRing& ring : part) {
      auto linear = std::make_unique<OGRLinearRing>();
      // The points are allocated once and, with false, not zeroed, because the loop below sets
      // each of them.
      linear->setNumPoints(static_cast<int>(ring.size()), false);
      for (std::size_t k = 0; k < ring.size(); ++k) linear->setPoint(static_cast<int>(k), ring[k].x, ring[k].y);
      polygon->addRingDirectly(linear.release());
    }
    // The Directly calls pass ownership to the parent geometry, so each pointer is released as it
    // is handed over.
    out->addGeometryDirectly(polygon.release());
  }
  return out;
}

// Keeps GDAL's order of rings, the outer one first and then the holes, and drops any height.
MultiPolygon fromOgr(const OGRMultiPolygon& shape) {
  MultiPolygon out;
  for (const OGRPolygon* part : shape) {
    Polygon& polygon = out.emplace_back();
    for (const OGRLinearRing* ring : *part) {
      MapRing& points = polygon.emplace_back();
      points.reserve(static_cast<std::size_t>(ring->getNumPoints()));
      for (int k = 0; k < ring->getNumPoints(); ++k) points.push_back({ring->getX(k), ring->getY(k)});
    }
  }
  return out;
}

std::unique_ptr<OGRSpatialReference> systemOf(const std::string& wkt) {
  if (wkt.empty()) return nullptr;
  auto system = std::make_unique<OGRSpatialReference>();
  if (system->importFromWkt(wkt.c_str()) != OGRERR_NONE) return nullptr;
  // Keeps x as easting or longitude and y as northing or latitude, even where the authority
  // defines the axes the other way round.
  system->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return system;
}

std::string wktOf(const OGRSpatialReference* system) {
  if (system == nullptr) return "";
  char* text = nullptr;
  const char* const options[] = {"FORMAT=WKT2_2019", nullptr};
  std::string wkt;
  if (system->exportToWkt(&text, options) == OGRERR_NONE && text) wkt = text;
  // GDAL allocated the text, so its own function frees it; freeing null does nothing.
  CPLFree(text);
  return wkt;
}

MapPoint comunePoint(const MultiPolygon& shape, std::string& error) {
  const GdalMessages gdal;
  const OGRPoint p = pointOf(*toOgr(shape));
  if (!gdal.errors().empty()) error = gdal.errors()[0];
  return {p.getX(), p.getY()};
}

// All the polygons are gathered in one multipolygon and merged in a single cascaded union. When
// there is nothing to merge, or the merge fails or yields no polygons, the gathered parts are
// returned unmerged.
MultiPolygon unionOf(const std::vector<const MultiPolygon*>& shapes) {
  const GdalMessages gdal;
  OGRMultiPolygon all;
  for (const MultiPolygon* shape : shapes) {
    const std::unique_ptr<OGRMultiPolygon> parts = toOgr(*shape);
    for (const OGRPolygon* part : *parts) all.addGeometry(part);
  }
  std::unique_ptr<OGRGeometry> joined(all.IsEmpty() ? nullptr : all.UnionCascaded());
  if (!joined) return fromOgr(all);
  // forceToMultiPolygon consumes its argument and wraps a single polygon, so that a union in one
  // piece has the same type as one in several.
  joined.reset(OGRGeometryFactory::forceToMultiPolygon(joined.release()));
  if (wkbFlatten(joined->getGeometryType()) != wkbMultiPolygon) return fromOgr(all);
  return fromOgr(*joined->toMultiPolygon());
}

}  // namespace kab
