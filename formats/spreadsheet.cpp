#include "formats/spreadsheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "formats/gdal_library.h"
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
  const GdalLibrary* gdal = gdalLibrary(failure);
  if (!gdal) return std::nullopt;
  const auto rows = gdal->readSheet(path, sheet, failure);
  if (!rows) return std::nullopt;
  return sheetRowsAsCsv(*rows);
}

std::string writeSpreadsheet(const std::string& path, SpreadsheetKind kind, const SheetTable& table) {
  std::string failure;
  const GdalLibrary* gdal = gdalLibrary(failure);
  if (!gdal) return failure;
  return writeMadeFile(path, gdal->sheetBytes(kind, table, failure), failure);
}

}  // namespace kab
