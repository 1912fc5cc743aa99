/*
 * Lets the user map the columns of a previewed CSV file to codes, values and filters, starting
 * from the proposal in the caller's choice. Commands other than OK, cancel and reread go through
 * one check, which rebuilds the choice from the controls, reports on it and switches OK. The
 * dialog ends with 1 to import, 0 to cancel, or 2 to have the file read again with another number
 * of lines skipped. The layout text is made apart from the dialog's class, from the preview alone.
 */
#include "views/csv_import_dialog.h"

#include <algorithm>
#include <cstdio>

#include "commands/typed_numbers.h"
#include "formats/csv_numbers.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"

namespace views {

namespace {

using platform::Dialog;
using platform::Notify;

using namespace kab::csvimportbox;  // the controls: kFileName, kDetected, ...
// One row per filter: its column list, then its value field.
constexpr int kFilters[2][2] = {{kFilterColumn1, kFilterValue1}, {kFilterColumn2, kFilterValue2}};

const char* separatorName(char c) {
  return c == ';' ? "punto e virgola" : c == ',' ? "virgola" : c == '\t' ? "tabulazione" : "?";
}

const char* encodingName(kab::CsvEncoding e) {
  switch (e) {
    case kab::CsvEncoding::Utf8:
      return "UTF-8";
    case kab::CsvEncoding::Utf8Bom:
      return "UTF-8 con BOM";
    case kab::CsvEncoding::Windows1252:
      return "Windows-1252";
  }
  return "?";
}

class CsvImportProc : public platform::DialogProc {
 public:
  CsvImportProc(const std::string& fileName, const kab::CsvPreview& preview, kab::CsvChoice& choice)
      : fileName_(fileName), preview_(preview), choice_(choice) {}

  void init(Dialog& d) override {
    d.setText(kFileName, fileName_);
    d.setText(kDetected, describeLayout(preview_));
    d.setText(kSkip, std::to_string(preview_.layout.skip));
    d.setTable(kLines, preview_.columns, preview_.lines);
    d.addString(kDestination, "(nessuna)");
    for (int id : {kFilterColumn1, kFilterColumn2}) d.addString(id, "(nessuno)");
    for (const std::string& c : preview_.columns)
      for (int id : {kCode, kDestination, kValues, kFilterColumn1, kFilterColumn2}) d.addString(id, c);
    const std::vector<int>& codes = choice_.codeColumns;
    if (!codes.empty()) d.setCurSel(kCode, codes[0]);
    d.setCurSel(kDestination, codes.size() == 2 ? codes[1] + 1 : 0);
    for (int c : choice_.valueColumns) d.setSelected(kValues, c, true);
    for (int f = 0; f < 2; ++f) {
      const bool given = f < static_cast<int>(choice_.filters.size());
      d.setCurSel(kFilters[f][0], given ? choice_.filters[f].column + 1 : 0);
      if (given) d.setText(kFilters[f][1], choice_.filters[f].value);
    }
    // Sets the status line and OK for the proposal, before the user touches anything.
    check(d);
  }

  void command(Dialog& d, int id, Notify code) override {
    if (id == kOk && code == Notify::Clicked) {
      // The controls are read once more, so result 1 goes with a choice that has just passed.
      if (check(d)) d.end(1);
    } else if ((id == kCancel && code == Notify::Clicked) || id == kab::IDCANCEL) {
      d.end(0);
    } else if (id == kReread && code == Notify::Clicked) {
      reread(d);
    } else {
      check(d);
    }
  }

 private:
  // The file is read again with the title lines typed in skipped.
  void reread(Dialog& d) {
    const std::optional<int> skip = platform::typedInteger(d.text(kSkip));
    if (!skip || *skip < 0 || *skip > 1000) {
      d.setText(kStatus, "Righe da saltare: un numero da 0 a 1000");
      return;
    }
    choice_.reread = *skip;
    // Result 2 asks the caller for a new reading; the number of lines to skip is in
    // choice_.reread, and the columns on screen are not checked.
    d.end(2);
  }

