#include "formats/spreadsheet.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "formats/gdal_messages.h"
#include "platform/path_checks.h"

namespace kab {

namespace {

// A field as a CSV table holds it: quoted when it holds the separator, a quote or a line end.
std::string csvField(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string cellText(OGRFeature& feature, int k) {
  if (!feature.IsFieldSetAndNotNull(k)) return "";
  const OGRFieldType type = feature.GetFieldDefnRef(k)->GetType();
  if (type == OFTReal) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", feature.GetFieldAsDouble(k));
    return text;
  }
  return feature.GetFieldAsString(k);
}

}  // namespace

std::optional<SpreadsheetKind> spreadsheetKindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".xlsx") return SpreadsheetKind::Xlsx;
  if (extension == ".ods") return SpreadsheetKind::Ods;
  return std::nullopt;
}

std::optional<std::string> spreadsheetAsCsv(const std::string& path, const std::string& sheet, std::string& failure) {
  if (const std::string problem = platform::inputPathProblem(path); !problem.empty()) {
    failure = problem;
    return std::nullopt;
  }
  registerGdalDrivers();
  const GdalMessages gdal;
  // The first line is the header, as the CSV import finds it.
  const char* const options[] = {"HEADERS=FORCE", "FIELD_TYPES=AUTO", nullptr};
  GDALDatasetUniquePtr book(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, options));
  if (!book || book->GetLayerCount() < 1) {
    failure = gdal.errors().empty() ? "non e' un foglio di calcolo" : gdal.errors()[0];
    return std::nullopt;
  }
  OGRLayer* layer = sheet.empty() ? book->GetLayer(0) : book->GetLayerByName(sheet.c_str());
  if (!layer) {
    std::string sheets;
    for (int k = 0; k < book->GetLayerCount(); ++k)
      sheets += (k ? ", " : "") + std::string(book->GetLayer(k)->GetName());
    failure = "il foglio " + sheet + " non c'e' (fogli: " + sheets + ")";
    return std::nullopt;
  }
  std::string text;
  OGRFeatureDefn* defn = layer->GetLayerDefn();
  for (int k = 0; k < defn->GetFieldCount(); ++k)
    text += (k ? ";" : "") + csvField(defn->GetFieldDefn(k)->GetNameRef());
  text += "\n";
  for (auto& feature : *layer) {
    for (int k = 0; k < defn->GetFieldCount(); ++k) text += (k ? ";" : "") + csvField(cellText(*feature, k));
    text += "\n";
  }
  if (!gdal.errors().empty()) {
    failure = gdal.errors()[0];
    return std::nullopt;
  }
  return text;
}

std::string writeSpreadsheet(const std::string& path, SpreadsheetKind kind, const SheetTable& table) {
  const bool xlsx = kind == SpreadsheetKind::Xlsx;
  return writeGdalFile(path, xlsx ? "XLSX" : "ODS", xlsx ? ".xlsx" : ".ods", [&](GDALDataset& book) {
    OGRLayer* layer = book.CreateLayer(table.name.c_str(), nullptr, wkbNone, nullptr);
    if (!layer) return false;
    for (std::size_t k = 0; k < table.header.size(); ++k) {
      OGRFieldDefn field(table.header[k].c_str(), static_cast<int>(k) < table.textColumns ? OFTString : OFTReal);
      if (layer->CreateField(&field) != OGRERR_NONE) return false;
    }
    for (std::size_t r = 0; r < table.texts.size(); ++r) {
      OGRFeature feature(layer->GetLayerDefn());
      int k = 0;
      for (const std::string& t : table.texts[r]) feature.SetField(k++, t.c_str());
      for (double v : table.numbers[r]) feature.SetField(k++, v);
      if (layer->CreateFeature(&feature) != OGRERR_NONE) return false;
    }
    return true;
  });
}

}  // namespace kab
