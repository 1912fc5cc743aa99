// CSV tables as spreadsheets and statistics offices write them: a separator
// ';', ',' or tab; a decimal comma or point; UTF-8 (with or without a
// byte-order mark) or Windows-1252; usually a header. Reading one makes the
// values per comune of a new operand; writing one gives operand 1 back to a
// spreadsheet. The functions return what happened and never show a message.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "formats/csv_numbers.h"
#include "formats/spreadsheet.h"
#include "model/csv_options.h"
#include "model/kab_state.h"

namespace kab {

// ---- Reading ----

// The layout of a file from its first bytes.
CsvLayout detectCsvLayout(const std::string& head);

// The fields of one line; a field in double quotes may hold the separator,
// and "" in it is one quote. Blanks around a field are kept.
std::vector<std::string> splitCsvLine(const std::string& line, char separator);

// A number as written with this decimal mark (blanks around it allowed); an
// empty field is 0. False for any text that is not a number.
bool parseCsvNumber(const std::string& text, char decimal, double& value);

// The first `lines` data lines of the file by the layout detected, or by
// `layout` when given. nullopt when the file cannot be opened or is no
// regular file (a FIFO, a device, a folder).
std::optional<CsvPreview> readCsvPreview(const std::string& path, int lines,
                                         const std::optional<CsvLayout>& layout = std::nullopt);

// The column named (ignoring case) or numbered from 1 by `key`, or -1.
int findCsvColumn(const std::vector<std::string>& columns, const std::string& key);

// The values per comune read from a CSV file.
// The cells of a value column that held no value ("NA", "-", empty...):
// stored as 0 and told, with the first comuni (or codes) they belong to.
struct MissingCells {
  int count = 0;
  std::vector<std::string> comuni;
};

struct CsvTable {
  int dataType = kPuntuale;  // OperandType
  int numArt = 0;
  std::vector<std::string> names;  // articulation names, at most 14 characters
  // Puntuale numCom x numArt; Relazionale numCom x (numArt x numCom).
  // Comuni without a row hold 0; rows of one comune (or pair) add up.
  Block values;
  int rowsImported = 0;
  int rowsUnknown = 0;                    // rows whose code is not in the register
  std::vector<std::string> unknownCodes;  // the first few of them, as written
  std::vector<NumberStyle> styles;        // how each value column writes its numbers
  std::vector<MissingCells> missing;      // of each value column
  int notesSkipped = 0;                   // lines after the table that are no rows of it ("Fonte: ...")
  std::string firstNote;
  int firstNoteLine = 0;
};

struct CsvReadResult {
  bool ok = false;
  std::string message;  // why not, in Italian
  CsvTable table;
};

// Codes are matched to the register with or without leading zeros: up to
// six digits as province and comune (54001, 054001), seven or eight with the
// region in front (1054001, 01103001).
CsvReadResult readCsvTable(const std::string& path, const CsvLayout& layout, const CsvChoice& choice, const Kab& kab);

// One message for the rows left out because their code is not in the register, or "".
std::string unknownCodesMessage(const CsvTable& table);

// The lines that tell the cells without a value and the notes after the
// table, and how the numbers were read ("Migliaia: punto, Decimali: virgola").
std::vector<std::string> csvReadNotes(const CsvTable& table, const std::vector<std::string>& columns);
std::string numberStyleText(NumberStyle style);

// ---- Writing ----

// The operand with every articulation: a header, then one line per row
// (code and name of the comune, or number and name of the zone) or, for a
// Relazionale operand, per pair of rows (origin and destination) that holds
// a value other than 0 (every pair with `style.allPairs`), one column per
// articulation. UTF-8 with a byte-order mark, CR LF, up to six decimals.
bool writeCsvFile(std::FILE* file, const Kab& kab, const Operand& op, const CsvStyle& style);

// The same table as a spreadsheet's sheet, with numeric cells.
SheetTable csvSheetOf(const Kab& kab, const Operand& op, bool allPairs);

}  // namespace kab
