#include "formats/csv_table.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "formats/import_formats.h"
#include "formats/operand_rows.h"
#include "formats/text_pieces.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

constexpr std::size_t kHeadBytes = 1 << 16;  // what the layout is guessed from
constexpr int kLinesGuessed = 50;
constexpr std::size_t kUnknownShown = 5;
constexpr int kStyleLines = 200;  // the first data lines, from which each column's numbers are read first
constexpr std::size_t kArticulationName = 14;
const std::string kBom = "\xEF\xBB\xBF";

template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "nan", "inf", "-Infinity"...: the words that spell a value that is no finite number.
bool isNotFiniteWord(const std::string& text) {
  std::string t = trimmed(text);
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.erase(0, 1);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "nan" || t == "inf" || t == "infinity";
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string unknownCodesList(const CsvTable& t);

// How splitCsvLine reads quotes, one character at a time: a quote opens a
// field that holds only blanks so far, "" inside it is one quote and the next
// quote closes it. The readers of lines ask it whether a line end falls
// inside a field, which then goes on in the next line.
class QuoteState {
 public:
  enum class Step { Text, Open, Close, Quote, Separator };  // Quote: "" as one quote, skip the next
  explicit QuoteState(char separator) : separator_(separator) {}
  bool inQuotes() const { return quoted_; }

  Step next(const std::string& text, std::size_t k) {
    const char c = text[k];
    if (quoted_ && c == '"') {
      const bool doubled = k + 1 < text.size() && text[k + 1] == '"';
      quoted_ = doubled;
      if (doubled) blank_ = false;
      return doubled ? Step::Quote : Step::Close;
    }
    if (!quoted_ && c == '"' && blank_) {
      quoted_ = true;
      return Step::Open;
    }
    if (!quoted_ && c == separator_) {
      blank_ = true;
      return Step::Separator;
    }
    if (c != ' ' && c != '\t') blank_ = false;
    return Step::Text;
  }

  // Reads text[from..] on; the position after it.
  std::size_t scan(const std::string& text, std::size_t from) {
    for (; from < text.size(); ++from)
      if (next(text, from) == Step::Quote) ++from;
    return from;
  }

 private:
  char separator_;
  bool quoted_ = false, blank_ = true;
};

// Where the line starting at `start` ends: its first CR or LF outside quotes, or npos.
std::size_t lineEnd(const std::string& head, std::size_t start, char separator) {
  QuoteState quotes(separator);
  for (std::size_t k = start; k < head.size(); ++k) {
    const char c = head[k];
    if ((c == '\r' || c == '\n') && !quotes.inQuotes()) return k;
    if (quotes.next(head, k) == QuoteState::Step::Quote) ++k;
  }
  return std::string::npos;
}

// Complete lines of the head, read with this separator's quotes (a last line
// cut short is left out, unless it is all there is); blank lines are left
// out, and `numbers` gets each line's number in the file, from 1.
std::vector<std::string> headLines(const std::string& head, bool whole, char separator,
                                   std::vector<int>* numbers = nullptr) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  int number = 0;
  while (start < head.size() && lines.size() < kLinesGuessed) {
    const std::size_t end = lineEnd(head, start, separator);
    if (end == std::string::npos && !whole) break;
    ++number;
    std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!trimmed(line).empty()) {
      lines.push_back(line);
      if (numbers) numbers->push_back(number);
    }
    if (end == std::string::npos) break;
    start = end + 1;
    if (head[end] == '\r' && start < head.size() && head[start] == '\n') ++start;
  }
  return lines;
}

// Where the table begins among the lines: the first line from which the
// count of fields holds (the lines above are titles, as the statistics
// office's downloads begin), and the count.
std::pair<std::size_t, std::size_t> tableStart(const std::vector<std::string>& lines, char separator) {
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    const std::size_t n = splitCsvLine(lines[k], separator).size();
    if (n >= 2 && splitCsvLine(lines[k + 1], separator).size() == n) return {k, n};
  }
  return {0, lines.empty() ? 0 : splitCsvLine(lines[0], separator).size()};
}

// Whether every line of the table has its count of fields, but for the
// notes after it (lines of fewer fields at the end).
bool sameFields(const std::vector<std::string>& lines, std::size_t start, std::size_t fields, char separator) {
  std::size_t last = start;
  for (std::size_t k = start; k < lines.size(); ++k)
    if (splitCsvLine(lines[k], separator).size() == fields) last = k;
  for (std::size_t k = start; k <= last && k < lines.size(); ++k)
    if (splitCsvLine(lines[k], separator).size() != fields) return false;
  for (std::size_t k = last + 1; k < lines.size(); ++k)
    if (splitCsvLine(lines[k], separator).size() > fields) return false;
  return true;
}

