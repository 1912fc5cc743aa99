/*
 * Loads the comuni register from COM.DSC, then the outlines from COMUNI.VEC, into the shared Kab
 * state. readComDat appends to parallel vectors, so one index k means the same comune in all of
 * them. readComuniVec sizes its reading by numCom and matches outlines to comuni by position
 * alone, so the register must be loaded first and keep its order. GetIndex turns a code triple
 * back into that index.
 */
#include "model/comuni_register.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/line_reader.h"
#include "platform/text_codec.h"

namespace kab {

long readLeadingNumber(const std::string& line) {
  // Blanks and tabs only are skipped before the number.
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return 0;
  const char* text = line.c_str() + start;
  // strtoll would itself skip other white space, such as a carriage return, and read a number
  // after it; here such a line gives 0.
  if (std::isspace(static_cast<unsigned char>(*text))) return 0;
  const long long value = std::strtoll(text, nullptr, 10);
  return static_cast<long>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Splits by decimal position, the last three digits being the comune and the two before them the
// province: 1201058 gives 12, 1, 58.
ComuneCode splitCode(long code) {
  return {static_cast<short>(code / 100000), static_cast<short>((code % 100000) / 1000),
          static_cast<short>(code % 1000)};
}

ComuneCode lineCode(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start != std::string::npos) {
    const std::size_t digits = line.find_first_not_of("0123456789", start) - start;
    // Exactly eight digits mean a three-digit province: 12201058 gives 12, 201, 58, where
    // splitCode would give 122, 1, 58.
    if (digits == 8 && std::isdigit(static_cast<unsigned char>(line[start]))) {
      const long code = std::strtol(line.c_str() + start, nullptr, 10);
      return {static_cast<int>(code / 1000000), static_cast<int>(code / 1000 % 1000), static_cast<int>(code % 1000)};
    }
  }
  return splitCode(readLeadingNumber(line));
}

ComDatResult readComDat(Kab& kab) {
  platform::ExclusiveFile file(platform::resolveName(platform::kabDirectory(), "COM.DSC"),
                               platform::ExclusiveFile::Mode::Read);
  if (!file) return ComDatResult::Missing;
  const auto clear = [&kab] {
    kab.numCom = 0;
    kab.comReg.clear();
    kab.comProv.clear();
    kab.comCodes.clear();
    kab.comNames.clear();
  };
  // Cleared only once the file is open, so Missing leaves the register already loaded as it was.
  clear();
  std::string line;
  platform::LineReader lines(file.get());
  while (lines.next(line)) {
    const std::size_t open = line.find('"');
    // The first line without a quoted name ends the reading; the comuni read before it are kept.
    if (open == std::string::npos) break;
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) break;
    if (kab.numCom == kMaxComuni) {
      // One comune more than the register holds: the file is refused whole, not cut.
      clear();
      return ComDatResult::TooMany;
    }
    const ComuneCode split = lineCode(line);
    kab.comNames.push_back(platform::fromFileText(line.substr(open + 1, close - open - 1)));
    kab.comReg.push_back(static_cast<short>(split.region));
    kab.comProv.push_back(static_cast<short>(split.province));
    kab.comCodes.push_back(static_cast<short>(split.comune));
    ++kab.numCom;
  }
  return kab.numCom == 0 ? ComDatResult::NoComune : ComDatResult::Ok;
}

bool readComuniVec(Kab& kab) {
  std::fill(kab.comNumPoint.begin(), kab.comNumPoint.end(), short{0});
  platform::ExclusiveFile file = platform::openExclusive("COMUNI.VEC", platform::ExclusiveFile::Mode::Read);
  if (!file) return false;
  std::FILE* f = file.get();
  // A short file delivers less: what was not read stays 0.
  bool more = true;
  // All the points come before all the counts, 40 pairs per comune whether used or not. A file
  // that ends among the points therefore leaves every count at 0.
  for (int k = 0; k < kab.numCom && more; ++k)
    for (int j = 0; j < kMaxPoints && more; ++j) {
      Point& p = kab.comPoints[static_cast<std::size_t>(k * kMaxPoints + j)];
      more = platform::readInt16(f, p.x) && platform::readInt16(f, p.y);
    }
  for (int k = 0; k < kab.numCom && more; ++k) {
    short count = 0;
    more = platform::readInt16(f, count);
    // A count outside 0..40 would reach into another comune's points.
    if (more) kab.comNumPoint[static_cast<std::size_t>(k)] = std::clamp<short>(count, 0, kMaxPoints);
  }
  return true;
}

int GetIndex(const Kab& kab, int reg, int prov, int com) {
  // Linear search; if a code occurs twice, the lowest index wins.
  for (int k = 0; k < kab.numCom; ++k)
    if (kab.comReg[k] == reg && kab.comProv[k] == prov && kab.comCodes[k] == com) return k;
  return -1;
}

}  // namespace kab
