// R/KAB/CONFINI.GPKG made and read through GDAL.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "formats/gdal/gdal_functions.h"
#include "formats/gdal/gdal_messages.h"
#include "formats/gdal/ogr_shapes.h"

namespace kab {

namespace {

// The writer names the layer with it and readPackage looks the layer up by it, so changing it
// makes existing packages unreadable.
constexpr const char* kLayer = "confini";

bool writeLayer(GDALDataset& dataset, const std::vector<PackageComune>& comuni, OGRSpatialReference* system,
                const std::string& source) {
  // The list of options belongs to the caller, so it is destroyed right after the layer is made,
  // before the check that may return. readPackage gets the source back from the layer's
  // DESCRIPTION item.
  char** options = CSLSetNameValue(nullptr, "DESCRIPTION", source.c_str());
  OGRLayer* layer = dataset.CreateLayer(kLayer, system, wkbMultiPolygon, options);
  CSLDestroy(options);
  if (!layer) return false;
  // The order of creation gives the indexes used below: 0 for the code, 1 for the name.
  OGRFieldDefn code("codice", OFTString), name("nome", OFTString);
  if (layer->CreateField(&code) != OGRERR_NONE || layer->CreateField(&name) != OGRERR_NONE) return false;
  if (layer->StartTransaction() != OGRERR_NONE) return false;
  for (const PackageComune& c : comuni) {
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField(0, c.code.c_str());
    feature.SetField(1, c.name.c_str());
    // A comune without a shape is still written, as a row with no geometry.
    if (c.shape) feature.SetGeometryDirectly(toOgr(*c.shape).release());
    if (layer->CreateFeature(&feature) != OGRERR_NONE) return false;
  }
  return layer->CommitTransaction() == OGRERR_NONE;
}

}  // namespace

std::optional<std::string> packageBytes(const std::vector<PackageComune>& comuni, const std::string& system,
                                        const std::string& source, std::string& failure) {
  // Must live until gdalFileBytes has closed the dataset, as the layer is made with a pointer to
  // it.
  const std::unique_ptr<OGRSpatialReference> srs = systemOf(system);
  return gdalFileBytes(
      "GPKG", ".gpkg", [&](GDALDataset& dataset) { return writeLayer(dataset, comuni, srs.get(), source); }, failure);
}

// Gives nullopt when the file does not open, has no layer of the expected name, or raised any GDAL
// error on the way; no partial list comes back.
std::optional<BoundaryPackage> readPackage(const std::string& path) {
  registerGdalDrivers();
  const GdalMessages gdal;
  GDALDatasetUniquePtr dataset(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!dataset) return std::nullopt;
  OGRLayer* layer = dataset->GetLayerByName(kLayer);
  if (!layer) return std::nullopt;
  BoundaryPackage out;
  out.system = wktOf(layer->GetSpatialRef());
  if (const char* source = layer->GetMetadataItem("DESCRIPTION")) out.source = source;
  for (auto& feature : *layer) {
    PackageShape shape{feature->GetFieldAsString("codice"), feature->GetFieldAsString("nome"), std::nullopt};
    if (const OGRGeometry* g = feature->GetGeometryRef()) {
      // The geometry belongs to the feature while forceToMultiPolygon consumes what it gets, so it
      // works on a clone.
      std::unique_ptr<OGRGeometry> multi(OGRGeometryFactory::forceToMultiPolygon(g->clone()));
      // A geometry that cannot become a multipolygon leaves the comune in the list with no shape.
      if (multi && wkbFlatten(multi->getGeometryType()) == wkbMultiPolygon)
        shape.shape = fromOgr(*multi->toMultiPolygon());
    }
    out.comuni.push_back(std::move(shape));
  }
  // Checked after the loop, because a read error simply ends the iteration and would look like a
  // shorter file.
  if (!gdal.errors().empty()) return std::nullopt;
  return out;
}

}  // namespace kab