// The separator that gives every line of the table as many fields, the
// most; each candidate reads the lines with its own quotes.
char guessSeparator(const std::string& head, bool whole) {
  char best = 0;
  std::size_t bestFields = 1;
  std::vector<std::string> firstLines;
  for (char candidate : {';', '\t', ','}) {
    const std::vector<std::string> lines = headLines(head, whole, candidate);
    const auto [start, fields] = tableStart(lines, candidate);
    if (sameFields(lines, start, fields, candidate) && fields > bestFields) best = candidate, bestFields = fields;
    firstLines.push_back(lines.empty() ? "" : lines[start]);
  }
  if (best != 0 || firstLines[0].empty()) return best != 0 ? best : ';';
  // No separator gives every line the same fields: the most in the first line.
  int c = 0;
  for (char candidate : {';', '\t', ','})
    if (const std::size_t n = splitCsvLine(firstLines[c++], candidate).size(); n > bestFields)
      best = candidate, bestFields = n;
  return best != 0 ? best : ';';
}

// Digits, the mark, digits: a number that says which decimal mark the file uses.
bool hasDecimalMark(const std::string& field, char mark) {
  const std::string t = trimmed(field);
  const std::size_t at = t.find(mark);
  if (at == std::string::npos || at == 0 || at + 1 >= t.size() || t.find(mark, at + 1) != std::string::npos)
    return false;
  const std::size_t from = t[0] == '-' || t[0] == '+' ? 1 : 0;
  for (std::size_t k = from; k < t.size(); ++k)
    if (k != at && !isDigit(t[k])) return false;
  return at > from;
}

char guessDecimal(const std::vector<std::vector<std::string>>& rows, char separator) {
  if (separator == ',') return '.';
  bool comma = false, point = false;
  for (std::size_t r = 1; r < rows.size(); ++r)
    for (const std::string& f : rows[r])
      comma = comma || hasDecimalMark(f, ','), point = point || hasDecimalMark(f, '.');
  if (comma || point) return comma ? ',' : '.';
  return separator == ';' ? ',' : '.';
}

bool isNumber(const std::string& field, char decimal) {
  double v;
  return !trimmed(field).empty() && parseCsvNumber(field, decimal, v);
}

// A header when some column holds text in the first line and a number in the
// second, or when the first line holds no number at all.
bool guessHeader(const std::vector<std::vector<std::string>>& rows, char decimal) {
  if (rows.empty()) return false;
  const std::vector<std::string>& first = rows[0];
  if (std::none_of(first.begin(), first.end(), [&](const std::string& f) { return isNumber(f, decimal); })) return true;
  if (rows.size() < 2) return false;
  for (std::size_t c = 0; c < first.size() && c < rows[1].size(); ++c)
    if (!trimmed(first[c]).empty() && !isNumber(first[c], decimal) && isNumber(rows[1][c], decimal)) return true;
  return false;
}

