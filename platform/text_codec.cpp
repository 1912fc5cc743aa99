/*
 * Converts text between the Windows-1252 bytes of the files and the UTF-8 used in memory, and
 * measures, cuts and upper-cases strings. Both directions share kHighControls, read by index when
 * decoding and searched by value when encoding. decodeUtf8 is the one strict check of a sequence:
 * isValidUtf8 runs it over the whole text, and fromFileText uses that answer to choose how the
 * bytes are read.
 */
#include "platform/text_codec.h"

#include <cstdint>

namespace platform {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the byte is unassigned.
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Six bits go into each trailing byte and the rest into the first: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the UTF-8 sequence at s[i]; returns its length, 0 when invalid.
std::size_t decodeUtf8(const std::string& s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The top bits of the first byte give the length: 110 is 2, 1110 is 3, 11110 is 4. A
  // continuation byte (10) gives 0, so a sequence cannot start in the middle of a character.
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  // The length is checked against the end here, so that the loop below never reads past the
  // string.
  if (len == 0 || i + len > s.size()) return 0;
  cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The least code point for each length, which refuses overlong forms: C0 80 decodes to 0 in two
  // bytes, below 0x80. Surrogates and values above U+10FFFF are refused too.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

bool isValidUtf8(const std::string& bytes) {
  char32_t cp;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t len = decodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string fromFileText(const std::string& bytes) {
  // The choice is made for the whole text: a single invalid byte makes every byte, even those of
  // valid sequences, be read as Windows-1252.
  if (isValidUtf8(bytes)) return bytes;
  std::string out;
  for (unsigned char b : bytes) {
    const char32_t cp = b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b;
    appendUtf8(out, cp ? cp : U'?');
  }
  return out;
}

// The letters of U+0100..U+017F without their marks: the names of the
// comuni of the Slovene minority (Sovodnje ob Soči) keep a letter where the
// code page has none for their own.
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUu"
    "UuWwYyYZzZzZzs";

std::string toFileText(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp;
    std::size_t len = decodeUtf8(utf8, i, cp);
    if (len == 0) {  // a stray byte: keep it, it is already a file byte
      out += utf8[i++];
      continue;
    }
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    // The letter without its mark is only a first answer. The search below replaces it when the
    // code page has the letter itself: U+0160 gives 'S' here, then byte 0x8A from entry 10. The
    // table's zeros match nothing, as code points below 0x80 are already written.
    char mapped = cp >= 0x100 && cp < 0x180 ? kLatinExtendedA[cp - 0x100] : '?';
    for (int k = 0; k < 32; ++k)
      if (kHighControls[k] == cp) mapped = static_cast<char>(0x80 + k);
    out += mapped;
  }
  return out;
}

std::size_t characterCount(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char b : utf8) n += (b & 0xC0) != 0x80;
  return n;
}

std::string leftCharacters(const std::string& utf8, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      // The cut falls just before the first byte of character `count` + 1, so no character is
      // split; a shorter text comes back whole.
      if (seen == count) return utf8.substr(0, i);
      ++seen;
    }
  }
  return utf8;
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string withWindows1252Letters(const std::string& utf8) {
  std::string out;
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const auto next = k + 1 < utf8.size() ? static_cast<unsigned char>(utf8[k + 1]) : 0;
    if (static_cast<unsigned char>(utf8[k]) == 0xC2 && next >= 0x80 && next <= 0x9F) {
      // A lone byte 0x80..0x9F is never valid UTF-8, so fromFileText is sure to read it as
      // Windows-1252: C2 8A becomes "Š", and an unassigned byte such as 0x81 becomes '?'.
      out += fromFileText(std::string(1, static_cast<char>(next)));
      ++k;
    } else {
      out += utf8[k];
    }
  }
  return out;
}

}  // namespace platform
