/*
 * Reads the numbers in table cells and settles, for a column as a whole, what its dots mean.
 * ColumnDots::see uses groupedWholePart to sort each cell into one of four counters, and verdict
 * weighs them once the cells are seen. parseStyledNumber reads one cell in a style already chosen:
 * it takes the thousands dots out where the style has them, and leaves the rest to parsePlain,
 * which checks every character before strtod converts the text.
 */
#include "formats/csv_numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kab {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digitsFrom(const std::string& t, std::size_t k) {
  std::size_t end = k;
  while (end < t.size() && isDigit(t[end])) ++end;
  return end - k;
}

// The whole part "d{1,3}(.ddd)+" at `k`: where it ends, or npos.
std::size_t groupedWholePart(const std::string& t, std::size_t k) {
  const std::size_t lead = digitsFrom(t, k);
  if (lead == 0 || lead > 3 || t[k] == '0') return std::string::npos;  // no grouped number begins with 0
  k += lead;
  bool grouped = false;
  while (k < t.size() && t[k] == '.') {
    // The whole run of digits counts, so "27.3771" is refused as well as "27.37".
    if (digitsFrom(t, k + 1) != 3) return std::string::npos;
    k += 4;
    grouped = true;
  }
  return grouped ? k : std::string::npos;
}

// Sign, digits, one decimal mark, digits, an exponent: nothing else.
bool parsePlain(std::string t, char decimal, double& value) {
  std::size_t k = t[0] == '+' || t[0] == '-' ? 1 : 0, digits = 0;
  while (k < t.size() && isDigit(t[k])) ++k, ++digits;
  if (k < t.size() && t[k] == decimal) {
    t[k++] = '.';
    while (k < t.size() && isDigit(t[k])) ++k, ++digits;
  }
  // Digits on either side of the mark are enough: "5," and ",5" pass, "-" and "," do not.
  if (digits == 0) return false;
  if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
    std::size_t e = k + 1;
    if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
    const std::size_t first = e;
    while (e < t.size() && isDigit(t[e])) ++e;
    // strtod alone would read "1e+" as 1 and ignore the rest.
    if (e == first) return false;
    k = e;
  }
  if (k != t.size()) return false;
  value = std::strtod(t.c_str(), nullptr);
  // An overflow such as "1e999" is refused here, though value has already been overwritten.
  return std::isfinite(value);
}

}  // namespace

bool parseStyledNumber(const std::string& text, NumberStyle style, double& value) {
  std::string t = trimmed(text);
  if (t.empty()) {
    // A blank cell succeeds as 0; only isMissingValue tells it from a written zero.
    value = 0;
    return true;
  }
  if (style.thousandsDot && t.find('.') != std::string::npos) {
    const std::size_t sign = t[0] == '+' || t[0] == '-' ? 1 : 0;
    const std::size_t end = groupedWholePart(t, sign);
    if (end == std::string::npos) return false;
    // "27.377,5" becomes "27377,5". Dots after the whole part stay, so parsePlain refuses
    // "1.234,5.6".
    t.erase(std::remove(t.begin(), t.begin() + static_cast<long>(end), '.'), t.begin() + static_cast<long>(end));
    return parsePlain(t, ',', value);
  }
  return parsePlain(t, style.decimal, value);
}

bool isMissingValue(const std::string& text) {
  std::string t = trimmed(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t.empty() || t == "na" || t == "n.d." || t == "n.a." || t == "-" || t == ".." || t == "\xE2\x80\xA6";
}

// Missing marks must be left out by the caller: ".." would count as a decimal point.
void ColumnDots::see(const std::string& cell) {
  const std::string t = trimmed(cell);
  const std::size_t sign = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  const std::size_t dot = t.find('.');
  if (dot == std::string::npos) {
    ++otherwise_;
    return;
  }
  const std::size_t grouped = groupedWholePart(t, sign);
  const bool oneDot = t.find('.', dot + 1) == std::string::npos;
  if (grouped == std::string::npos) {
    ++decimalOnly_;  // "0.377", "27.37", "1234.5"
  } else if (grouped < t.size() && t[grouped] == ',') {
    ++thousandsOnly_;  // "27.377,5"
  } else if (grouped == t.size()) {
    ++(oneDot ? either_ : thousandsOnly_);  // "27.377"; "1.234.567"
  } else {
    ++decimalOnly_;  // "27.377e3"
  }
}

ColumnDots::Verdict ColumnDots::verdict() const {
  // One clear cell outweighs all the ambiguous ones: "27.37" among many "27.377" gives Decimal.
  if (decimalOnly_ > 0 && thousandsOnly_ > 0) return Verdict::Contradicting;
  if (decimalOnly_ > 0) return Verdict::Decimal;
  if (thousandsOnly_ > 0) return Verdict::Thousands;
  if (either_ == 0) return Verdict::NoDots;
  // "27.377" beside "512" or "27,5": as the statistics office writes them.
  return otherwise_ > 0 ? Verdict::Thousands : Verdict::Either;
}

}  // namespace kab