std::string readHead(std::ifstream& in) {
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// Reads the file's lines as text of the program (UTF-8), without line ends:
// LF, CR LF or CR alone (as spreadsheets of old Macs write them). A line end
// inside a quoted field belongs to the field, with its bytes as they are, and
// the line goes on: so the bytes are read here rather than by a LineReader,
// which keeps no line end.
class CsvLines {
 public:
  CsvLines(const std::string& path, char separator) : file_(std::fopen(path.c_str(), "rb")), separator_(separator) {}
  explicit operator bool() const { return file_ != nullptr; }
  bool next(std::string& line) {
    std::string end;
    if (!nextPart(line, end)) return false;
    first_ = number_;
    unclosed_ = false;
    if (line.find('"') == std::string::npos) return true;
    QuoteState quotes(separator_);
    std::size_t scanned = quotes.scan(line, 0);
    std::string part, partEnd;
    while (quotes.inQuotes() && !end.empty() && nextPart(part, partEnd)) {
      line += end + part;
      end = partEnd;
      scanned = quotes.scan(line, scanned);
    }
    unclosed_ = quotes.inQuotes();
    return true;
  }
  // Whether the last line read ended with the file inside a quoted field.
  bool unclosed() const { return unclosed_; }
  // The number of the file's line where the last line read began.
  int number() const { return first_; }

 private:
  struct Part {
    std::string text, end;
  };

  // One part of a line: up to a CR, a CR LF or a LF, with the bytes of its end.
  bool nextPart(std::string& text, std::string& end) {
    if (pending_.empty() && !readPending()) return false;
    text = std::move(pending_.front().text);
    end = std::move(pending_.front().end);
    pending_.pop_front();
    ++number_;
    if (number_ == 1 && text.compare(0, kBom.size(), kBom) == 0) text.erase(0, kBom.size());
    text = platform::fromFileText(text);
    return true;
  }

  // The parts up to the next LF: one, or more where CRs alone end lines. A
  // CR before the LF goes with it, and a CR that ends the bytes before them
  // with the part before it.
  bool readPending() {
    std::string raw, last;
    if (!readToLf(raw, last)) return false;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back(), last.insert(0, "\r");
    std::size_t start = 0;
    for (std::size_t cr; (cr = raw.find('\r', start)) != std::string::npos; start = cr + 1)
      pending_.push_back({raw.substr(start, cr - start), "\r"});
    if (start < raw.size() || pending_.empty())
      pending_.push_back({raw.substr(start), last});
    else
      pending_.back().end += last;
    return true;
  }

  // The bytes up to the next LF, and the LF when there is one.
  bool readToLf(std::string& raw, std::string& lf) {
    bool any = false;
    while (pos_ < end_ || fill()) {
      any = true;
      const char* start = buffer_.data() + pos_;
      const char* stop = buffer_.data() + end_;
      const char* p = std::find(start, stop, '\n');
      raw.append(start, p);
      pos_ = static_cast<std::size_t>(p - buffer_.data());
      if (p == stop) continue;
      ++pos_;
      lf = "\n";
      break;
    }
    return any;
  }

  bool fill() {
    end_ = file_ ? std::fread(buffer_.data(), 1, buffer_.size(), file_.get()) : 0;
    pos_ = 0;
    return end_ > 0;
  }

  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> file_;
  char separator_;
  std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
  std::size_t pos_ = 0, end_ = 0;
  std::deque<Part> pending_;
  int number_ = 0, first_ = 0;
  bool unclosed_ = false;
};

std::vector<std::string> columnNames(const std::vector<std::string>& header, std::size_t columns) {
  std::vector<std::string> names;
  for (std::size_t c = 0; c < std::max(header.size(), columns); ++c) {
    const std::string name = c < header.size() ? trimmed(header[c]) : "";
    names.push_back(name.empty() ? format("Colonna %zu", c + 1) : name);
  }
  return names;
}

std::optional<std::string> checkChoice(const CsvPreview& preview, const CsvChoice& choice) {
  const int columns = static_cast<int>(preview.columns.size());
  if (columns == 0) return "Il file non contiene righe di dati";
  auto outside = [columns](int c) { return c < 0 || c >= columns; };
  if (choice.codeColumns.empty() || choice.codeColumns.size() > 2)
    return "Scegliere la colonna del codice del comune, o due (origine e destinazione)";
  if (choice.valueColumns.empty() || choice.valueColumns.size() > kMaxArticulations)
    return format("Scegliere da 1 a %d colonne di valori", kMaxArticulations);
  for (int c : choice.codeColumns)
    if (outside(c)) return "Colonna del codice inesistente";
  for (int c : choice.valueColumns) {
    if (outside(c)) return "Colonna di valori inesistente";
    if (std::count(choice.codeColumns.begin(), choice.codeColumns.end(), c) != 0)
      return format("La colonna %s e' una colonna del codice", preview.columns[c].c_str());
  }
  for (const CsvFilter& f : choice.filters)
    if (outside(f.column)) return "Colonna del filtro inesistente";
  return std::nullopt;
}

bool sameValue(const std::string& field, const std::string& wanted, char decimal) {
  const std::string a = trimmed(field), b = trimmed(wanted);
  if (a == b) return true;
  double x, y;
  return !a.empty() && !b.empty() && parseCsvNumber(a, decimal, x) && parseCsvNumber(b, decimal, y) && x == y;
}

// The comune of a code, -1 when it is not in the register. Up to six digits
// are province and comune (54001, 054001, 101001 of province 101); seven or
// eight put the region in front, with a province of two digits (1054001) or
// of three (01103001, or 1103001 without its leading zero). A code that
// reads both ways is the comune the register holds, province and comune first.
int comuneOfCode(const ComuneIndex& index, const std::string& field) {
  const std::string t = trimmed(field);
  if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), isDigit)) return -1;
  const long n = std::stol(t);
  const int comune = static_cast<int>(n % 1000);
  if (n < 1000000) {
    const int found = index.findInProvince(static_cast<int>(n / 1000), comune);
    if (found >= 0 || n < 100000) return found;
  }
  if (n < 10000000) {
    const int found = index.find(static_cast<int>(n / 100000), static_cast<int>(n / 1000 % 100), comune);
    if (found >= 0) return found;
  }
  return index.find(static_cast<int>(n / 1000000), static_cast<int>(n / 1000 % 1000), comune);
}

// The style a column's dots give it, or why the column cannot be read.
struct ColumnStyle {
  NumberStyle style;
  std::optional<std::string> refusal;
};

ColumnStyle styleOf(const ColumnDots& dots, const CsvLayout& layout, const std::string& column) {
  // What the user said holds; a comma between the fields leaves the dot the decimal mark.
  if (layout.thousandsDot) return {{',', true}, std::nullopt};
  if (layout.decimalChosen) return {{layout.decimal, layout.decimal == ','}, std::nullopt};
  if (layout.separator == ',') return {{layout.decimal, false}, std::nullopt};
  switch (dots.verdict()) {
    case ColumnDots::Verdict::NoDots:
      return {{layout.decimal, false}, std::nullopt};
    case ColumnDots::Verdict::Decimal:
      return {{'.', false}, std::nullopt};
    case ColumnDots::Verdict::Thousands:
      return {{',', true}, std::nullopt};
    case ColumnDots::Verdict::Either:
      return {{layout.decimal, false},
              format("La colonna %s ha numeri come 27.377, con il punto che puo' separare le migliaia o i decimali: "
                     "dire quale (--migliaia . se separa le migliaia, --decimale . se e' il segno decimale)",
                     column.c_str())};
    case ColumnDots::Verdict::Contradicting:
      break;
  }
  return {{layout.decimal, false},
          format("La colonna %s usa il punto sia per le migliaia sia per i decimali", column.c_str())};
}

