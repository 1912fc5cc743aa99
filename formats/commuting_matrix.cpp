#include "formats/commuting_matrix.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <string_view>
#include <unordered_map>

#include "core/thread_pool.h"
#include "platform/line_reader.h"

namespace kab {

namespace {

constexpr int kFields = 15;
constexpr int kMaxChangeSteps = 32;  // a chain of changes longer than this is a loop

bool isDigits(std::string_view f) {
  if (f.empty()) return false;
  for (const char c : f)
    if (c < '0' || c > '9') return false;
  return true;
}

// "+", "ND", or zeros: the field does not apply.
bool isPlaceholder(std::string_view f) {
  if (f == "+" || f == "ND") return true;
  return f.size() <= 3 && isDigits(f) && f.find_first_not_of('0') == std::string_view::npos;
}

// A code of at most three digits from 1 to `top`; -1 for any other field.
int codeOf(std::string_view f, int top) {
  if (f.size() > 3 || !isDigits(f)) return -1;
  int v = 0;
  for (const char c : f) v = v * 10 + (c - '0');
  return v >= 1 && v <= top ? v : -1;
}

// Persons in billionths, so that sums are exact in any order; a sum over any
// file holds in 128 bits.
constexpr long long kBillion = 1000000000;
using Billionths = __int128;

// A count of persons: at most nine digits.
bool wholeOf(std::string_view f, long long& v) {
  if (f.size() > 9 || !isDigits(f)) return false;
  v = 0;
  for (const char c : f) v = v * 10 + (c - '0');
  v *= kBillion;
  return true;
}

// An estimate: at most nine digits, a decimal point or comma and at most nine decimals.
bool numberOf(std::string_view f, long long& v) {
  const std::size_t mark = f.find_first_of(".,");
  if (mark == std::string_view::npos) return wholeOf(f, v);
  const std::string_view whole = f.substr(0, mark), decimals = f.substr(mark + 1);
  if (whole.size() > 9 || decimals.size() > 9 || (!whole.empty() && !isDigits(whole)) ||
      (!decimals.empty() && !isDigits(decimals)) || whole.size() + decimals.size() == 0)
    return false;
  long long w = 0, d = 0;
  for (const char c : whole) w = w * 10 + (c - '0');
  for (std::size_t k = 0; k < 9; ++k) d = d * 10 + (k < decimals.size() ? decimals[k] - '0' : 0);
  v = w * kBillion + d;
  return true;
}

// A field that does not apply in this record: a placeholder, or a value of its table.
bool optionalCode(std::string_view f, int top) {
  return isPlaceholder(f) || codeOf(f, top) > 0;
}

struct Record {
  bool estimate = false;  // an L record
  int residence = 0, origin = 0, sex = 0, reason = 0, place = 0, destination = 0;
  int means = 0, departure = 0, duration = 0;
  long long persons = 0;  // billionths
};

// Splits the line at runs of blanks and tabs: false unless it has 15 fields.
bool splitFields(std::string_view line, std::array<std::string_view, kFields>& fields) {
  int n = 0;
  std::size_t k = 0;
  while (true) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
    if (k == line.size()) break;
    const std::size_t start = k;
    while (k < line.size() && line[k] != ' ' && line[k] != '\t') ++k;
    if (n == kFields) return false;
    fields[n++] = line.substr(start, k - start);
  }
  return n == kFields;
}

// The destination fields 8-10 as the place says they are filled.
bool parseDestination(const std::array<std::string_view, kFields>& f, Record& r) {
  const int province = codeOf(f[7], 999), comune = codeOf(f[8], 999);
  switch (r.place) {
    case 1:  // the same comune: its code again, or placeholders
      r.destination = r.origin;
      if (!(isPlaceholder(f[7]) && isPlaceholder(f[8])) && province * 1000 + comune != r.origin) return false;
      return isPlaceholder(f[9]);
    case 2:
      if (province < 0 || comune < 0) return false;
      r.destination = province * 1000 + comune;
      return isPlaceholder(f[9]);
    default:  // abroad: no comune, a country
      return isPlaceholder(f[7]) && isPlaceholder(f[8]) &&
             (isPlaceholder(f[9]) || (isDigits(f[9]) && f[9].size() == 3));
  }
}

bool parseRecord(std::string_view line, Record& r) {
  std::array<std::string_view, kFields> f;
  if (!splitFields(line, f)) return false;
  if (f[0] != "S" && f[0] != "L") return false;
  r.estimate = f[0] == "L";
  r.residence = codeOf(f[1], 2);
  const int province = codeOf(f[2], 999), comune = codeOf(f[3], 999);
  r.sex = codeOf(f[4], 2);
  r.reason = codeOf(f[5], 2);
  r.place = codeOf(f[6], 3);
  if (r.residence < 0 || province < 0 || comune < 0 || r.sex < 0 || r.reason < 0 || r.place < 0) return false;
  r.origin = province * 1000 + comune;
  if (!parseDestination(f, r)) return false;
  long long ignored;
  if (!r.estimate) {
    return optionalCode(f[10], 12) && optionalCode(f[11], 4) && optionalCode(f[12], 4) &&
           (isPlaceholder(f[13]) || numberOf(f[13], ignored)) && wholeOf(f[14], r.persons);
  }
  r.means = codeOf(f[10], 12);
  r.departure = codeOf(f[11], 4);
  r.duration = codeOf(f[12], 4);
  return r.means > 0 && r.departure > 0 && r.duration > 0 && numberOf(f[13], r.persons) &&
         (isPlaceholder(f[14]) || wholeOf(f[14], ignored));
}

// The ten articulations of the means: tram and underground together, the
// urban and extra-urban buses together.
constexpr std::array<int, 13> kMeansGroup = {0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9};

int articulationOf(CommutingSplit split, const Record& r) {
  switch (split) {
    case CommutingSplit::Sex:
      return r.sex - 1;
    case CommutingSplit::Reason:
      return r.reason - 1;
    case CommutingSplit::Means:
      return kMeansGroup[static_cast<std::size_t>(r.means)];
    case CommutingSplit::Departure:
      return r.departure - 1;
    case CommutingSplit::Duration:
      return r.duration - 1;
    case CommutingSplit::None:
      break;
  }
  return 0;
}

bool chosen(const CommutingOptions& o, const Record& r) {
  if (o.reason == CommutingReason::Study && r.reason != 1) return false;
  if (o.reason == CommutingReason::Work && r.reason != 2) return false;
  if (o.residence == CommutingResidence::Household && r.residence != 1) return false;
  if (o.residence == CommutingResidence::Institution && r.residence != 2) return false;
  return true;
}

// The cells of a block's records go into bands of rows, which the pool adds
// to the block side by side.
constexpr std::size_t kBands = 64;

// What the records of one piece of the file add up to, in billionths of a
// person, and the cells they add to, in each band in the order of the file.
struct Tally {
  struct Cell {
    std::uint32_t index;
    float persons;
  };
  long long lines = 0, recordsS = 0, recordsL = 0, malformed = 0, firstMalformed = 0;  // lines of the piece, from 1
  Billionths read = 0, notChosen = 0, abroad = 0, unknown = 0, moved = 0, outsideZones = 0, kept = 0;
  std::vector<std::pair<int, Billionths>> unknownCodes;  // every code met, in order
  std::unordered_map<int, std::size_t> codeIndex;
  std::array<std::vector<Cell>, kBands> bands;

