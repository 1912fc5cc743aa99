// A little JSON writing: strings escaped, and the documents the command line
// prints built as text. The values are UTF-8 throughout.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// Escapes what JSON forbids inside a string and adds the quotes. Bytes from 0x80 up pass
// unchanged, which keeps UTF-8 sequences whole.
inline std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // character below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

// Items must already be JSON text, since nothing is quoted here; no items give [].
inline std::string jsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t k = 0; k < items.size(); ++k) out += (k ? "," : "") + items[k];
  return out + "]";
}

inline std::string jsonStrings(const std::vector<std::string>& texts) {
  std::vector<std::string> items;
  for (const std::string& t : texts) items.push_back(jsonString(t));
  return jsonArray(items);
}

}  // namespace cli