NumberStyle otherStyle(NumberStyle style) {
  return style.thousandsDot ? NumberStyle{'.', false} : NumberStyle{',', true};
}

class TableReader {
 public:
  TableReader(const Kab& kab, const CsvPreview& preview, const CsvChoice& choice, std::vector<NumberStyle> styles)
      : kab_(kab), index_(kab), preview_(preview), choice_(choice), styles_(std::move(styles)) {
    CsvTable& t = result_.table;
    t.dataType = choice.codeColumns.size() == 2 ? kRelazionale : kPuntuale;
    t.numArt = static_cast<int>(choice.valueColumns.size());
    for (int c : choice.valueColumns)
      t.names.push_back(platform::leftCharacters(preview.columns[c], kArticulationName));
    const auto n = static_cast<std::size_t>(kab.numCom);
    t.values.assign(t.dataType == kPuntuale ? n * t.numArt : n * t.numArt * n, 0.0f);
    needed_ = 1 + std::max({*std::max_element(choice.codeColumns.begin(), choice.codeColumns.end()),
                            *std::max_element(choice.valueColumns.begin(), choice.valueColumns.end()), 0});
    for (const CsvFilter& f : choice.filters) needed_ = std::max(needed_, f.column + 1);
    values_.resize(choice.valueColumns.size());
    missing_.resize(choice.valueColumns.size());
    dots_.resize(choice.valueColumns.size());
  }

  CsvReadResult read(CsvLines& lines) {
    std::string line;
    bool header = preview_.layout.header;
    int matched = 0;
    while (lines.next(line)) {
      // The rest of the file in one field would lose its rows without a word.
      if (lines.unclosed()) return failed(format("Riga %d: virgolette non chiuse", lines.number()));
      if (lines.number() <= preview_.layout.skip || trimmed(line).empty()) continue;
      if (std::exchange(header, false)) continue;
      const std::vector<std::string> fields = splitCsvLine(line, preview_.layout.separator);
      if (static_cast<int>(fields.size()) < needed_) {
        const std::string shortLine =
            format("Riga %d: mancano dei campi (%zu invece di almeno %d)", lines.number(), fields.size(), needed_);
        // A short line of words is a note after the table ("Fonte: ...") when
        // no row follows it; one that begins with a code is a row cut short.
        if (beginsWithCode(fields)) return failed(shortLine);
        if (notes_.empty()) shortLine_ = shortLine;
        notes_.push_back({lines.number(), trimmed(line)});
        continue;
      }
      if (!notes_.empty()) return failed(shortLine_);
      if (!passesFilters(fields)) continue;
      ++matched;
      if (auto message = readValues(fields, lines.number())) return failed(*message);
      add(fields);
    }
    CsvTable& t = result_.table;
    if (matched == 0)
      return failed(choice_.filters.empty() ? "Il file non contiene righe di dati"
                                            : "Nessuna riga del file corrisponde ai filtri");
    if (t.rowsImported == 0)
      return failed(format("Nessun codice del file e' nel registro dei comuni (%s)", unknownCodesList(t).c_str()));
    t.styles = styles_;
    t.missing = missing_;
    t.notesSkipped = static_cast<int>(notes_.size());
    if (!notes_.empty()) t.firstNoteLine = notes_[0].first, t.firstNote = notes_[0].second;
    result_.ok = true;
    return std::move(result_);
  }

  // The styles the whole file's columns give; a refusal when a column says
  // neither or both.
  std::optional<std::string> finalStyles(std::vector<NumberStyle>& styles) const {
    styles.clear();
    for (std::size_t a = 0; a < dots_.size(); ++a) {
      const ColumnStyle s = styleOf(dots_[a], preview_.layout, preview_.columns[choice_.valueColumns[a]]);
      if (s.refusal) return s.refusal;
      styles.push_back(s.style);
    }
    return std::nullopt;
  }

  // Whether a cell was read in a style its column turned out not to have.
  bool readAgain(const std::vector<NumberStyle>& styles) const {
    if (misread_) return true;
    for (std::size_t a = 0; a < styles.size(); ++a)
      if (dots_[a].verdict() != ColumnDots::Verdict::NoDots &&
          (styles[a].decimal != styles_[a].decimal || styles[a].thousandsDot != styles_[a].thousandsDot))
        return true;
    return false;
  }

 private:
  CsvReadResult failed(const std::string& message) {
    result_.ok = false;
    result_.message = message;
    result_.table = {};
    return std::move(result_);
  }