  void addUnknown(int code, Billionths persons) {
    const auto [it, added] = codeIndex.try_emplace(code, unknownCodes.size());
    if (added) unknownCodes.emplace_back(code, 0);
    unknownCodes[it->second].second += persons;
  }
};

struct Reading {
  const CommutingOptions& options;
  const CommutingRows& rows;
  std::size_t n, arts;
  bool estimates;
};

// Where the persons of a well-formed record go.
void tallyRecord(const Reading& g, const Record& r, Tally& t) {
  ++(r.estimate ? t.recordsL : t.recordsS);
  if (r.estimate != g.estimates) return;
  t.read += r.persons;
  if (!chosen(g.options, r)) {
    t.notChosen += r.persons;
    return;
  }
  if (r.place == 3) {
    t.abroad += r.persons;
    return;
  }
  const auto at = [&](int code) { return g.rows.row[static_cast<std::size_t>(code)]; };
  const int from = at(r.origin), to = at(r.destination);
  if (from == CommutingRows::kNotInRegister || to == CommutingRows::kNotInRegister) {
    t.unknown += r.persons;
    if (from == CommutingRows::kNotInRegister) t.addUnknown(r.origin, r.persons);
    if (to == CommutingRows::kNotInRegister && r.destination != r.origin) t.addUnknown(r.destination, r.persons);
    return;
  }
  if (g.rows.successor[static_cast<std::size_t>(r.origin)] || g.rows.successor[static_cast<std::size_t>(r.destination)])
    t.moved += r.persons;
  if (from < 0 || to < 0) {
    t.outsideZones += r.persons;
    return;
  }
  const std::size_t a = static_cast<std::size_t>(articulationOf(g.options.split, r));
  const std::size_t cell = (static_cast<std::size_t>(from) * g.arts + a) * g.n + static_cast<std::size_t>(to);
  t.bands[static_cast<std::size_t>(from) * kBands / g.n].push_back(
      {static_cast<std::uint32_t>(cell), static_cast<float>(static_cast<double>(r.persons) / kBillion)});
  t.kept += r.persons;
}

bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// The lines of [p, end), which ends after a line end or at the end of the file.
void tallyPiece(const Reading& g, const char* p, const char* end, Tally& t) {
  Record r;
  while (p < end) {
    const char* e = p;
    while (e < end && !isLineEnd(*e)) ++e;
    const std::string_view line(p, static_cast<std::size_t>(e - p));
    ++t.lines;
    const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
    if (line.size() > kMaxCommutingLine || (!blank && !parseRecord(line, r))) {
      if (t.malformed++ == 0) t.firstMalformed = t.lines;
    } else if (!blank) {
      tallyRecord(g, r, t);
    }
    p = e + (e + 1 < end && e[0] == '\r' && e[1] == '\n' ? 2 : 1);
  }
}

// The position after the last line end of `size` bytes; a carriage return at
// the very end waits for the line feed that may follow. 0 for none.
std::size_t afterLastLine(const char* bytes, std::size_t size, bool atEnd) {
  if (atEnd) return size;
  for (std::size_t k = size; k-- > 0;)
    if (bytes[k] == '\n' || (bytes[k] == '\r' && k + 1 < size)) return k + 1;
  return 0;
}

// The first position at or after `from` that begins a line, up to `end`.
std::size_t nextLineStart(const char* bytes, std::size_t from, std::size_t end) {
  while (from < end && from > 0 && !(bytes[from - 1] == '\n' || (bytes[from - 1] == '\r' && bytes[from] != '\n')))
    ++from;
  return from;
}

// Copies the unended line of [cut, size) to `to`: whole, or when surely too
// long its first bytes and the carriage return that may end it.
std::size_t carryLine(const char* bytes, std::size_t cut, std::size_t size, char* to) {
  std::size_t carried = std::min(size - cut, kMaxCommutingLine + 1);
  std::memcpy(to, bytes + cut, carried);
  if (carried < size - cut && bytes[size - 1] == '\r') to[carried++] = '\r';
  return carried;
}

// Adds the pieces' cells to the block, band by band on the pool, each
// cell's persons in the order of the file.
void addCells(const std::vector<Tally>& pieces, Block& values) {
  parallelFor(static_cast<int>(kBands), 1, [&](int first, int last) {
    for (int b = first; b < last; ++b)
      for (const Tally& t : pieces)
        for (const Tally::Cell& c : t.bands[static_cast<std::size_t>(b)]) values[c.index] += c.persons;
  });
}

// The pieces' figures added to the summary's, in the order of the file.
class SummaryMaker {
 public:
  void add(const Tally& t, long long firstLine) {
    whole_.lines += t.lines;
    whole_.recordsS += t.recordsS;
    whole_.recordsL += t.recordsL;
    if (t.malformed > 0 && whole_.malformed == 0) whole_.firstMalformed = firstLine - 1 + t.firstMalformed;
    whole_.malformed += t.malformed;
    for (Billionths Tally::*f : {&Tally::read, &Tally::notChosen, &Tally::abroad, &Tally::unknown, &Tally::moved,
                                 &Tally::outsideZones, &Tally::kept})
      whole_.*f += t.*f;
    for (const auto& [code, persons] : t.unknownCodes) whole_.addUnknown(code, persons);
  }
  long long lines() const { return whole_.lines; }

