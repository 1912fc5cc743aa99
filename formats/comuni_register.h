// The comuni register: codes and names from COM.DSC, outlines from
// COMUNI.VEC, and the text line reader that the text imports share.
#pragma once

#include <cstdio>
#include <string>

#include "model/kab_state.h"

namespace kab {

// The leading decimal number of a line, as the standard text-to-long
// conversion reads it, limited to 32 bits; no digits give 0.
long readLeadingNumber(const std::string& line);

// Full code = region * 100000 + province * 1000 + comune.
struct ComuneCode {
  int region, province, comune;
};
ComuneCode splitCode(long code);

// The code of a COM.DSC line. A leading number of exactly eight digits is
// read as two digits of region, three of province and three of comune
// ("01103001": region 1, province 103, comune 1), the form that holds the
// provinces numbered from 100; any other is split as splitCode does.
ComuneCode lineCode(const std::string& line);

enum class ComDatResult { Ok, Missing, NoComune, TooMany, LineTooLong, DuplicateCode, UnclosedName, WideEncoding };

// The lines (from 1) a refusal names: LineTooLong and UnclosedName the
// line; DuplicateCode the first line of the code and the line that repeats
// it; WideEncoding the encoding the file is in.
struct ComDatLines {
  int first = 0, second = 0;
  std::string encoding;
};

// Reads COM.DSC from the program's directory into the register. Refused
// (the register is then empty): TooMany, more than kMaxComuni comuni;
// LineTooLong, a line of the register longer than kMaxLineLength, which
// would be cut before its name ends; DuplicateCode, two comuni of one code,
// which the exchange formats could not tell apart; UnclosedName, a name
// without its closing quote, as a file cut short ends; WideEncoding, a file
// in UTF-16 or UTF-32, whose every other byte is zero.
ComDatResult readComDat(Kab& kab, ComDatLines* lines = nullptr);

enum class ComuniVecResult { Ok, Missing, WrongSize };

// Reads COMUNI.VEC from the current directory for the comuni of the register.
// Missing when it cannot be opened, WrongSize when it is not numCom x 162
// bytes (read at the wrong offsets it would draw nonsense): every comune
// then has no outline.
ComuniVecResult readComuniVec(Kab& kab);

// The index of the first comune with these codes, or -1.
int GetIndex(const Kab& kab, int reg, int prov, int com);

}  // namespace kab
