#include "commands/csv_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

#include "commands/operand_commands.h"
#include "formats/csv_table.h"
#include "formats/spreadsheet.h"
#include "model/operand_table.h"
#include "platform/atomic_write.h"
#include "platform/system_reason.h"
#include "platform/text_codec.h"
#include "zoning/zoning_conversion.h"

namespace kab {

namespace {

constexpr const char* kImportCaption = "Importa CSV";
constexpr int kPreviewLines = 20;
const std::vector<std::string> kCodeNames{"PRO_COM_T", "PRO_COM", "CODICE", "COD_COMUNE", "CODICE_COMUNE", "COD_ISTAT"};

template <typename... Args>
std::string format(const char* pattern, Args... args) {
  // Longer text is cut at 511 characters, which a long path or column list can reach.
  char text[512];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

Outcome refuseFull(const Kab& kab) {
  if (kab.numOp() < kMaxInputs) return std::nullopt;
  return Box{"Raggiunto numero max di operandi", "", MB_OK | MB_ICONEXCLAMATION};
}

Box cannotOpen(const std::string& path) {
  return {format("Impossibile aprire il file: %s", path.c_str()), kImportCaption, MB_OK | MB_ICONHAND};
}

// A cell of a column of numbers: a number with either reading of its dot, or no value ("n.d.").
bool numberCell(const std::string& cell, char decimal) {
  double v;
  return isMissingValue(cell) || parseStyledNumber(cell, {decimal, false}, v) ||
         parseStyledNumber(cell, {',', true}, v);
}

bool holdsNumbers(const CsvPreview& preview, int column) {
  bool any = false;
  for (const auto& line : preview.lines) {
    if (column >= static_cast<int>(line.size())) continue;
    if (!numberCell(line[column], preview.layout.decimal)) return false;
    any = any || !isMissingValue(line[column]);
  }
  return any;
}

// A column of a few distinct small whole numbers (a reason, a sex, a class)
// codes a category: its sum means nothing.
bool codesACategory(const CsvPreview& preview, int column) {
  std::set<std::string> distinct;
  std::size_t cells = 0;
  for (const auto& line : preview.lines) {
    if (column >= static_cast<int>(line.size()) || isMissingValue(line[column])) continue;
    const std::string cell = line[column].substr(line[column].find_first_not_of(" \t"));
    double v;
    if (!parseStyledNumber(cell, {',', false}, v) || v != std::floor(v) || v < 0 || v > 99) return false;
    distinct.insert(cell);
    ++cells;
  }
  // Few lines say nothing of it.
  return cells >= 5 && cells >= 2 * distinct.size() && distinct.size() <= 9;
}

bool namedLikeATotal(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return n.rfind("totale", 0) == 0 || n.rfind("tot.", 0) == 0 || n == "tot";
}

// The columns other than the codes that hold numbers, up to 10; a column
// named like a total first, and no column that codes a category.
std::vector<int> numberColumns(const CsvPreview& preview, const std::vector<int>& codes) {
  std::vector<int> columns;
  for (int c = 0; c < static_cast<int>(preview.columns.size()); ++c)
    if (std::count(codes.begin(), codes.end(), c) == 0 && holdsNumbers(preview, c) && !codesACategory(preview, c))
      columns.push_back(c);
  std::stable_partition(columns.begin(), columns.end(),
                        [&](int c) { return namedLikeATotal(preview.columns[static_cast<std::size_t>(c)]); });
  if (columns.size() > kMaxArticulations) columns.resize(kMaxArticulations);
  return columns;
}

// The table's values in the rows of the zoning mode in use: per zone, by
// sum or by mean as every operand is converted, in mode 1.
void toZones(const Kab& kab, CsvTable& t) {
  if (kab.zonType != kPerMacrozone) return;
  t.values = t.dataType == kPuntuale
                 ? convertPuntuale(t.values, kab.numCom, t.numArt, kab.zonIndex, kab.numZon, kab.convType)
                 : convertRelazionale(t.values, kab.numCom, t.numArt, kab.zonIndex, kab.numZon, kab.convType);
}

// Adds the table as a new operand after the others, as a load does. Its
// values are in no operand file yet: it counts as changed.
void addTable(Kab& kab, Ui& ui, CsvTable& t) {
  Operand op;
  op.dataType = t.dataType;
  // In macrozone mode this matches the values only after toZones has reduced them to numZon rows,
  // so that conversion must come first.
  op.numRows = kab.numZon;
  op.numArt = t.numArt;
  std::copy(t.names.begin(), t.names.end(), op.dataNames.begin());
  op.dataReadOnly = t.numArt != 1;  // as a load of several files: it cannot be saved
  markChanged(op);
  // The block is moved, so t.values must not be used afterwards; importTable then needs the table
  // only for the message on unknown codes.
  op.dataMatrix = std::make_shared<Block>(std::move(t.values));
  addOperand(kab, ui, std::move(op));
}

Outcome importTable(Kab& kab, Ui& ui, const std::string& path, const CsvLayout& layout, const CsvChoice& choice) {
  if (Outcome refused = refuseFull(kab)) return refused;
  CsvReadResult result;
  try {
    WaitCursor wait(ui);
    result = readCsvTable(path, layout, choice, kab);
    if (result.ok) {
      toZones(kab, result.table);
      addTable(kab, ui, result.table);
    }
  } catch (const std::bad_alloc&) {
    return noMemory(kImportCaption);
  }
  if (!result.ok) return Box{result.message, kImportCaption, MB_OK | MB_ICONEXCLAMATION};
  // Rows left out, cells without a value and notes below the table are
  // told, never passed over in silence.
  if (const std::string left = unknownCodesMessage(result.table); !left.empty())
    ui.messageBox(left, kImportCaption, MB_OK | MB_ICONINFORMATION);
  std::string told;
  for (const std::string& note : csvReadNotes(result.table, result.table.names))
    told += (told.empty() ? "" : "\n") + note;
  if (!told.empty()) ui.messageBox(told, kImportCaption, MB_OK | MB_ICONINFORMATION);
  return std::nullopt;
}

std::string columnList(const CsvPreview& preview) {
  std::string list;
  for (const std::string& c : preview.columns) list += (list.empty() ? "" : ", ") + c;
  return list;
}

// The columns of the request by name or number, or the one not found.
Outcome resolveColumns(const CsvPreview& preview, const std::vector<std::string>& keys, std::vector<int>& out) {
  for (const std::string& key : keys) {
    const int c = findCsvColumn(preview.columns, key);
    if (c < 0)
      return Box{format("Colonna %s non trovata nel file (colonne: %s)", key.c_str(), columnList(preview).c_str()),
                 kImportCaption, MB_OK | MB_ICONEXCLAMATION};
    out.push_back(c);
  }
  return std::nullopt;
}

}  // namespace

CsvChoice proposeCsvChoice(const CsvPreview& preview) {
  CsvChoice choice;
  const int columns = static_cast<int>(preview.columns.size());
  const auto named = [&](const std::string& part) {
    for (int c = 0; c < columns; ++c)
      if (platform::upper(preview.columns[c]).find(part) != std::string::npos) return c;
    return -1;
  };
  const int origin = named("ORIG"), destination = named("DEST");
  // A single heading such as ORIG_DEST matches both parts at the same index; it is not a pair and
  // falls through to the single code column.
  if (origin >= 0 && destination >= 0 && origin != destination) {
    choice.codeColumns = {origin, destination};
  } else {
    int code = 0;
    // Walks the names backwards so that the earliest in kCodeNames wins: with CODICE and PRO_COM
    // both present, PRO_COM is tried later and replaces CODICE. With no match the first column
    // remains the code.
    for (auto it = kCodeNames.rbegin(); it != kCodeNames.rend(); ++it)
      if (const int c = findCsvColumn(preview.columns, *it); c >= 0) code = c;
    choice.codeColumns = {code};
  }
  choice.valueColumns = numberColumns(preview, choice.codeColumns);
  return choice;
}

namespace {

// Whether a value column's dots in the first lines read both as thousands and as decimals.
bool dotsReadEitherWay(const CsvPreview& preview, const CsvChoice& choice) {
  if (preview.layout.decimalChosen || preview.layout.thousandsDot || preview.layout.separator == ',') return false;
  for (int c : choice.valueColumns) {
    ColumnDots dots;
    for (const auto& line : preview.lines)
      if (c < static_cast<int>(line.size()) && !isMissingValue(line[c])) dots.see(line[c]);
    if (dots.verdict() == ColumnDots::Verdict::Either) return true;
  }
  return false;
}

// A sheet's cells as a CSV table in a private file, removed when done.
class SheetAsCsv {
 public:
  explicit SheetAsCsv(const std::string& text) {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvana-foglio-XXXXXX.csv";
    const int fd = mkstemps(path_.data(), 4);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) path_.clear();
    if (fd >= 0) ::close(fd);
  }
  ~SheetAsCsv() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A sheet read as text: its title lines and header found as in a text file,
// its fields parted by ";" and its numbers written with a decimal point.
std::optional<CsvLayout> sheetLayout(const std::string& read) {
  const std::optional<CsvPreview> detected = readCsvPreview(read, kPreviewLines);
  if (!detected) return std::nullopt;
  CsvLayout layout = detected->layout;
  layout.separator = ';';
  layout.decimal = '.';
  layout.decimalChosen = true;
  layout.encoding = CsvEncoding::Utf8;
  layout.thousandsDot = false;
  return layout;
}

}  // namespace

void ImportCsv(Kab& kab, Ui& ui) {
  if (!show(ui, refuseFull(kab))) return;
  std::string path;
  int type = 0;
  if (!ui.ChooseFile(kImportCaption, false,
                     {"File CSV (*.csv *.CSV *.txt *.TXT)", "Fogli di calcolo (*.xlsx *.ods)", "Tutti i file (*)"},
                     path, type))
    return;
  // A spreadsheet's first sheet is shown and read as a table of ";" and decimal points.
  std::optional<SheetAsCsv> sheet;
  std::optional<CsvLayout> layout;
  std::string read = path;
  if (spreadsheetKindOf(path)) {
    std::string failure;
    const std::optional<std::string> text = spreadsheetAsCsv(path, "", failure);
    if (!text) {
      show(ui, Box{"Impossibile leggere il file " + path + ": " + failure, kImportCaption, MB_OK | MB_ICONHAND});
      return;
    }
    read = sheet.emplace(*text).path();
    layout = sheetLayout(read);
  }
  std::optional<CsvPreview> preview = readCsvPreview(read, kPreviewLines, layout);
  if (!preview) {
    show(ui, cannotOpen(path));
    return;
  }
  const std::size_t slash = path.rfind('/');
  CsvChoice choice;
  int answer = 0;
  // The box reads the file again as often as the user changes the title lines to skip.
  for (;;) {
    choice = proposeCsvChoice(*preview);
    answer = ui.CsvImport(slash == std::string::npos ? path : path.substr(slash + 1), *preview, choice);
    if (answer != 2 || !choice.reread) break;
    CsvLayout again = preview->layout;
    again.skip = *choice.reread;
    preview = readCsvPreview(read, kPreviewLines, again);
    if (!preview) {
      show(ui, cannotOpen(path));
      return;
    }
  }
  if (answer != 1) return;
  // Where a chosen column's dots could read either way, the box asks.
  CsvLayout chosen = preview->layout;
  if (dotsReadEitherWay(*preview, choice)) {
    if (ui.messageBox("Nelle colonne scelte il punto puo' separare le migliaia (27.377 = 27377)\n"
                      "o essere il segno decimale (27.377 = 27,377).\nIl punto separa le migliaia ?",
                      kImportCaption, MB_YESNO | MB_ICONQUESTION) == IDYES)
      chosen.thousandsDot = true;
    else
      chosen.decimal = '.', chosen.decimalChosen = true;
  }
  show(ui, importTable(kab, ui, read, chosen, choice));
}

bool ImportCsvFile(Kab& kab, Ui& ui, const CsvImportRequest& request) {
  return show(ui, ImportCsvTable(kab, ui, request));
}

Outcome ImportCsvTable(Kab& kab, Ui& ui, const CsvImportRequest& request) {
  if (Outcome refused = refuseFull(kab)) return refused;
  // A spreadsheet's sheet is read as a table of ";" and decimal points.
  if (spreadsheetKindOf(request.path)) {
    std::string failure;
    const std::optional<std::string> text = spreadsheetAsCsv(request.path, request.sheet, failure);
    if (!text)
      return Box{"Impossibile leggere il file " + request.path + ": " + failure, kImportCaption, MB_OK | MB_ICONHAND};
    const SheetAsCsv sheet(*text);
    if (sheet.path().empty()) return cannotOpen(request.path);
    CsvImportRequest asCsv = request;
    asCsv.path = sheet.path();
    asCsv.separator = ';';
    asCsv.decimal = '.';
    asCsv.thousandsDot = false;
    return ImportCsvTable(kab, ui, asCsv);
  }
  std::optional<CsvPreview> preview = readCsvPreview(request.path, kPreviewLines);
  if (!preview) return cannotOpen(request.path);
  CsvLayout layout = preview->layout;
  layout.separator = request.separator.value_or(layout.separator);
  layout.decimal = request.decimal.value_or(layout.decimal);
  layout.decimalChosen = request.decimal.has_value();
  layout.thousandsDot = request.thousandsDot;
  layout.header = request.header.value_or(layout.header);
  layout.skip = request.skip.value_or(layout.skip);
  preview = readCsvPreview(request.path, kPreviewLines, layout);
  CsvChoice choice = proposeCsvChoice(*preview);
  if (!request.codeColumns.empty()) {
    choice.codeColumns.clear();
    if (Outcome refused = resolveColumns(*preview, request.codeColumns, choice.codeColumns)) return refused;
    choice.valueColumns = numberColumns(*preview, choice.codeColumns);
  }
  if (!request.valueColumns.empty()) {
    choice.valueColumns.clear();
    if (Outcome refused = resolveColumns(*preview, request.valueColumns, choice.valueColumns)) return refused;
  }
  for (const auto& [column, value] : request.filters) {
    std::vector<int> c;
    if (Outcome refused = resolveColumns(*preview, {column}, c)) return refused;
    choice.filters.push_back({c[0], value});
    std::erase(choice.valueColumns, c[0]);  // a filter column is no value
  }
  return importTable(kab, ui, request.path, layout, choice);
}

void ExportCsv(Kab& kab, Ui& ui) {
  std::string path;
  int type = 0;
  if (!ui.ChooseFile("Esporta CSV", true,
                     {"CSV con ; e virgola decimale (*.csv)", "CSV con , e punto decimale (*.csv)"}, path, type))
    return;
  path = csvExportPath(path);
  if (const auto question = csvReplaceQuestion(path);
      question && ui.messageBox(*question, "Esportazione dati", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  show(ui, ExportCsvTable(kab, ui, path, csvStyleOf(type == 1), true));
}

std::string csvExportPath(std::string path) {
  const std::size_t slash = path.rfind('/');
  if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) path += ".csv";
  return path;
}

CsvStyle csvStyleOf(bool decimalPoint) {
  return decimalPoint ? CsvStyle{',', '.'} : CsvStyle{';', ','};
}

std::optional<std::string> csvReplaceQuestion(const std::string& path) {
  // Looked at, not opened: a FIFO would hold the open for ever.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return format("Il file %s esiste gia'.\nRicoprire ?", path.c_str());
}

Outcome ExportCsvTable(Kab& kab, Ui& ui, const std::string& path, const CsvStyle& style, bool replace) {
  if (kab.numOp() < 1) return std::nullopt;
  if (!replace && csvReplaceQuestion(path))
    return Box{format("Il file %s esiste gia'.", path.c_str()), "Esportazione dati", MB_OK | MB_ICONEXCLAMATION};
  // A spreadsheet by its extension, with numeric cells.
  if (const auto kind = spreadsheetKindOf(path)) {
    std::string failure;
    {
      WaitCursor wait(ui);
      failure = writeSpreadsheet(path, *kind, csvSheetOf(kab, kab.operands[0], style.allPairs));
    }
    if (failure.empty()) return std::nullopt;
    return Box{"Impossibile scrivere il file " + path + ": " + failure, "Errore", MB_OK | MB_ICONEXCLAMATION};
  }
  bool written;
  int error = 0;
  {
    WaitCursor wait(ui);
    written = platform::writeFileAtomically(
        path, [&](std::FILE* f) { return writeCsvFile(f, kab, kab.operands[0], style); }, &error);
  }
  if (!written) return Box{platform::cannotWrite(path, error), "Errore", MB_OK | MB_ICONEXCLAMATION};
  return std::nullopt;
}

}  // namespace kab