  CommutingSummary summary(bool estimates) const {
    const auto persons = [](Billionths billionths) { return static_cast<double>(billionths) / kBillion; };
    CommutingSummary s;
    s.recordsS = whole_.recordsS;
    s.recordsL = whole_.recordsL;
    s.estimates = estimates;
    s.personsRead = persons(whole_.read);
    s.personsNotChosen = persons(whole_.notChosen);
    s.personsAbroad = persons(whole_.abroad);
    s.personsUnknown = persons(whole_.unknown);
    for (std::size_t k = 0; k < whole_.unknownCodes.size() && k < 10; ++k)
      s.unknownCodes.emplace_back(whole_.unknownCodes[k].first, persons(whole_.unknownCodes[k].second));
    s.unknownCodeCount = static_cast<long long>(whole_.unknownCodes.size());
    s.personsMoved = persons(whole_.moved);
    s.personsOutsideZones = persons(whole_.outsideZones);
    s.personsInOperand = persons(whole_.kept);
    s.malformedLines = whole_.malformed;
    s.firstMalformedLine = whole_.firstMalformed;
    return s;
  }

 private:
  Tally whole_;
};

// A code of a CSV of changes: six digits, or seven or eight with the region in front.
int changeCode(std::string_view f) {
  while (!f.empty() && (f.front() == ' ' || f.front() == '"')) f.remove_prefix(1);
  while (!f.empty() && (f.back() == ' ' || f.back() == '"')) f.remove_suffix(1);
  if (f.size() > 8 || !isDigits(f)) return -1;
  int v = 0;
  for (const char c : f) v = v * 10 + (c - '0');
  v %= kCommutingCodes;
  return v % 1000 == 0 || v < 1000 ? -1 : v;
}

}  // namespace

