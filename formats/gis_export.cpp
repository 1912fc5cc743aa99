#include "formats/gis_export.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>

#include "formats/gdal_messages.h"
#include "platform/atomic_write.h"
#include "platform/system_reason.h"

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
  static std::once_flag registered;
  std::call_once(registered, [] { GDALAllRegister(); });
  const GdalMessages gdal;
  static std::atomic<int> serial{0};
  const bool package = format == GisFormat::GeoPackage;
  const std::string memory = "/vsimem/corvana-export-" + std::to_string(++serial) + (package ? ".gpkg" : ".geojson");
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(package ? "GPKG" : "GeoJSON");
  if (!driver) return "GDAL non scrive questo formato";
  bool written = false;
  {
    // The file is whole only once the dataset is closed.
    GDALDatasetUniquePtr dataset(driver->Create(memory.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    written = dataset != nullptr;
    for (std::size_t k = 0; written && k < layers.size() && (package || k == 0); ++k)
      written = writeLayer(*dataset, layers[k], system);
  }
  vsi_l_offset length = 0;
  GByte* bytes = VSIGetMemFileBuffer(memory.c_str(), &length, false);
  written = written && bytes && gdal.errors().empty();
  int error = 0;
  const auto write = [&](std::FILE* f) { return std::fwrite(bytes, 1, length, f) == length; };
  written = written && platform::writeFileAtomically(path, write, &error);
  VSIUnlink(memory.c_str());
  if (written) return "";
  if (!gdal.errors().empty()) return gdal.errors()[0];
  const std::string reason = platform::systemReason(error);
  return reason.empty() ? "scrittura non riuscita" : reason;
}

}  // namespace kab
