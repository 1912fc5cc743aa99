// The plugin's one entry: the table of its functions.
#include "formats/gdal/gdal_functions.h"
#include "formats/gdal/ogr_shapes.h"

extern "C" __attribute__((visibility("default"))) const kab::GdalLibrary* corvana_gdal_library() {
  static const kab::GdalLibrary table{
      kab::kGdalLibraryVersion, &kab::readVectorFile, &kab::comunePoint, &kab::unionOf,  &kab::packageBytes,
      &kab::gisFileBytes,       &kab::sheetBytes,     &kab::readPackage, &kab::readSheet};
  return &table;
}
