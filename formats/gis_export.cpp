#include "formats/gis_export.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "formats/gdal_messages.h"

namespace kab {

namespace {

constexpr std::size_t kFieldLength = 30;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool writeLayer(GDALDataset& dataset, const GisLayer& layer, const OGRSpatialReference* system) {
  const OGRwkbGeometryType type = layer.features.empty() || !layer.features[0].geometry
                                      ? wkbUnknown
                                      : layer.features[0].geometry->getGeometryType();
  OGRLayer* out = dataset.CreateLayer(layer.name.c_str(), const_cast<OGRSpatialReference*>(system), type, nullptr);
  if (!out) return false;
  for (const std::string& name : layer.textFields) {
    OGRFieldDefn field(name.c_str(), OFTString);
    if (out->CreateField(&field) != OGRERR_NONE) return false;
  }
  for (const std::string& name : layer.valueFields) {
    OGRFieldDefn field(name.c_str(), OFTReal);
    if (out->CreateField(&field) != OGRERR_NONE) return false;
  }
  if (out->StartTransaction() != OGRERR_NONE) return false;
  for (const GisFeature& f : layer.features) {
    OGRFeature feature(out->GetLayerDefn());
    int k = 0;
    for (const std::string& text : f.texts) feature.SetField(k++, text.c_str());
    for (double value : f.values) feature.SetField(k++, value);
    if (f.geometry) feature.SetGeometry(f.geometry.get());
    if (out->CreateFeature(&feature) != OGRERR_NONE) return false;
  }
  return out->CommitTransaction() == OGRERR_NONE;
}

}  // namespace

std::vector<std::string> gisFieldNames(const std::vector<std::string>& names, const std::vector<std::string>& taken) {
  std::set<std::string> used;
  for (const std::string& t : taken) used.insert(lower(t));
  std::vector<std::string> out;
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::string name;
    for (unsigned char c : names[k]) name += std::isalnum(c) && c < 128 ? static_cast<char>(c) : '_';
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name = "a_" + name;
    name = name.substr(0, kFieldLength);
    // A name taken gets the articulation's number, then a count, until it is free.
    for (int n = 1; used.count(lower(name)); ++n)
      name = name.substr(0, kFieldLength - 4) + "_" + std::to_string(n == 1 ? k + 1 : n);
    used.insert(lower(name));
    out.push_back(name);
  }
  return out;
}

std::string writeGisFile(const std::string& path, GisFormat format, const std::vector<GisLayer>& layers,
                         const OGRSpatialReference* system) {
  const bool package = format == GisFormat::GeoPackage;
  return writeGdalFile(path, package ? "GPKG" : "GeoJSON", package ? ".gpkg" : ".geojson", [&](GDALDataset& dataset) {
    // A GeoJSON file holds one layer.
    for (std::size_t k = 0; k < layers.size() && (package || k == 0); ++k)
      if (!writeLayer(dataset, layers[k], system)) return false;
    return true;
  });
}

}  // namespace kab
