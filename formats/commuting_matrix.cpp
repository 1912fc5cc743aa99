#include "formats/commuting_matrix.h"

#include <array>
#include <string_view>
#include <unordered_map>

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

// A count of persons: at most nine digits.
bool wholeOf(std::string_view f, double& v) {
  if (f.size() > 9 || !isDigits(f)) return false;
  long long n = 0;
  for (const char c : f) n = n * 10 + (c - '0');
  v = static_cast<double>(n);
  return true;
}

// An estimate: at most nine digits, a decimal point or comma and at most nine decimals.
bool numberOf(std::string_view f, double& v) {
  const std::size_t mark = f.find_first_of(".,");
  if (mark == std::string_view::npos) return wholeOf(f, v);
  const std::string_view whole = f.substr(0, mark), decimals = f.substr(mark + 1);
  if (whole.size() > 9 || decimals.size() > 9 || (!whole.empty() && !isDigits(whole)) ||
      (!decimals.empty() && !isDigits(decimals)) || whole.size() + decimals.size() == 0)
    return false;
  double w = 0, d = 0, scale = 1;
  for (const char c : whole) w = w * 10 + (c - '0');
  for (const char c : decimals) d = d * 10 + (c - '0'), scale *= 10;
  v = w + d / scale;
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
  double persons = 0;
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
  if (!r.estimate) {
    double ignored;
    return optionalCode(f[10], 12) && optionalCode(f[11], 4) && optionalCode(f[12], 4) &&
           (isPlaceholder(f[13]) || numberOf(f[13], ignored)) && wholeOf(f[14], r.persons);
  }
  r.means = codeOf(f[10], 12);
  r.departure = codeOf(f[11], 4);
  r.duration = codeOf(f[12], 4);
  double ignored;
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

// The persons of codes not in the register, every code counted and the
// first ten kept in the order met.
class UnknownCodes {
 public:
  explicit UnknownCodes(CommutingSummary& s) : s_(s) {}
  void add(int code, double persons) {
    const auto [it, added] = index_.try_emplace(code, s_.unknownCodes.size());
    if (added) {
      ++s_.unknownCodeCount;
      if (s_.unknownCodes.size() < 10) s_.unknownCodes.emplace_back(code, 0.0);
    }
    if (it->second < s_.unknownCodes.size()) s_.unknownCodes[it->second].second += persons;
  }

 private:
  CommutingSummary& s_;
  std::unordered_map<int, std::size_t> index_;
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
    const int code = kab.comProv[k] * 1000 + kab.comCodes[k];
    if (code <= 0 || code >= kCommutingCodes) continue;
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
                                     Block& values) {
  CommutingSummary s;
  s.estimates = fromEstimates(options.split);
  const std::size_t n = static_cast<std::size_t>(rows.numRows);
  const std::size_t arts = static_cast<std::size_t>(commutingArticulationCount(options.split));
  values.assign(n * n * arts, 0.0f);
  UnknownCodes unknown(s);
  platform::LineReader reader(file, kMaxCommutingLine);
  std::string line;
  Record r;
  for (long long number = 1; reader.next(line); ++number) {
    if (line.find_first_not_of(" \t") == std::string::npos && !reader.cut()) continue;
    if (reader.cut() || !parseRecord(line, r)) {
      if (s.malformedLines++ == 0) s.firstMalformedLine = number;
      continue;
    }
    ++(r.estimate ? s.recordsL : s.recordsS);
    if (r.estimate != s.estimates) continue;
    s.personsRead += r.persons;
    if (!chosen(options, r)) {
      s.personsNotChosen += r.persons;
      continue;
    }
    if (r.place == 3) {
      s.personsAbroad += r.persons;
      continue;
    }
    const int from = rows.row[static_cast<std::size_t>(r.origin)],
              to = rows.row[static_cast<std::size_t>(r.destination)];
    if (from == CommutingRows::kNotInRegister || to == CommutingRows::kNotInRegister) {
      s.personsUnknown += r.persons;
      if (from == CommutingRows::kNotInRegister) unknown.add(r.origin, r.persons);
      if (to == CommutingRows::kNotInRegister && r.destination != r.origin) unknown.add(r.destination, r.persons);
      continue;
    }
    if (rows.successor[static_cast<std::size_t>(r.origin)] || rows.successor[static_cast<std::size_t>(r.destination)])
      s.personsMoved += r.persons;
    if (from < 0 || to < 0) {
      s.personsOutsideZones += r.persons;
      continue;
    }
    const std::size_t a = static_cast<std::size_t>(articulationOf(options.split, r));
    values[(static_cast<std::size_t>(from) * arts + a) * n + static_cast<std::size_t>(to)] +=
        static_cast<float>(r.persons);
    s.personsInOperand += r.persons;
  }
  return s;
}

}  // namespace kab
