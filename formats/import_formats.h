// The two text formats that fill operand 1 from other programs' files: the
// census and flow files ("*.TXT") and the coded ASCII files ("*.ASC"). The
// readers write values in place into the operand's block and tell the
// command how the reading ended; they never show a message themselves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/kab_state.h"

namespace kab {

// Finds comuni by their codes without a search of the register per line.
class ComuneIndex {
 public:
  explicit ComuneIndex(const Kab& kab);
  // The first comune in register order with these three codes, or -1 (as GetIndex).
  int find(int reg, int prov, int com) const;
  // The first comune with this province and comune code, whatever its region, or -1.
  int findInProvince(int prov, int com) const;

 private:
  std::unordered_map<std::uint64_t, int> full_, inProvince_;
};

// One flow line "%d,%d,%d,%d,%f": origin province and comune, destination
// province and comune, value. Returns the number of fields read, as sscanf does.
struct FlowLine {
  int prov1 = 0, com1 = 0, prov2 = 0, com2 = 0;
  float value = 0.0f;
};
int parseFlowLine(const std::string& line, FlowLine& out);

// One line of an ASCII file, recognised by its layout: a Puntuale line is a
// seven-digit code "%02d%02d%03d", blanks and a number; a Relazionale line a
// seven-digit code, one blank, a seven-digit code, blanks and a number.
// Only blanks may follow the number. Any other line is of neither kind.
struct AsciiLine {
  int kind = -1;  // 0 Puntuale, 1 Relazionale, -1 neither
  int reg1 = 0, prov1 = 0, com1 = 0, reg2 = 0, prov2 = 0, com2 = 0;
  float value = 0.0f;
};
AsciiLine readAsciiLine(const std::string& line);

// NotFinite: a value that is no finite float (nan, inf, or beyond the float
// range), which no indicator could use; `line` (from 1) names its line.
struct ImportResult {
  enum class Status { Ok, BadFormat, UnknownComune, NotFinite };
  Status status = Status::Ok;
  std::vector<int> codes;  // UnknownComune: region, province, comune of the line (twice for a pair)
  int line = 0;            // NotFinite
};

// Census (Puntuale) files begin with a double quote, flow (Relazionale) files do not.
bool textFirstLineFits(const std::string& line, int dataType);
// Census lines for the first numCom lines, or flow lines to the end of the
// file, into `block` (numCom values, or numCom x numCom).
ImportResult importTextValues(std::FILE* file, const Kab& kab, int dataType, Block& block);

// An ASCII file's first line must be a line of the operand's type; every
// later line must be of the same kind (else BadFormat).
bool asciiFirstLineFits(const std::string& line, int dataType);
ImportResult importAsciiValues(std::FILE* file, const Kab& kab, int dataType, Block& block);

}  // namespace kab
