/*
 * Checks the whole form of a typed number by hand before the C library converts it, since strtod
 * and strtol stop quietly at the first character they cannot read. Both parsers trim spaces and
 * tabs first. Only the decimal one then turns commas into points, so "1,5" is refused as an
 * integer.
 */
#include "commands/typed_numbers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The text without the blanks around it.
std::string trimmed(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// [sign] digits [. digits] [e [sign] digits], at least one digit before the
// exponent: what strtod would read, without its hexadecimal, "inf" and "nan".
bool isDecimal(const std::string& t) {
  std::size_t k = 0;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
  // Counts digits on both sides of the point, so "5." and ",5" pass while a lone "." fails.
  int digits = 0;
  for (; k < t.size() && isDigit(t[k]); ++k) ++digits;
  if (k < t.size() && t[k] == '.')
    for (++k; k < t.size() && isDigit(t[k]); ++k) ++digits;
  if (digits == 0) return false;
  if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    int exponent = 0;
    for (; k < t.size() && isDigit(t[k]); ++k) ++exponent;
    if (exponent == 0) return false;
  }
  // Leftover characters refuse the text: "1.234,5" arrives as "1.234.5" and stops at the second
  // point.
  return k == t.size();
}

}  // namespace

std::string withDecimalPoint(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

std::optional<double> typedNumber(const std::string& text) {
  const std::string t = withDecimalPoint(trimmed(text));
  if (!isDecimal(t)) return std::nullopt;
  return std::strtod(t.c_str(), nullptr);
}

std::optional<int> typedInteger(const std::string& text) {
  const std::string t = trimmed(text);
  std::size_t k = t.size() > 0 && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  // Empty text or a lone sign has no digit to read.
  if (k == t.size()) return std::nullopt;
  for (; k < t.size(); ++k)
    if (!isDigit(t[k])) return std::nullopt;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
  // number. The INT limits matter where long is wider than int.
  errno = 0;
  const long value = std::strtol(t.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string notANumberText(const std::string& typed) {
  return "Numero non valido: " + typed;
}

}  // namespace platform
