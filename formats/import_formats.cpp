#include "formats/import_formats.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "formats/comuni_register.h"
#include "platform/line_reader.h"

namespace kab {

namespace {

bool fits16(int v) {
  return v >= -32768 && v <= 32767;
}

std::uint64_t key(int reg, int prov, int com) {
  return std::uint64_t(std::uint16_t(reg)) << 32 | std::uint64_t(std::uint16_t(prov)) << 16 | std::uint16_t(com);
}

// The blanks that a scanf conversion skips.
bool isScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The fast readers below take only text whose reading by scanf is plain
// (blanks, a sign, a few digits, a decimal point); on anything else they
// give up and the line is read by sscanf with its own format, so every line
// reads exactly as the format says.

// "%d": blanks, an optional sign, 1 to 9 digits.
bool plainInt(const char*& p, int& out) {
  while (isScanSpace(*p)) ++p;
  const char* q = p;
  const bool negative = *q == '-';
  if (*q == '+' || *q == '-') ++q;
  int digits = 0, value = 0;
  // Nine digits always fit an int; a longer number goes to sscanf.
  for (; isDigit(*q) && digits < 9; ++q, ++digits) value = value * 10 + (*q - '0');
  if (digits == 0 || isDigit(*q)) return false;
  out = negative ? -value : value;
  p = q;
  return true;
}

// Powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The float nearest to digits / 10^decimals, as strtof gives it, when one
// exact double division decides it: digits and the power are exact doubles,
// so the quotient is the double nearest to the number; rounding that to a
// float gives the nearest float unless the quotient lies exactly halfway
// between two floats, where strtof decides.
bool quickFloat(std::uint64_t digits, int decimals, bool negative, float& out) {
  if (digits >= (std::uint64_t{1} << 53) || decimals > 22) return false;
  const double d = static_cast<double>(digits) / kPowersOfTen[decimals];
  if (d != 0 && (d < 1.1754943508222875e-38 || d > 3.4028234663852886e38)) return false;  // outside normal floats
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  if ((bits & ((std::uint64_t{1} << 29) - 1)) == std::uint64_t{1} << 28) return false;  // halfway
  out = static_cast<float>(negative ? -d : d);
  return true;
}

// "%f": blanks, an optional sign, digits, optionally a point and digits,
// and nothing after it but blanks or the end of the line.
bool plainFloat(const char* p, float& out) {
  while (isScanSpace(*p)) ++p;
  const char* q = p;
  const bool negative = *q == '-';
  if (*q == '+' || *q == '-') ++q;
  if (!isDigit(*q)) return false;
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  for (; isDigit(*q); ++q, ++count) digits = digits * 10 + std::uint64_t(*q - '0');
  if (*q == '.')
    for (++q; isDigit(*q); ++q, ++count, ++decimals) digits = digits * 10 + std::uint64_t(*q - '0');
  if (*q != '\0' && !isScanSpace(*q)) return false;
  if (count > 19 || !quickFloat(digits, decimals, negative, out)) out = std::strtof(p, nullptr);
  return true;
}

bool comma(const char*& p) {
  return *p == ',' ? (++p, true) : false;
}

// "%02d%02d%03d" from seven digits in a row.
bool plainCode(const char*& p, int& reg, int& prov, int& com) {
  for (int k = 0; k < 7; ++k)
    if (!isDigit(p[k])) return false;
  reg = (p[0] - '0') * 10 + (p[1] - '0');
  prov = (p[2] - '0') * 10 + (p[3] - '0');
  com = (p[4] - '0') * 100 + (p[5] - '0') * 10 + (p[6] - '0');
  p += 7;
  return true;
}

bool blanks(const char*& p) {
  if (!isScanSpace(*p)) return false;
  while (isScanSpace(*p)) ++p;
  return true;
}

// A number as the ASCII export writes it ("%14.4f") or as a person may:
// a sign, digits with a decimal point, an exponent, or "inf" and "nan" as
// "%f" writes them. Returns where it ends, nullptr when there is none.
const char* numberEnd(const char* p) {
  if (*p == '+' || *p == '-') ++p;
  for (const char* word : {"inf", "nan"})
    if (strncasecmp(p, word, 3) == 0) return p + 3;
  int digits = 0;
  for (; isDigit(*p); ++p) ++digits;
  if (*p == '.')
    for (++p; isDigit(*p); ++p) ++digits;
  if (digits == 0) return nullptr;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (!isDigit(*q)) return p;
    while (isDigit(*q)) ++q;
    return q;
  }
  return p;
}

// Blanks, then the end of the line.
bool onlyBlanks(const char* p) {
  while (isScanSpace(*p)) ++p;
  return *p == '\0';
}

ImportResult badFormat() {
  return {ImportResult::Status::BadFormat, {}};
}

ImportResult notFinite(int line) {
  return {ImportResult::Status::NotFinite, {}, line};
}

bool store(Block& block, std::size_t k, float value) {
  if (k >= block.size()) return false;
  block[k] = value;
  return true;
}

}  // namespace

ComuneIndex::ComuneIndex(const Kab& kab) {
  for (int k = 0; k < kab.numCom; ++k) {
    // emplace keeps the first comune of a code, as GetIndex answers it.
    full_.emplace(key(kab.comReg[k], kab.comProv[k], kab.comCodes[k]), k);
    inProvince_.emplace(key(0, kab.comProv[k], kab.comCodes[k]), k);
  }
}

