// Spreadsheets (XLSX, ODS) read and made through GDAL.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdio>

#include "formats/gdal/gdal_functions.h"
#include "formats/gdal/gdal_messages.h"

namespace kab {

namespace {

// A cell as text; an empty or null one gives "", so that it still holds its place in the row.
std::string cellText(OGRFeature& feature, int k) {
  if (!feature.IsFieldSetAndNotNull(k)) return "";
  const OGRFieldType type = feature.GetFieldDefnRef(k)->GetType();
  if (type == OFTReal) {
    char text[64];
    // 17 significant digits bring a double back unchanged when the text is parsed: 12 gives "12",
    // while 0.1 gives "0.10000000000000001".
    std::snprintf(text, sizeof text, "%.17g", feature.GetFieldAsDouble(k));
    return text;
  }
  return feature.GetFieldAsString(k);
}

// A GDAL configuration option of this thread, as it was before once done.
class ScopedConfig {
 public:
  ScopedConfig(const char* key, const char* value) : key_(key) {
    // The old value is copied, since the pointer may not outlive the change on the next line.
    if (const char* old = CPLGetThreadLocalConfigOption(key, nullptr)) old_ = old;
    CPLSetThreadLocalConfigOption(key, value);
  }
  // Null removes the option, which is right when none was set before; an old value is put back
  // otherwise.
  ~ScopedConfig() { CPLSetThreadLocalConfigOption(key_, old_ ? old_->c_str() : nullptr); }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

 private:
  // Only the pointer is kept, so the key must outlive the object, as a string literal does.
  const char* key_;
  std::optional<std::string> old_;
};

}  // namespace

// Gives each row of one sheet, the first when `sheet` is empty. The message collector and the
// options are set before the file is opened, because they must be in force while GDAL reads it.
// Any GDAL error refuses the whole sheet, even if rows were already read.
std::optional<std::vector<std::vector<std::string>>> readSheet(const std::string& path, const std::string& sheet,
                                                               std::string& failure) {
  registerGdalDrivers();
  const GdalMessages gdal;
  // Every row as it stands, the header among them: the CSV import finds the
  // header below any title rows, as it does in a text file. Every GDAL takes
  // this from its configuration (open options came with 3.8).
  const ScopedConfig xlsx("OGR_XLSX_HEADERS", "DISABLE"), ods("OGR_ODS_HEADERS", "DISABLE");
  // Lets GDAL find the column types, so number columns reach cellText as numbers.
  const char* const options[] = {"FIELD_TYPES=AUTO", nullptr};
  GDALDatasetUniquePtr book(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, options));
  if (!book || book->GetLayerCount() < 1) {
    failure = gdal.errors().empty() ? "non e' un foglio di calcolo" : gdal.errors()[0];
    return std::nullopt;
  }
  OGRLayer* layer = sheet.empty() ? book->GetLayer(0) : book->GetLayerByName(sheet.c_str());
  if (!layer) {
    std::string sheets;
    // The message lists the sheets that do exist, joined as "A, B", so that the user can correct
    // the name.
    for (int k = 0; k < book->GetLayerCount(); ++k)
      sheets += (k ? ", " : "") + std::string(book->GetLayer(k)->GetName());
    failure = "il foglio " + sheet + " non c'e' (fogli: " + sheets + ")";
    return std::nullopt;
  }
  std::vector<std::vector<std::string>> rows;
  // The width comes from the layer, so all rows have the same number of cells.
  const int fields = layer->GetLayerDefn()->GetFieldCount();
  for (auto& feature : *layer) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int k = 0; k < fields; ++k) row.push_back(cellText(*feature, k));
  }
  // An error during the reading can cut the iteration short, so the rows count only if none was
  // raised.
  if (!gdal.errors().empty()) {
    failure = gdal.errors()[0];
    return std::nullopt;
  }
  return rows;
}

// Builds the sheet through gdalFileBytes: the header becomes the field names, and each row one
// feature without geometry.
std::optional<std::string> sheetBytes(SpreadsheetKind kind, const SheetTable& table, std::string& failure) {
  const bool xlsx = kind == SpreadsheetKind::Xlsx;
  const auto fill = [&](GDALDataset& book) {
    OGRLayer* layer = book.CreateLayer(table.name.c_str(), nullptr, wkbNone, nullptr);
    if (!layer) return false;
    for (std::size_t k = 0; k < table.header.size(); ++k) {
      // The first textColumns fields hold text and the rest real numbers: with 4 headers and
      // textColumns 2, fields 0 and 1 are text, 2 and 3 numbers.
      OGRFieldDefn field(table.header[k].c_str(), static_cast<int>(k) < table.textColumns ? OFTString : OFTReal);
      if (layer->CreateField(&field) != OGRERR_NONE) return false;
    }
    // Rows are counted on texts, so numbers must have an entry for each of them, even an empty
    // one.
    for (std::size_t r = 0; r < table.texts.size(); ++r) {
      OGRFeature feature(layer->GetLayerDefn());
      // Runs on from the texts to the numbers, so a row's texts must number textColumns for its
      // numbers to land in the real fields.
      int k = 0;
      for (const std::string& t : table.texts[r]) feature.SetField(k++, t.c_str());
      for (double v : table.numbers[r]) feature.SetField(k++, v);
      if (layer->CreateFeature(&feature) != OGRERR_NONE) return false;
    }
    return true;
  };
  return gdalFileBytes(xlsx ? "XLSX" : "ODS", xlsx ? ".xlsx" : ".ods", fill, failure);
}

}  // namespace kab