  // Reads the choice from the controls, tells what it makes or what is
  // missing, and enables OK when it can be imported.
  bool check(Dialog& d) {
    // Built afresh each time and copied to choice_ only when valid. An invalid state leaves the
    // last valid choice there, and Annulla does not undo it, so the columns in the caller's object
    // count only with result 1.
    kab::CsvChoice c;
    if (d.curSel(kCode) >= 0) c.codeColumns.push_back(d.curSel(kCode));
    if (d.curSel(kDestination) > 0) c.codeColumns.push_back(d.curSel(kDestination) - 1);
    c.valueColumns = d.selectedIndexes(kValues);
    for (const auto& f : kFilters)
      if (d.curSel(f[0]) > 0) c.filters.push_back({d.curSel(f[0]) - 1, d.text(f[1])});
    const std::string problem = whatIsMissing(c);
    const bool ok = problem.empty();
    char status[160];
    std::snprintf(status, sizeof status, "Operando %s di %zu %s",
                  c.codeColumns.size() == 2 ? "Relazionale" : "Puntuale", c.valueColumns.size(),
                  c.valueColumns.size() == 1 ? "articolazione" : "articolazioni");
    d.setText(kStatus, ok ? status : problem);
    d.enable(kOk, ok);
    if (ok) choice_ = c;
    return ok;
  }

  // Gives the first problem found, or an empty text when there is none. Filters are not looked at,
  // so one may use a code or value column.
  std::string whatIsMissing(const kab::CsvChoice& c) const {
    if (c.codeColumns.empty()) return "Scegliere la colonna del codice del comune";
    if (c.codeColumns.size() == 2 && c.codeColumns[0] == c.codeColumns[1])
      return "Origine e destinazione sono la stessa colonna";
    if (c.valueColumns.empty() || c.valueColumns.size() > 10) return "Scegliere da 1 a 10 colonne di valori";
    // Codes {0, 2} with values {2, 3} are refused, naming column 2. The values list was filled
    // from preview_.columns in order, so v indexes that vector directly.
    for (int v : c.valueColumns)
      if (std::count(c.codeColumns.begin(), c.codeColumns.end(), v) != 0)
        return "La colonna " + preview_.columns[v] + " e' una colonna del codice";
    return "";
  }

  const std::string& fileName_;
  const kab::CsvPreview& preview_;
  kab::CsvChoice& choice_;
};

}  // namespace

namespace {

// How the first lines' numbers read, by what their columns' dots say.
std::string numbersText(const kab::CsvPreview& preview) {
  const kab::CsvLayout& layout = preview.layout;
  bool thousands = false, decimal = false, either = false;
  // With a comma as separator the loop does not run, and layout.decimal alone decides at the end.
  for (std::size_t c = 0; c < preview.columns.size() && layout.separator != ','; ++c) {
    // One tally per column, without missing values and lines too short to reach it.
    kab::ColumnDots dots;
    for (const auto& line : preview.lines)
      if (c < line.size() && !kab::isMissingValue(line[c])) dots.see(line[c]);
    const auto verdict = dots.verdict();
    thousands = thousands || verdict == kab::ColumnDots::Verdict::Thousands;
    decimal = decimal || verdict == kab::ColumnDots::Verdict::Decimal;
    either = either || verdict == kab::ColumnDots::Verdict::Either;
  }
  // One column with thousands settles the text for the whole file, ahead of decimal and doubtful
  // ones; the order of these tests is that precedence.
  if (thousands) return "Migliaia: punto, Decimali: virgola";
  if (decimal) return "Decimali: punto";
  if (either) return "Decimali: punto o migliaia? (da indicare)";
  return layout.decimal == ',' ? "Decimali: virgola" : "Decimali: punto";
}

}  // namespace

std::string describeLayout(const kab::CsvPreview& preview) {
  const kab::CsvLayout& layout = preview.layout;
  // Each part comes from a short fixed set of texts, so the line stays well under 240 bytes.
  char text[240];
  std::snprintf(text, sizeof text, "Separatore: %s   %s   Codifica: %s   Intestazione: %s",
                separatorName(layout.separator), numbersText(preview).c_str(), encodingName(layout.encoding),
                layout.header ? "si'" : "no");
  return text;
}

int CsvImport(QWidget* parent, const std::string& fileName, const kab::CsvPreview& preview, kab::CsvChoice& choice) {
  CsvImportProc proc(fileName, preview, choice);
  return platform::runDialog(kab::CSVIMPORTBOX(), proc, parent);
}

}  // namespace views
