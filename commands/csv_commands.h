// The CSV exchange of the "Operando" menu: command 243 makes a new operand
// from a CSV table (a file, then the import box), command 244 writes
// operand 1 as a CSV table. The command line reaches the same two through
// ImportCsvTable and ExportCsvTable, with the choices of the box as options.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/operation.h"
#include "model/csv_options.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

void ImportCsv(Kab& kab, Ui& ui);  // command 243
void ExportCsv(Kab& kab, Ui& ui);  // command 244

// A CSV import as the command line gives it: columns by header name
// (ignoring case) or by number from 1.
struct CsvImportRequest {
  std::string path;
  // One code column, or two (origin, destination) for a Relazionale table;
  // none proposes the column with a usual code name (PRO_COM_T, PRO_COM,
  // CODICE...), else the first.
  std::vector<std::string> codeColumns;
  // None takes every other column holding numbers, up to 10.
  std::vector<std::string> valueColumns;
  std::vector<std::pair<std::string, std::string>> filters;  // keep the rows whose column holds the value
  std::optional<char> separator, decimal;                    // detected when not given
  std::optional<bool> header;
  bool thousandsDot = false;  // a dot parts the thousands, the decimal mark is the comma
  std::optional<int> skip;    // lines of titles above the table; found when not given
  std::string sheet;          // of a spreadsheet (.xlsx, .ods): the first when empty
};

// Adds the operand of a CSV table as command 243 does once its box is
// answered; refused with the reason, and nothing added.
Outcome ImportCsvTable(Kab& kab, Ui& ui, const CsvImportRequest& request);
// The same, the refusal shown through `ui`; false when nothing was added.
bool ImportCsvFile(Kab& kab, Ui& ui, const CsvImportRequest& request);

// Writes operand 1 to `path` as command 244 does, replacing an existing file
// only when `replace`.
Outcome ExportCsvTable(Kab& kab, Ui& ui, const std::string& path, const CsvStyle& style, bool replace);

// The path the export writes: ".csv" added to a file name without extension.
std::string csvExportPath(std::string path);
// The file type chosen: ";" and the decimal comma, or with `decimalPoint`
// "," and the decimal point.
CsvStyle csvStyleOf(bool decimalPoint);
// The question before `path` is replaced; nullopt when there is no such file.
std::optional<std::string> csvReplaceQuestion(const std::string& path);

// What the import box proposes: the code column by its usual names (or the
// first), two of them when columns are named as origin and destination,
// and every other column that holds numbers in the first lines, up to 10.
CsvChoice proposeCsvChoice(const CsvPreview& preview);

}  // namespace kab