std::string commutingCodeText(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", code);
  return text;
}

int commutingArticulationCount(CommutingSplit split) {
  return static_cast<int>(commutingArticulationNames(split).size());
}

std::vector<std::string> commutingArticulationNames(CommutingSplit split) {
  switch (split) {
    case CommutingSplit::Sex:
      return {"Maschi", "Femmine"};
    case CommutingSplit::Reason:
      return {"Studio", "Lavoro"};
    case CommutingSplit::Means:
      return {"Treno",
              "Tram e metropolitana",
              "Autobus",
              "Bus aziendale o scolastico",
              "Auto conducente",
              "Auto passeggero",
              "Moto",
              "Bicicletta",
              "Altro",
              "A piedi"};
    case CommutingSplit::Departure:
      return {"Prima delle 7:15", "Dalle 7:15 alle 8:14", "Dalle 8:15 alle 9:14", "Dopo le 9:14"};
    case CommutingSplit::Duration:
      return {"Fino a 15 minuti", "Da 16 a 30 minuti", "Da 31 a 60 minuti", "Oltre 60 minuti"};
    case CommutingSplit::None:
      break;
  }
  return {"Pendolari"};
}

bool fromEstimates(CommutingSplit split) {
  return split == CommutingSplit::Means || split == CommutingSplit::Departure || split == CommutingSplit::Duration;
}

CommutingRows commutingRows(const Kab& kab, const std::vector<int>* zonIndex, int numZon, const CodeChanges& changes) {
  CommutingRows rows;
  rows.numRows = zonIndex ? numZon : kab.numCom;
  for (int k = 0; k < kab.numCom; ++k) {
    if (kab.comProv[k] < 1 || kab.comProv[k] > 999 || kab.comCodes[k] < 1 || kab.comCodes[k] > 999) continue;
    const int code = kab.comProv[k] * 1000 + kab.comCodes[k];
    const int zone = zonIndex ? (*zonIndex)[static_cast<std::size_t>(k)] : k;
    rows.row[static_cast<std::size_t>(code)] = zone >= 0 && zone < rows.numRows ? zone : CommutingRows::kOutsideZones;
  }
  std::unordered_map<int, int> next(changes.begin(), changes.end());
  for (const auto& [old, successor] : changes) {
    if (rows.row[static_cast<std::size_t>(old)] != CommutingRows::kNotInRegister) continue;  // the register holds it
    int code = successor;
    for (int step = 0;
         step < kMaxChangeSteps && rows.row[static_cast<std::size_t>(code)] == CommutingRows::kNotInRegister; ++step) {
      const auto it = next.find(code);
      if (it == next.end()) break;
      code = it->second;
    }
    if (rows.row[static_cast<std::size_t>(code)] == CommutingRows::kNotInRegister) continue;
    rows.row[static_cast<std::size_t>(old)] = rows.row[static_cast<std::size_t>(code)];
    rows.successor[static_cast<std::size_t>(old)] = 1;
  }
  return rows;
}