  bool beginsWithCode(const std::vector<std::string>& fields) const {
    const int c = choice_.codeColumns[0];
    const std::string code = c < static_cast<int>(fields.size()) ? trimmed(fields[c]) : "";
    return !code.empty() && std::all_of(code.begin(), code.end(), isDigit);
  }

  bool passesFilters(const std::vector<std::string>& fields) const {
    for (const CsvFilter& f : choice_.filters)
      if (!sameValue(fields[f.column], f.value, preview_.layout.decimal)) return false;
    return true;
  }

  std::optional<std::string> readValues(const std::vector<std::string>& fields, int lineNumber) {
    for (std::size_t a = 0; a < choice_.valueColumns.size(); ++a) {
      const int c = choice_.valueColumns[a];
      const std::string& cell = fields[c];
      values_[a] = 0;
      if (isMissingValue(cell)) {
        noteMissing(a, fields);
        continue;
      }
      dots_[a].see(cell);
      bool number = parseStyledNumber(cell, styles_[a], values_[a]);
      if (double other; !number && parseStyledNumber(cell, otherStyle(styles_[a]), other)) {
        // The column may write its numbers the other way: the file is read again in the end.
        misread_ = number = true;
        values_[a] = 0;
      }
      // nan, inf or beyond the floats an operand holds: no indicator could use it.
      if ((number && std::abs(values_[a]) > std::numeric_limits<float>::max()) || isNotFiniteWord(cell))
        return format(
            "Riga %d: \"%s\" nella colonna %s non e' un numero finito (nan, inf o fuori dell'intervallo "
            "dei valori)",
            lineNumber, trimmed(cell).c_str(), preview_.columns[c].c_str());
      if (!number)
        return format("Riga %d: \"%s\" nella colonna %s non e' un numero", lineNumber, trimmed(cell).c_str(),
                      preview_.columns[c].c_str());
    }
    return std::nullopt;
  }

  void noteMissing(std::size_t a, const std::vector<std::string>& fields) {
    MissingCells& m = missing_[a];
    if (++m.count > static_cast<int>(kUnknownShown)) return;
    std::string who;
    for (int c : choice_.codeColumns) {
      const int k = comuneOfCode(index_, fields[c]);
      who += (who.empty() ? "" : "-") + (k >= 0 ? kab_.comNames[static_cast<std::size_t>(k)] : trimmed(fields[c]));
    }
    m.comuni.push_back(who);
  }

  void add(const std::vector<std::string>& fields) {
    CsvTable& t = result_.table;
    std::vector<int> comuni;
    for (int c : choice_.codeColumns) {
      comuni.push_back(comuneOfCode(index_, fields[c]));
      if (comuni.back() < 0) noteUnknown(trimmed(fields[c]));
    }
    if (std::count(comuni.begin(), comuni.end(), -1) != 0) {
      ++t.rowsUnknown;
      return;
    }
    ++t.rowsImported;
    const std::size_t n = static_cast<std::size_t>(kab_.numCom), arts = static_cast<std::size_t>(t.numArt);
    for (std::size_t a = 0; a < arts; ++a) {
      const std::size_t at = t.dataType == kPuntuale ? comuni[0] * arts + a : (comuni[0] * arts + a) * n + comuni[1];
      t.values[at] = static_cast<float>(double(t.values[at]) + values_[a]);
    }
  }

  void noteUnknown(const std::string& code) {
    std::vector<std::string>& codes = result_.table.unknownCodes;
    if (codes.size() <= kUnknownShown && std::find(codes.begin(), codes.end(), code) == codes.end())
      codes.push_back(code);
  }

  const Kab& kab_;
  ComuneIndex index_;
  const CsvPreview& preview_;
  const CsvChoice& choice_;
  std::vector<NumberStyle> styles_;
  int needed_ = 1;
  std::vector<double> values_;
  std::vector<MissingCells> missing_;
  std::vector<ColumnDots> dots_;
  bool misread_ = false;
  std::vector<std::pair<int, std::string>> notes_;  // short lines since the last row: line and text
  std::string shortLine_;
  CsvReadResult result_;
};

std::string unknownCodesList(const CsvTable& t) {
  std::string list;
  for (std::size_t k = 0; k < t.unknownCodes.size() && k < kUnknownShown; ++k)
    list += (k ? ", " : "") + (t.unknownCodes[k].empty() ? std::string("vuoto") : t.unknownCodes[k]);
  if (t.unknownCodes.size() > kUnknownShown) list += ", ...";
  return format(t.rowsUnknown == 1 ? "%d riga; codici: %s" : "%d righe; codici: %s", t.rowsUnknown, list.c_str());
}

// ---- Writing ----

