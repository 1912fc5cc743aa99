// Boundary files made in a test: one layer of comuni written with GDAL in
// any format it writes (GeoPackage, GeoJSON, Shapefile).
#pragma once

#include <ogr_core.h>

#include <string>
#include <vector>

namespace testing_support {

struct LayerField {
  std::string name;
  OGRFieldType type = OFTString;
};

struct LayerFeature {
  std::vector<std::string> values;  // one per field, "" for null
  std::string wkt;                  // "" for no geometry
};

// Writes the layer with the GDAL driver named (for example "GPKG",
// "GeoJSON") in the coordinate system of the EPSG code. Fails the test on
// any error.
void writeLayer(const std::string& path, const char* driver, int epsg, const std::vector<LayerField>& fields,
                const std::vector<LayerFeature>& features);

// The WKT of an axis-parallel square from its lower left corner.
std::string squareWkt(double x0, double y0, double side);

}  // namespace testing_support
