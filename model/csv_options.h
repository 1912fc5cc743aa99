// What the CSV import finds in a file and what the user chooses of it, as
// the import dialog and the command line hand it to the import.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kab {

enum class CsvEncoding { Utf8, Utf8Bom, Windows1252 };

// How the file is written: detected, and open to correction.
struct CsvLayout {
  char separator = ';';  // ';', ',' or '\t'
  char decimal = ',';    // ',' or '.'
  CsvEncoding encoding = CsvEncoding::Utf8;
  bool header = true;  // the first line of the table names the columns
  int skip = 0;        // lines of titles above the table
  // How the user said the numbers are written, over what the columns say:
  // the decimal mark, or a dot that parts the thousands (with a decimal comma).
  bool decimalChosen = false;
  bool thousandsDot = false;
};

// The first lines of a file, split by its layout.
struct CsvPreview {
  CsvLayout layout;
  std::vector<std::string> columns;             // the header's names, or "Colonna 1"...
  std::vector<std::vector<std::string>> lines;  // the first data lines, fields as text (UTF-8)
};

// Keep only the rows whose `column` holds `value`.
struct CsvFilter {
  int column = 0;
  std::string value;
};

// Columns by position, from 0.
struct CsvChoice {
  std::vector<int> codeColumns;   // one: a Puntuale operand; two (origin, destination): a Relazionale one
  std::vector<int> valueColumns;  // 1 to 10: the articulations, named from their headers
  std::vector<CsvFilter> filters;
  std::optional<int> reread;  // the box asks to read the file again with this many title lines skipped
};

// How numbers are written in an exported CSV file.
struct CsvStyle {
  char separator = ';';
  char decimal = ',';
  bool allPairs = false;  // a Relazionale operand: every pair, not only those with a value
};

}  // namespace kab