int ComuneIndex::find(int reg, int prov, int com) const {
  if (!fits16(reg) || !fits16(prov) || !fits16(com)) return -1;
  const auto it = full_.find(key(reg, prov, com));
  return it == full_.end() ? -1 : it->second;
}

int ComuneIndex::findInProvince(int prov, int com) const {
  if (!fits16(prov) || !fits16(com)) return -1;
  const auto it = inProvince_.find(key(0, prov, com));
  return it == inProvince_.end() ? -1 : it->second;
}

int parseFlowLine(const std::string& line, FlowLine& out) {
  const char* p = line.c_str();
  if (plainInt(p, out.prov1) && comma(p) && plainInt(p, out.com1) && comma(p) && plainInt(p, out.prov2) && comma(p) &&
      plainInt(p, out.com2) && comma(p) && plainFloat(p, out.value))
    return 5;
  return std::sscanf(line.c_str(), "%d,%d,%d,%d,%f", &out.prov1, &out.com1, &out.prov2, &out.com2, &out.value);
}

namespace {

// Blanks, a number and nothing after it but blanks: the value of an ASCII line.
bool asciiValue(const char* p, float& value) {
  if (!blanks(p)) return false;
  const char* end = numberEnd(p);
  if (!end || !onlyBlanks(end)) return false;
  if (!plainFloat(p, value)) value = std::strtof(p, nullptr);
  return true;
}

}  // namespace

AsciiLine readAsciiLine(const std::string& line) {
  AsciiLine out;
  const char* p = line.c_str();
  if (!plainCode(p, out.reg1, out.prov1, out.com1)) return out;
  if (asciiValue(p, out.value)) {
    out.kind = 0;
    return out;
  }
  // Exactly one blank between the two codes.
  const char* second = p + 1;
  if (*p == ' ' && plainCode(second, out.reg2, out.prov2, out.com2) && asciiValue(second, out.value)) out.kind = 1;
  return out;
}

bool textFirstLineFits(const std::string& line, int dataType) {
  const bool quoted = !line.empty() && line[0] == '"';
  return dataType == kPuntuale ? quoted : !quoted;
}

ImportResult importTextValues(std::FILE* file, const Kab& kab, int dataType, Block& block) {
  const ComuneIndex index(kab);
  platform::LineReader reader(file);
  std::string line;
  if (dataType == kPuntuale) {
    for (int n = 0; n < kab.numCom && reader.next(line); ++n) {
      if (reader.cut()) return badFormat();
      const std::size_t first = line.find(',');
      int prov = 0, com = 0;
      float total = 0, males = 0, females = 0;
      // A line without a comma has no fields to read.
      if (first == std::string::npos ||
          std::sscanf(line.c_str() + first + 1, "%d,%d,%f,%f,%f", &prov, &com, &total, &males, &females) < 5)
        return badFormat();
      if (!std::isfinite(total)) return notFinite(n + 1);
      // A line of a comune that the register does not hold is passed over.
      const int i = index.findInProvince(prov, com);
      if (i >= 0) store(block, static_cast<std::size_t>(i), total);
    }
    return {};
  }
  const auto rowLength = static_cast<std::size_t>(kab.numCom);
  FlowLine flow;
  for (int n = 1; reader.next(line); ++n) {
    if (reader.cut() || parseFlowLine(line, flow) < 5) return badFormat();
    if (!std::isfinite(flow.value)) return notFinite(n);
    if (flow.prov1 == 99 || flow.prov2 == 99) continue;
    // As for the census, a pair with a comune outside the register is passed over.
    const int i = index.findInProvince(flow.prov1, flow.com1), j = index.findInProvince(flow.prov2, flow.com2);
    if (i >= 0 && j >= 0)
      store(block, static_cast<std::size_t>(i) * rowLength + static_cast<std::size_t>(j), flow.value);
  }
  return {};
}

bool asciiFirstLineFits(const std::string& line, int dataType) {
  return readAsciiLine(line).kind == dataType;
}

ImportResult importAsciiValues(std::FILE* file, const Kab& kab, int dataType, Block& block) {
  const ComuneIndex index(kab);
  platform::LineReader reader(file);
  std::string line;
  const auto rowLength = static_cast<std::size_t>(kab.numCom);
  // Puntuale files give numCom lines, Relazionale ones lines to the end.
  for (int n = 0; (dataType != kPuntuale || n < kab.numCom) && reader.next(line); ++n) {
    const AsciiLine a = readAsciiLine(line);
    if (reader.cut() || a.kind != dataType) return badFormat();
    if (!std::isfinite(a.value)) return notFinite(n + 1);
    const int i = index.find(a.reg1, a.prov1, a.com1);
    if (dataType == kPuntuale) {
      if (i < 0) return {ImportResult::Status::UnknownComune, {a.reg1, a.prov1, a.com1}};
      store(block, static_cast<std::size_t>(i), a.value);
      continue;
    }
    const int j = index.find(a.reg2, a.prov2, a.com2);
    if (i < 0 || j < 0)
      return {ImportResult::Status::UnknownComune, {a.reg1, a.prov1, a.com1, a.reg2, a.prov2, a.com2}};
    store(block, static_cast<std::size_t>(i) * rowLength + static_cast<std::size_t>(j), a.value);
  }
  return {};
}

}  // namespace kab
