// Spreadsheet files (XLSX, ODS) read and written through GDAL, as the CSV
// tables are: a sheet is read as the text of a CSV table (its numbers with
// a decimal point), so that the same import maps its columns; a table is
// written with numeric cells.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kab {

enum class SpreadsheetKind { Xlsx, Ods };

// The kind a file's extension names, none for another.
std::optional<SpreadsheetKind> spreadsheetKindOf(const std::string& path);

// The sheet `sheet` (the first when empty) as the lines of a CSV table with
// ";" between its fields and numbers with a decimal point, every row as it
// stands (titles, header, rows, notes). nullopt with the reason when it
// cannot be read.
std::optional<std::string> spreadsheetAsCsv(const std::string& path, const std::string& sheet, std::string& failure);

// The rows of a sheet as CSV lines. A row of one text alone (a title above
// the table, a note below it) is a line of one field, so that the table is
// found where the count of fields holds, as in a text file.
std::string sheetRowsAsCsv(const std::vector<std::vector<std::string>>& rows);

// A table to write: its header, then rows of text cells (the first
// `textColumns`) and numbers.
struct SheetTable {
  std::string name;
  std::vector<std::string> header;
  int textColumns = 2;
  std::vector<std::vector<std::string>> texts;
  std::vector<std::vector<double>> numbers;
};

// Writes the table as the only sheet of `path`, whole or not at all; "" when
// written, else why not.
std::string writeSpreadsheet(const std::string& path, SpreadsheetKind kind, const SheetTable& table);

}  // namespace kab
