#include "formats/comuni_register.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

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
  if (std::isspace(static_cast<unsigned char>(*text))) return 0;
  const long long value = std::strtoll(text, nullptr, 10);
  return static_cast<long>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

ComuneCode splitCode(long code) {
  return {static_cast<short>(code / 100000), static_cast<short>((code % 100000) / 1000),
          static_cast<short>(code % 1000)};
}

namespace {

std::int64_t fullCode(const ComuneCode& c) {
  return (std::int64_t{c.region} * 1000 + c.province) * 1000 + c.comune;
}

// The wide encoding the file's byte-order mark names, "" for none; the file
// is read again from its start.
std::string wideEncodingMark(std::FILE* f) {
  unsigned char b[4] = {1, 1, 1, 1};
  const std::size_t n = std::fread(b, 1, 4, f);
  std::rewind(f);
  if (n == 4 && ((b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) ||
                 (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)))
    return "UTF-32";
  if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) return "UTF-16";
  return "";
}

}  // namespace

ComuneCode lineCode(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start != std::string::npos) {
    const std::size_t digits = line.find_first_not_of("0123456789", start) - start;
    if (digits == 8 && std::isdigit(static_cast<unsigned char>(line[start]))) {
      const long code = std::strtol(line.c_str() + start, nullptr, 10);
      return {static_cast<int>(code / 1000000), static_cast<int>(code / 1000 % 1000), static_cast<int>(code % 1000)};
    }
  }
  return splitCode(readLeadingNumber(line));
}

ComDatResult readComDat(Kab& kab, ComDatLines* lines) {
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
  const auto refuse = [&](ComDatResult result, int first, int second) {
    clear();
    if (lines) {
      lines->first = first;
      lines->second = second;
    }
    return result;
  };
  clear();
  if (std::string wide = wideEncodingMark(file.get()); !wide.empty()) {
    if (lines) lines->encoding = wide;
    return refuse(ComDatResult::WideEncoding, 0, 0);
  }
  std::unordered_map<std::int64_t, int> lineOfCode;
  std::string line;
  platform::LineReader reader(file.get());
  for (int number = 1; reader.next(line); ++number) {
    if (reader.cut()) return refuse(ComDatResult::LineTooLong, number, 0);
    if (line.find('\0') != std::string::npos) {
      if (lines) lines->encoding = "UTF-16";
      return refuse(ComDatResult::WideEncoding, 0, 0);
    }
    // A line without quotes ends the register; a name that opens and never
    // closes is a damaged line, such as the last one of a file cut short.
    const std::size_t open = line.find('"');
    if (open == std::string::npos) break;
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return refuse(ComDatResult::UnclosedName, number, 0);
    // One comune more than the register holds: the file is refused whole, not cut.
    if (kab.numCom == kMaxComuni) return refuse(ComDatResult::TooMany, 0, 0);
    const ComuneCode split = lineCode(line);
    const ComuneCode kept = {static_cast<short>(split.region), static_cast<short>(split.province),
                             static_cast<short>(split.comune)};
    const auto [seen, isNew] = lineOfCode.emplace(fullCode(kept), number);
    if (!isNew) return refuse(ComDatResult::DuplicateCode, seen->second, number);
    kab.comNames.push_back(platform::fromFileText(line.substr(open + 1, close - open - 1)));
    kab.comReg.push_back(static_cast<short>(kept.region));
    kab.comProv.push_back(static_cast<short>(kept.province));
    kab.comCodes.push_back(static_cast<short>(kept.comune));
    ++kab.numCom;
  }
  return kab.numCom == 0 ? ComDatResult::NoComune : ComDatResult::Ok;
}

ComuniVecResult readComuniVec(Kab& kab) {
  // The room a state whose outlines waited gave back.
  if (kab.comPoints.size() < std::size_t{kMaxComuni} * kMaxPoints) {
    decltype(kab.comPoints)(std::size_t{kMaxComuni} * kMaxPoints).swap(kab.comPoints);
  }
  std::fill(kab.comNumPoint.begin(), kab.comNumPoint.end(), short{0});
  platform::ExclusiveFile file = platform::openExclusive("COMUNI.VEC", platform::ExclusiveFile::Mode::Read);
  if (!file) return ComuniVecResult::Missing;
  constexpr long long kBytesPerComune = kMaxPoints * 4 + 2;
  if (file.size() != kab.numCom * kBytesPerComune) return ComuniVecResult::WrongSize;
  // One read of the whole file, past the stream's buffer: the points of
  // every comune, then their counts.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(file.size()));
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  // A file that shrank while read delivers less: no comune then has an outline.
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return ComuniVecResult::Ok;
  const auto int16At = [&bytes](std::size_t at) {
    return static_cast<short>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
  };
  const std::size_t points = static_cast<std::size_t>(kab.numCom) * kMaxPoints;
  for (std::size_t k = 0; k < points; ++k) kab.comPoints[k] = {int16At(4 * k), int16At(4 * k + 2)};
  // A count outside 0..40 would reach into another comune's points.
  for (int k = 0; k < kab.numCom; ++k)
    kab.comNumPoint[static_cast<std::size_t>(k)] =
        std::clamp<short>(int16At(4 * points + 2 * static_cast<std::size_t>(k)), 0, kMaxPoints);
  return ComuniVecResult::Ok;
}

int GetIndex(const Kab& kab, int reg, int prov, int com) {
  for (int k = 0; k < kab.numCom; ++k)
    if (kab.comReg[k] == reg && kab.comProv[k] == prov && kab.comCodes[k] == com) return k;
  return -1;
}

}  // namespace kab
