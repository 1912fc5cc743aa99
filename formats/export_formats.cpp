/*
 * Turns operand values into two text forms and one binary form. The text writers first build one
 * label per row, delimiter already attached, then share writeValueLines, which formats ranges of
 * origins as separate pieces. The binary writer gathers its whole file in one string and writes it
 * at once. Values are read through valueAt, so a block shorter than the table yields zeros.
 */
#include "formats/export_formats.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/text_pieces.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

constexpr std::size_t kNameField = 15;  // 14 characters and the terminator

std::string quotedName(const NameList& names, int r) {
  const std::string name = r < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(r)] : std::string();
  return "\"" + platform::toFileText(name) + "\"";
}

// The seven-digit code of comune k, "%02d%02d%03d".
std::string comuneCode(const Kab& kab, int k) {
  if (k >= kab.numCom) return "0000000";
  // Three ints of at most 11 characters and the terminator need 34 bytes, so even codes wider than
  // their fields fit.
  char text[40];
  std::snprintf(text, sizeof text, "%02d%02d%03d", kab.comReg[k], kab.comProv[k], kab.comCodes[k]);
  return text;
}

float valueAt(const Block& block, std::size_t k) {
  return k < block.size() ? block[k] : 0.0f;
}

// Low byte first on any machine: 258 becomes 02 01.
void putInt16(std::string& bytes, int value) {
  const auto v = static_cast<std::uint16_t>(value);
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}

void putFloat(std::string& bytes, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  for (int b = 0; b < 4; ++b) bytes += static_cast<char>(bits >> (8 * b));
}

// A 15-byte name field: at most 14 characters, zero-filled after them.
void putName(std::string& bytes, const std::string& name) {
  // Cut after the conversion, so that the limit counts bytes as they stand in the file.
  std::string field = platform::toFileText(name).substr(0, kNameField - 1);
  field.resize(kNameField, '\0');
  bytes += field;
}

// One line per zone (Puntuale) or per pair of zones (Relazionale): the
// zones' labels, then the value in `format`; the lines of ranges of origins
// made side by side.
bool writeValueLines(std::FILE* file, const Block& block, int dataType, const std::vector<std::string>& labels,
                     const char* format) {
  const std::size_t n = labels.size(), perOrigin = dataType == kPuntuale ? 1 : n;
  const int perPiece = rowsPerPiece(static_cast<int>(n), perOrigin * 48);
  // Rounds up: 10 rows at 4 per piece make 3 pieces, the last with 2 rows; no rows make no piece.
  const int pieces = static_cast<int>((n + perPiece - 1) / perPiece);
  return writeTextPieces(file, pieces, [&](int piece, std::string& text) {
    // Local to the call, so pieces made side by side share only data they read.
    char number[400];  // "%f" of the largest float has 46 characters
    const std::size_t first = static_cast<std::size_t>(piece) * perPiece;
    for (std::size_t i = first; i < std::min(n, first + perPiece); ++i)
      for (std::size_t j = 0; j < perOrigin; ++j) {
        text += labels[i];
        if (perOrigin > 1) text += labels[j];
        // Pairs lie origin by origin: with 3 zones, origin 1 and destination 2 (from 0) read index
        // 5.
        const float value = valueAt(block, perOrigin > 1 ? i * n + j : i);
        text.append(number, static_cast<std::size_t>(std::snprintf(number, sizeof number, format, value)));
        text += "\r\n";
      }
  });
}

}  // namespace

bool writeExportFile(std::FILE* file, const Block& block, int dataType, int numRows, const NameList& rowNames) {
  std::vector<std::string> names;
  // The comma belongs to the label, so one label or two in a row need no other separator before
  // the value.
  for (int r = 0; r < numRows; ++r) names.push_back(quotedName(rowNames, r) + ",");
  return writeValueLines(file, block, dataType, names, "%f");
}

bool writeAsciiFile(std::FILE* file, const Kab& kab, const Block& block, int dataType, int numRows) {
  std::vector<std::string> codes;
  for (int k = 0; k < numRows; ++k) codes.push_back(comuneCode(kab, k) + " ");
  return writeValueLines(file, block, dataType, codes, "%14.4f");
}

int comuneOutsideAsciiCodes(const Kab& kab) {
  for (int k = 0; k < kab.numCom; ++k)
    if (kab.comReg[k] < 0 || kab.comReg[k] > 99 || kab.comProv[k] < 0 || kab.comProv[k] > 99 || kab.comCodes[k] < 0 ||
        kab.comCodes[k] > 999)
      return k;
  return -1;
}

// Needs at least one operand, since operand 1 sets the row count. With 3 rows and 2 criteria the
// file has 6 header bytes, 45 and 30 of names and 24 of values: 105.
bool writeMultiCriteriaFile(std::FILE* file, const Kab& kab) {
  const int rows = kab.operands[0].numRows, criteria = kab.numOp();
  std::string bytes;
  putInt16(bytes, rows);
  putInt16(bytes, criteria);
  putInt16(bytes, 0);
  const NameList empty;
  const NameList& rowNames = kab.operands[0].rowNames ? *kab.operands[0].rowNames : empty;
  for (int r = 0; r < rows; ++r)
    putName(bytes, r < static_cast<int>(rowNames.size()) ? rowNames[static_cast<std::size_t>(r)] : std::string());
  for (int k = 0; k < criteria; ++k) putName(bytes, kab.operands[k].dataNames[0]);
  // An operand without a matrix still writes its 0, or every later value would shift by four
  // bytes.
  for (int i = 0; i < rows; ++i)
    for (int k = 0; k < criteria; ++k)
      putFloat(bytes,
               kab.operands[k].dataMatrix ? valueAt(*kab.operands[k].dataMatrix, static_cast<std::size_t>(i)) : 0.0f);
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace kab
