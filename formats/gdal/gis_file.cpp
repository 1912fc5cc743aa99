// GeoPackage and GeoJSON files of features made through GDAL.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "formats/gdal/gdal_functions.h"
#include "formats/gdal/gdal_messages.h"
#include "formats/gdal/ogr_shapes.h"

namespace kab {

namespace {

// A feature with line points becomes a line; one without them takes its polygons, even when those
// are empty too.
std::unique_ptr<OGRGeometry> geometryOf(const GisFeature& f) {
  if (f.line.empty()) return toOgr(f.shape);
  auto line = std::make_unique<OGRLineString>();
  for (const MapPoint& p : f.line) line->addPoint(p.x, p.y);
  return line;
}

bool writeLayer(GDALDataset& dataset, const GisLayer& layer, OGRSpatialReference* system) {
  // The first feature decides the type for the whole layer, so a layer should hold either zones or
  // pairs, not both. With no features there is nothing to judge by, and the type stays unknown.
  const OGRwkbGeometryType type = layer.features.empty()           ? wkbUnknown
                                  : layer.features[0].line.empty() ? wkbMultiPolygon
                                                                   : wkbLineString;
  OGRLayer* out = dataset.CreateLayer(layer.name.c_str(), system, type, nullptr);
  if (!out) return false;
  // Text fields are created before value fields, and the features below are filled by position in
  // that same order.
  for (const std::string& name : layer.textFields) {
    OGRFieldDefn field(name.c_str(), OFTString);
    if (out->CreateField(&field) != OGRERR_NONE) return false;
  }
  for (const std::string& name : layer.valueFields) {
    OGRFieldDefn field(name.c_str(), OFTReal);
    if (out->CreateField(&field) != OGRERR_NONE) return false;
  }
  // One transaction around all the features spares a database format a commit for each of them.
  if (out->StartTransaction() != OGRERR_NONE) return false;
  for (const GisFeature& f : layer.features) {
    OGRFeature feature(out->GetLayerDefn());
    // The index runs on from texts to values: with 2 texts and 3 values, the texts fill fields 0
    // and 1 and the values 2 to 4. Each feature must therefore have as many of both as the layer
    // has fields.
    int k = 0;
    for (const std::string& text : f.texts) feature.SetField(k++, text.c_str());
    for (double value : f.values) feature.SetField(k++, value);
    // The feature takes ownership of the geometry, hence the release.
    feature.SetGeometryDirectly(geometryOf(f).release());
    if (out->CreateFeature(&feature) != OGRERR_NONE) return false;
  }
  return out->CommitTransaction() == OGRERR_NONE;
}

}  // namespace

std::optional<std::string> gisFileBytes(GisFormat format, const std::vector<GisLayer>& layers,
                                        const std::string& system, std::string& failure) {
  const bool package = format == GisFormat::GeoPackage;
  // Made out here so that it outlives the dataset, which gdalFileBytes closes after the fill. It
  // is null for an empty text, and the layers then carry no system.
  const std::unique_ptr<OGRSpatialReference> srs = systemOf(system);
  return gdalFileBytes(
      package ? "GPKG" : "GeoJSON", package ? ".gpkg" : ".geojson",
      [&](GDALDataset& dataset) {
        // A GeoJSON file holds one layer.
        for (std::size_t k = 0; k < layers.size() && (package || k == 0); ++k)
          if (!writeLayer(dataset, layers[k], srs.get())) return false;
        return true;
      },
      failure);
}

}  // namespace kab
