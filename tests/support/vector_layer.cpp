/*
 * Turns plain strings into a GDAL vector data set: first the layer, then its fields, then one
 * feature per entry, with squareWkt giving simple outlines for them.
 */
#include "tests/support/vector_layer.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cstdio>

namespace testing_support {

// A failed ASSERT returns from this function only; the calling test runs on unless it checks for
// fatal failures.
void writeLayer(const std::string& path, const char* driver, int epsg, const std::vector<LayerField>& fields,
                const std::vector<LayerFeature>& features) {
  GDALAllRegister();
  GDALDriver* d = GetGDALDriverManager()->GetDriverByName(driver);
  ASSERT_NE(d, nullptr);
  // Closing the data set, when this pointer goes out of scope on return, is what completes the
  // file.
  GDALDatasetUniquePtr ds(d->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  ASSERT_TRUE(ds);
  OGRSpatialReference srs;
  srs.importFromEPSG(epsg);
  // Keeps WKT pairs as x, y; in EPSG 4326 the authority's order would be latitude first.
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRLayer* layer = ds->CreateLayer("comuni", &srs, wkbUnknown, nullptr);
  ASSERT_NE(layer, nullptr);
  for (const LayerField& f : fields) {
    OGRFieldDefn defn(f.name.c_str(), f.type);
    ASSERT_EQ(layer->CreateField(&defn), OGRERR_NONE);
  }
  for (const LayerFeature& f : features) {
    OGRFeature feature(layer->GetLayerDefn());
    for (std::size_t i = 0; i < f.values.size(); ++i)
      if (!f.values[i].empty()) feature.SetField(static_cast<int>(i), f.values[i].c_str());
    if (!f.wkt.empty()) {
      OGRGeometry* g = nullptr;
      ASSERT_EQ(OGRGeometryFactory::createFromWkt(f.wkt.c_str(), &srs, &g), OGRERR_NONE) << f.wkt;
      // The feature takes ownership of g, so nothing here frees it.
      feature.SetGeometryDirectly(g);
    }
    ASSERT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
  }
}

std::string squareWkt(double x0, double y0, double side) {
  char text[256];
  // The first corner comes again to close the ring: (0, 0, 10) gives POLYGON ((0 0,10 0,10 10,0
  // 10,0 0)).
  std::snprintf(text, sizeof text, "POLYGON ((%g %g,%g %g,%g %g,%g %g,%g %g))", x0, y0, x0 + side, y0, x0 + side,
                y0 + side, x0, y0 + side, x0, y0);
  return text;
}

}  // namespace testing_support