// The shortest decimals that read back as the same float (6921.94, not the
// 6921.939453 of its binary value), at most six of them, into `text`
// (kNumberRoom characters); returns their count.
constexpr int kNumberRoom = 64;  // "%.6f" of the largest float has 46 characters
std::size_t numberChars(float value, char decimal, char* text) {
  if (!std::isfinite(value)) return 0;
  char* end = std::to_chars(text, text + kNumberRoom, value, std::chars_format::fixed).ptr;
  const char* point = std::find(text, end, '.');
  if (point != end && end - point - 1 > 6) {
    end = text + std::snprintf(text, kNumberRoom, "%.6f", double(value));
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  if (end - text == 2 && text[0] == '-' && text[1] == '0') {  // -0, and what rounds to it
    text[0] = '0';
    end = text + 1;
  }
  std::replace(text, end, '.', decimal);
  return static_cast<std::size_t>(end - text);
}

// A field in quotes when it holds the separator, a quote or a line end.
void appendField(std::string& out, const std::string& text, char separator) {
  const char quoted[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(quoted) == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) out += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
  out += '"';
}

std::string field(const std::string& text, char separator) {
  std::string out;
  appendField(out, text, separator);
  return out;
}

// Code and name of every row of the operand: a comune's code of province
// and comune ("054001"), or a zone's number.
std::vector<std::pair<std::string, std::string>> rowLabels(const Kab& kab, const Operand& op) {
  std::vector<OperandRow> rows = operandRows(kab, op);
  std::vector<std::pair<std::string, std::string>> labels;
  labels.reserve(rows.size());
  for (OperandRow& row : rows) labels.emplace_back(std::move(row.code), std::move(row.name));
  return labels;
}

}  // namespace

std::vector<std::string> splitCsvLine(const std::string& line, char separator) {
  std::vector<std::string> fields(1);
  QuoteState quotes(separator);
  for (std::size_t k = 0; k < line.size(); ++k) {
    switch (quotes.next(line, k)) {
      case QuoteState::Step::Text:
        fields.back() += line[k];
        break;
      case QuoteState::Step::Quote:
        fields.back() += '"';
        ++k;
        break;
      case QuoteState::Step::Open:
        fields.back().clear();  // the blanks before the quote
        break;
      case QuoteState::Step::Close:
        break;
      case QuoteState::Step::Separator:
        fields.emplace_back();
        break;
    }
  }
  return fields;
}

bool parseCsvNumber(const std::string& text, char decimal, double& value) {
  return parseStyledNumber(text, {decimal, false}, value);
}

CsvLayout detectCsvLayout(const std::string& bytes) {
  CsvLayout layout;
  std::string head = bytes;
  if (head.compare(0, kBom.size(), kBom) == 0) {
    layout.encoding = CsvEncoding::Utf8Bom;
    head.erase(0, kBom.size());
  }
  const bool whole = bytes.size() < kHeadBytes;
  layout.separator = guessSeparator(head, whole);
  std::vector<int> numbers;
  std::vector<std::string> lines = headLines(head, whole, layout.separator, &numbers);
  if (layout.encoding != CsvEncoding::Utf8Bom) {
    std::string complete;
    for (const std::string& l : lines) complete += l + "\n";
    layout.encoding = platform::isValidUtf8(complete) ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
  }
  // Titles above the table are skipped.
  const std::size_t start = tableStart(lines, layout.separator).first;
  if (start > 0) {
    layout.skip = numbers[start] - 1;
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(start));
  }
  std::vector<std::vector<std::string>> rows;
  for (const std::string& l : lines) rows.push_back(splitCsvLine(platform::fromFileText(l), layout.separator));
  layout.decimal = guessDecimal(rows, layout.separator);
  layout.header = guessHeader(rows, layout.decimal);
  return layout;
}

std::optional<CsvPreview> readCsvPreview(const std::string& path, int count, const std::optional<CsvLayout>& layout) {
  // A FIFO would block the open and a device never end: only regular files.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  CsvPreview preview;
  preview.layout = layout ? *layout : detectCsvLayout(readHead(in));
  CsvLines lines(path, preview.layout.separator);
  std::string line;
  std::vector<std::string> header;
  bool headerRead = false;
  std::size_t widest = 0;
  while (static_cast<int>(preview.lines.size()) < count && lines.next(line)) {
    if (lines.number() <= preview.layout.skip || trimmed(line).empty()) continue;
    std::vector<std::string> fields = splitCsvLine(line, preview.layout.separator);
    if (preview.layout.header && !headerRead) {
      header = fields;
      headerRead = true;
      continue;
    }
    widest = std::max(widest, fields.size());
    preview.lines.push_back(std::move(fields));
  }
  preview.columns = columnNames(header, widest);
  return preview;
}

int findCsvColumn(const std::vector<std::string>& columns, const std::string& key) {
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (strcasecmp(columns[c].c_str(), key.c_str()) == 0) return static_cast<int>(c);
  const std::string t = trimmed(key);
  if (!t.empty() && t.size() < 6 && std::all_of(t.begin(), t.end(), isDigit)) {
    const int n = std::stoi(t);
    if (n >= 1 && n <= static_cast<int>(columns.size())) return n - 1;
  }
  return -1;
}