std::string readCodeChanges(std::FILE* file, CodeChanges& changes) {
  changes.clear();
  platform::LineReader reader(file, 200);
  std::string line;
  for (int number = 1; reader.next(line); ++number) {
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::size_t cut = line.find_first_of(";,\t");
    const int old = cut == std::string::npos ? -1 : changeCode(std::string_view(line).substr(0, cut));
    const int successor = cut == std::string::npos ? -1 : changeCode(std::string_view(line).substr(cut + 1));
    if (old > 0 && successor > 0 && !reader.cut()) {
      changes.emplace_back(old, successor);
      continue;
    }
    if (number == 1 && changes.empty()) continue;  // a header
    return "riga " + std::to_string(number) + ": vuole codice vecchio;codice nuovo (" + line.substr(0, 40) + ")";
  }
  return "";
}

CommutingSummary readCommutingMatrix(std::FILE* file, const CommutingOptions& options, const CommutingRows& rows,
                                     Block& values, std::size_t blockBytes) {
  const Reading g{options, rows, static_cast<std::size_t>(rows.numRows),
                  static_cast<std::size_t>(commutingArticulationCount(options.split)), fromEstimates(options.split)};
  values = makeBlock(g.n * g.n * g.arts);
  // The file goes through in blocks, each cut at its last line end into
  // pieces of whole lines that the pool reads side by side while the next
  // block is read; what follows the last line end goes on in the next block,
  // cut where it is surely too long.
  // The blocks grow from a small first one, so that a small file takes little.
  const std::size_t largest = std::max(blockBytes, 2 * kMaxCommutingLine);
  const std::size_t leastPiece = poolSplitsFinest() ? 1 : std::size_t{1} << 18;
  std::size_t block = std::min(largest, std::size_t{1} << 16);
  std::vector<char> buffer(block), next;
  std::size_t size = std::fread(buffer.data(), 1, block, file);
  bool atEnd = size < block;
  SummaryMaker made;
  for (bool last = false; !last;) {
    last = atEnd;
    const std::size_t cut = afterLastLine(buffer.data(), size, atEnd);
    block = std::min(largest, block * 4);
    next.resize(kMaxCommutingLine + 2 + block);
    const std::size_t carried = carryLine(buffer.data(), cut, size, next.data());
    std::future<std::size_t> reading;
    if (!atEnd)
      reading = std::async(std::launch::async, [&] { return std::fread(next.data() + carried, 1, block, file); });
    const std::size_t count = std::clamp<std::size_t>(cut / leastPiece, 1, static_cast<std::size_t>(poolThreads()));
    std::vector<std::size_t> bounds(count + 1, cut);
    for (std::size_t k = 0; k < count; ++k) bounds[k] = nextLineStart(buffer.data(), cut * k / count, cut);
    std::vector<Tally> pieces(count);
    parallelFor(static_cast<int>(count), 1, [&](int first, int end) {
      for (int k = first; k < end; ++k)
        tallyPiece(g, buffer.data() + bounds[k], buffer.data() + bounds[k + 1], pieces[static_cast<std::size_t>(k)]);
    });
    addCells(pieces, values);
    for (const Tally& t : pieces) made.add(t, made.lines() + 1);
    if (!atEnd) {
      const std::size_t got = reading.get();
      atEnd = got < block;
      size = carried + got;
      buffer.swap(next);
    }
  }
  return made.summary(g.estimates);
}

}  // namespace kab
