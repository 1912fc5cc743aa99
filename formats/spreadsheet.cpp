#include "formats/spreadsheet.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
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

// A GDAL configuration option of this thread, as it was before once done.
class ScopedConfig {
 public:
  ScopedConfig(const char* key, const char* value) : key_(key) {
    if (const char* old = CPLGetThreadLocalConfigOption(key, nullptr)) old_ = old;
    CPLSetThreadLocalConfigOption(key, value);
  }
  ~ScopedConfig() { CPLSetThreadLocalConfigOption(key_, old_ ? old_->c_str() : nullptr); }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

 private:
  const char* key_;
  std::optional<std::string> old_;
};

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::string sheetRowsAsCsv(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    std::vector<const std::string*> filled;
    for (const std::string& cell : row)
      if (!cell.empty()) filled.push_back(&cell);
    // A row of one text alone is a title or a note, a line of one field as
    // in a text file; a code alone is a row whose values are all missing.
    if (filled.size() <= 1 && (filled.empty() || !allDigits(*filled[0]))) {
      text += (filled.empty() ? std::string() : csvField(*filled[0])) + "\n";
      continue;
    }
    for (std::size_t k = 0; k < row.size(); ++k) text += (k ? ";" : "") + csvField(row[k]);
    text += "\n";
  }
  return text;
}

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
  // Every row as it stands, the header among them: the CSV import finds the
  // header below any title rows, as it does in a text file. Every GDAL takes
  // this from its configuration (open options came with 3.8).
  const ScopedConfig xlsx("OGR_XLSX_HEADERS", "DISABLE"), ods("OGR_ODS_HEADERS", "DISABLE");
  const char* const options[] = {"FIELD_TYPES=AUTO", nullptr};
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
  std::vector<std::vector<std::string>> rows;
  const int fields = layer->GetLayerDefn()->GetFieldCount();
  for (auto& feature : *layer) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int k = 0; k < fields; ++k) row.push_back(cellText(*feature, k));
  }
  const std::string text = sheetRowsAsCsv(rows);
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
