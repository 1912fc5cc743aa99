// The plain shapes of formats/multi_polygon.h to and from GDAL's geometry,
// and the coordinate systems to and from their WKT texts.
#pragma once

#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <memory>
#include <string>

#include "formats/multi_polygon.h"

namespace kab {

std::unique_ptr<OGRMultiPolygon> toOgr(const MultiPolygon& shape);
MultiPolygon fromOgr(const OGRMultiPolygon& shape);

// The system of a WKT text, null for "" (or a text GDAL cannot read).
std::unique_ptr<OGRSpatialReference> systemOf(const std::string& wkt);
// The WKT text of a system, "" for none.
std::string wktOf(const OGRSpatialReference* system);

MapPoint comunePoint(const MultiPolygon& shape, std::string& error);
MultiPolygon unionOf(const std::vector<const MultiPolygon*>& shapes);

}  // namespace kab