CsvReadResult readCsvTable(const std::string& path, const CsvLayout& layout, const CsvChoice& choice, const Kab& kab) {
  const std::optional<CsvPreview> preview = readCsvPreview(path, kStyleLines, layout);
  if (!preview) return {false, format("Impossibile aprire il file: %s", path.c_str()), {}};
  if (const std::optional<std::string> wrong = checkChoice(*preview, choice)) return {false, *wrong, {}};
  // The first lines tell how each column writes its numbers; a column that
  // turns out otherwise further down is read again.
  std::vector<NumberStyle> styles;
  for (int c : choice.valueColumns) {
    ColumnDots dots;
    for (const auto& row : preview->lines)
      if (c < static_cast<int>(row.size()) && !isMissingValue(row[c])) dots.see(row[c]);
    styles.push_back(styleOf(dots, preview->layout, preview->columns[c]).style);
  }
  for (int pass = 0; pass < 2; ++pass) {
    CsvLines lines(path, layout.separator);
    if (!lines) return {false, format("Impossibile aprire il file: %s", path.c_str()), {}};
    TableReader reader(kab, *preview, choice, styles);
    CsvReadResult result = reader.read(lines);
    if (!result.ok) return result;
    std::vector<NumberStyle> whole;
    if (auto refusal = reader.finalStyles(whole)) return {false, *refusal, {}};
    if (!reader.readAgain(whole)) return result;
    styles = whole;
  }
  return {false, format("Impossibile leggere i numeri del file %s", path.c_str()), {}};
}

std::string numberStyleText(NumberStyle style) {
  return std::string(style.thousandsDot ? "Migliaia: punto, " : "") +
         (style.decimal == ',' ? "Decimali: virgola" : "Decimali: punto");
}

std::vector<std::string> csvReadNotes(const CsvTable& table, const std::vector<std::string>& names) {
  std::vector<std::string> notes;
  for (std::size_t a = 0; a < table.missing.size(); ++a) {
    const MissingCells& m = table.missing[a];
    if (m.count == 0) continue;
    std::string who;
    for (std::size_t k = 0; k < m.comuni.size(); ++k) who += (k ? ", " : "") + m.comuni[k];
    if (m.count > static_cast<int>(m.comuni.size())) who += ", ...";
    notes.push_back(format("Valori mancanti nella colonna %s, messi a 0: %d (%s)",
                           a < names.size() ? names[a].c_str() : "", m.count, who.c_str()));
  }
  if (table.notesSkipped > 0)
    notes.push_back(format("Righe dopo la tabella saltate: %d (riga %d: %s)", table.notesSkipped, table.firstNoteLine,
                           table.firstNote.c_str()));
  return notes;
}

std::string unknownCodesMessage(const CsvTable& table) {
  if (table.rowsUnknown == 0) return "";
  return format("Righe non importate perche' il codice non e' nel registro dei comuni: %s",
                unknownCodesList(table).c_str());
}

namespace {

// Lines written in place at the end of a string, each into room made for
// it ahead, in steps: appending the pieces of a line one by one costs more
// than making its characters.
class InPlaceLines {
 public:
  InPlaceLines(std::string& text, std::size_t lineRoom) : text_(text), room_(lineRoom), used_(text.size()) {}
  ~InPlaceLines() { text_.resize(used_); }
  InPlaceLines(const InPlaceLines&) = delete;
  InPlaceLines& operator=(const InPlaceLines&) = delete;

  // Where the next line goes; it may take up to lineRoom characters.
  char* next() {
    constexpr std::size_t kStep = std::size_t{1} << 16;
    if (text_.size() - used_ < room_) text_.resize(used_ + std::max(room_, kStep));
    return text_.data() + used_;
  }
  void ended(const char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }

 private:
  std::string& text_;
  std::size_t room_, used_;
};

char* put(char* out, const std::string& text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Whether every articulation of the pair is 0 (-0 too): such a pair reads
// back as 0 without a line.
bool pairIsZero(const Block& values, std::size_t i, std::size_t j, std::size_t arts, std::size_t rows) {
  for (std::size_t a = 0; a < arts; ++a)
    if (values[(i * arts + a) * rows + j] != 0.0f) return false;
  return true;
}

// The first pair of origin i from destination j on that is not 0, or `rows`.
// Most pairs of a large flow matrix are 0: they are skipped sixteen at a
// time, by the bits of their values without the sign, in vector lanes.
std::size_t nextPair(const Block& values, std::size_t i, std::size_t j, std::size_t arts, std::size_t rows) {
  constexpr std::size_t kRun = 16;
  for (; j + kRun <= rows; j += kRun) {
    std::uint32_t bits = 0;
    for (std::size_t a = 0; a < arts; ++a) {
      const float* run = values.data() + (i * arts + a) * rows + j;
      for (std::size_t k = 0; k < kRun; ++k) bits |= std::bit_cast<std::uint32_t>(run[k]) << 1;
    }
    if (bits == 0) continue;
    for (std::size_t k = 0; k < kRun; ++k)
      if (!pairIsZero(values, i, j + k, arts, rows)) return j + k;
  }
  for (; j < rows; ++j)
    if (!pairIsZero(values, i, j, arts, rows)) return j;
  return rows;
}

}  // namespace

bool writeCsvFile(std::FILE* file, const Kab& kab, const Operand& op, const CsvStyle& style) {
  const char sep = style.separator;
  const std::string end = "\r\n";
  std::string header = kBom + (op.dataType == kPuntuale ? "Codice" + std::string(1, sep) + "Nome"
                                                        : format("Codice origine%cNome origine%cCodice destinazione%c"
                                                                 "Nome destinazione",
                                                                 sep, sep, sep));
  // A result not yet named still has a name in the spreadsheet.
  for (int a = 0; a < op.numArt; ++a)
    header += sep + field(op.dataNames[a].empty() ? format("Articolazione %d", a + 1) : op.dataNames[a], sep);
  if (std::fputs((header + end).c_str(), file) < 0) return false;
  // Each row's code and name made once, for all the lines they begin or end.
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(std::max(0, op.numRows)));
  std::size_t longest = 0;
  const NameList& names = *op.rowNames;
  for (std::string& code : operandRowCodes(kab, op)) {
    std::string& label = labels.emplace_back(std::move(code));
    label += sep;
    if (labels.size() <= names.size()) appendField(label, names[labels.size() - 1], sep);
    longest = std::max(longest, labels.back().size());
  }
  const Block& values = *op.dataMatrix;
  const bool pairs = op.dataType == kRelazionale;
  const std::size_t rows = labels.size(), arts = static_cast<std::size_t>(op.numArt);
  const std::size_t lineBytes = (pairs ? 2 : 1) * (longest + 1) + 12 * arts + end.size();
  const int perPiece = rowsPerPiece(static_cast<int>(rows), (pairs ? rows : 1) * lineBytes);
  const int pieces = static_cast<int>((rows + perPiece - 1) / perPiece);
  // At most the characters of a line: its labels, and each value with its
  // separator in the room numberChars takes.
  const std::size_t lineRoom = 2 * (longest + 1) + arts * (1 + kNumberRoom) + end.size();
  // The lines of the origins of one piece, one per row or per pair of rows.
  const auto origins = [&](int piece, std::string& text) {
    InPlaceLines lines(text, lineRoom);
    const std::size_t first = static_cast<std::size_t>(piece) * perPiece;
    const bool sparse = pairs && !style.allPairs;
    const auto from = [&](std::size_t i, std::size_t j) { return sparse ? nextPair(values, i, j, arts, rows) : j; };
    for (std::size_t i = first; i < std::min(rows, first + perPiece); ++i)
      for (std::size_t j = from(i, 0); j < (pairs ? rows : 1); j = from(i, j + 1)) {
        char* out = put(lines.next(), labels[i]);
        if (pairs) *out++ = sep, out = put(out, labels[j]);
        for (std::size_t a = 0; a < arts; ++a) {
          *out++ = sep;
          out += numberChars(values[pairs ? (i * arts + a) * rows + j : i * arts + a], style.decimal, out);
        }
        lines.ended(put(out, end));
      }
  };
  return writeTextPieces(file, pieces, origins);
}

SheetTable csvSheetOf(const Kab& kab, const Operand& op, bool allPairs) {
  SheetTable sheet;
  sheet.name = op.dataNames[0].empty() ? "operando" : op.dataNames[0];
  sheet.header = op.dataType == kPuntuale ? std::vector<std::string>{"Codice", "Nome"}
                                          : std::vector<std::string>{"Codice origine", "Nome origine",
                                                                     "Codice destinazione", "Nome destinazione"};
  sheet.textColumns = static_cast<int>(sheet.header.size());
  for (int a = 0; a < op.numArt; ++a)
    sheet.header.push_back(op.dataNames[a].empty() ? format("Articolazione %d", a + 1) : op.dataNames[a]);
  const auto labels = rowLabels(kab, op);
  const Block& values = *op.dataMatrix;
  const std::size_t rows = labels.size(), arts = static_cast<std::size_t>(op.numArt);
  for (std::size_t i = 0; i < rows; ++i)
    for (std::size_t j = 0; j < (op.dataType == kPuntuale ? 1 : rows); ++j) {
      if (op.dataType == kRelazionale && !allPairs && pairIsZero(values, i, j, arts, rows)) continue;
      std::vector<std::string> texts{labels[i].first, labels[i].second};
      if (op.dataType == kRelazionale) texts.insert(texts.end(), {labels[j].first, labels[j].second});
      std::vector<double> numbers;
      for (std::size_t a = 0; a < arts; ++a)
        numbers.push_back(values[op.dataType == kPuntuale ? i * arts + a : (i * arts + a) * rows + j]);
      sheet.texts.push_back(std::move(texts));
      sheet.numbers.push_back(std::move(numbers));
    }
  return sheet;
}

}  // namespace kab
