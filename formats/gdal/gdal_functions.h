// The functions of the plugin's table (formats/gdal_library.h), one file each.
#pragma once

#include "formats/gdal_library.h"

namespace kab {

// The content comes back through `out`, so the caller supplies the VectorFile.
bool readVectorFile(const std::string& path, VectorFile& out, std::string& failure);
// Gives the package as bytes and takes no output path: storing them is left to the caller.
std::optional<std::string> packageBytes(const std::vector<PackageComune>& comuni, const std::string& system,
                                        const std::string& source, std::string& failure);
// Unlike the other functions here it has no `failure` text, so an empty optional is all the caller
// learns.
std::optional<BoundaryPackage> readPackage(const std::string& path);
std::optional<std::string> gisFileBytes(GisFormat format, const std::vector<GisLayer>& layers,
                                        const std::string& system, std::string& failure);
std::optional<std::string> sheetBytes(SpreadsheetKind kind, const SheetTable& table, std::string& failure);
std::optional<std::vector<std::vector<std::string>>> readSheet(const std::string& path, const std::string& sheet,
                                                               std::string& failure);

}  // namespace kab
