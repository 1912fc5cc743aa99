/*
 * Makes valid field names for a GIS and writes layers to a file. Writing goes through the table
 * from gdalLibrary: the plugin makes the bytes, then writeMadeFile puts them on disk. A failure at
 * any step comes back as its text.
 */
#include "formats/gis_export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "formats/gdal_library.h"

namespace kab {

namespace {

constexpr std::size_t kFieldLength = 30;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// Names are compared in lower case but returned with their own capitals. A character outside ASCII
// becomes one "_" per byte, and "2024" becomes "a_2024". If "Zona" is taken, the third name tries
// "Zona_3", then "Zona_3_2"; the cut before each suffix leaves it 4 characters.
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
                         const std::string& system) {
  std::string failure;
  const GdalLibrary* gdal = gdalLibrary(failure);
  if (!gdal) return failure;
  // writeMadeFile takes `failure` by reference, so it sees the reason that gisFileBytes stores
  // there while the arguments are evaluated.
  return writeMadeFile(path, gdal->gisFileBytes(format, layers, system, failure), failure);
}

}  // namespace kab
