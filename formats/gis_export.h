// An operand taken to a GIS with its geometry: a GeoPackage or a GeoJSON
// file of features (zones or comuni with their polygons, or pairs of zones
// with the line between their points), numbers as real fields.
#pragma once

#include <string>
#include <vector>

#include "formats/multi_polygon.h"

namespace kab {

struct GisFeature {
  std::vector<std::string> texts;  // one per text field
  MultiPolygon shape;              // a zone's or a comune's
  std::vector<MapPoint> line;      // a pair's: the points of its two zones; none for a zone
  std::vector<double> values;      // one per value field
};

struct GisLayer {
  std::string name;
  std::vector<std::string> textFields;   // "codice", "nome"; or "origine", "destinazione"
  std::vector<std::string> valueFields;  // the articulations' names, made valid and unique by gisFieldNames
  std::vector<GisFeature> features;
};

enum class GisFormat { GeoPackage, GeoJson };

// Field names a GIS takes: letters, digits and "_", not beginning with a
// digit, at most 30 characters, none twice (ignoring case), never one of
// `taken`.
std::vector<std::string> gisFieldNames(const std::vector<std::string>& names, const std::vector<std::string>& taken);

// Writes the layers (a GeoJSON file takes the first only) in `system`, a
// WKT text or "" (coordinates of no known system), whole or not at all.
// Empty when written, else why not.
std::string writeGisFile(const std::string& path, GisFormat format, const std::vector<GisLayer>& layers,
                         const std::string& system);

}  // namespace kab
