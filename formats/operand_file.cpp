#include "formats/operand_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/atomic_write.h"
#include "platform/file_access.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

// Floats of one stored row, little-endian, decoded in one read.
bool readRow(std::FILE* f, float* out, int count) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 4);
  if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) return false;
  for (int k = 0; k < count; ++k) {
    const unsigned char* b = &bytes[static_cast<std::size_t>(k) * 4];
    const std::uint32_t bits = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
    std::memcpy(&out[k], &bits, 4);
  }
  return true;
}

bool writeRow(std::FILE* f, const float* values, int count) {
  if constexpr (std::endian::native == std::endian::little)  // the file's order already
    return std::fwrite(values, 4, static_cast<std::size_t>(count), f) == static_cast<std::size_t>(count);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 4);
  for (int k = 0; k < count; ++k) {
    std::uint32_t bits;
    std::memcpy(&bits, &values[k], 4);
    for (int b = 0; b < 4; ++b)
      bytes[static_cast<std::size_t>(k) * 4 + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

}  // namespace

std::string operandFileName(const Kab& kab, const std::string& name) {
  return platform::upper(name + "." + kab.currExt);
}

long long valueCount(int type, int numZon) {
  return type == kPuntuale ? numZon : static_cast<long long>(numZon) * numZon;
}

long long expectedFileSize(int type, int numZon) {
  return 2 + 4 * valueCount(type, numZon);
}

// Reads every file's type word before any value: all must open, be well
// formed for numZon, and share one type.
TypePass typePass(const Kab& kab, const std::vector<std::string>& names, int& type, std::string& failedFile) {
  type = -1;
  for (const std::string& name : names) {
    failedFile = operandFileName(kab, name);
    platform::ExclusiveFile file = platform::openExclusive(failedFile, platform::ExclusiveFile::Mode::Read);
    if (!file) return TypePass::CannotOpen;
    short word = -1;
    if (!platform::readInt16(file.get(), word) || (word != 0 && word != 1) ||
        file.size() != expectedFileSize(word, kab.numZon))
      return TypePass::Invalid;
    if (type != -1 && word != type) return TypePass::Mixed;
    type = word;
  }
  return TypePass::Ok;
}

// Reads articulation a of the block from one file.
bool readArticulation(const Kab& kab, const std::string& fileName, int type, int count, int a, Block& block) {
  platform::ExclusiveFile file = platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read);
  short word;
  if (!file || !platform::readInt16(file.get(), word)) return false;
  const int z = kab.numZon;
  std::vector<float> tempData(static_cast<std::size_t>(z));
  if (type == kPuntuale) {
    if (!readRow(file.get(), tempData.data(), z)) return false;
    for (int k = 0; k < z; ++k) block[static_cast<std::size_t>(k) * count + a] = tempData[k];
    return true;
  }
  for (int r = 0; r < z; ++r) {
    float* row = &block[(static_cast<std::size_t>(r) * count + a) * z];
    if (!readRow(file.get(), row, z)) return false;
  }
  return true;
}

// Writes slot i to the file of `name`; false when the file cannot be made
// whole. The block must hold the rows of the zoning in use: a filtered
// operand holds fewer, and the file would be read past its end.
bool writeOperandFile(const Kab& kab, int i, const std::string& name, int* error) {
  const Block& block = *kab.operands[i].dataMatrix;
  const int z = kab.numZon;
  if (error) *error = 0;
  if (static_cast<long long>(block.size()) != valueCount(kab.operands[i].dataType, z)) return false;
  // The rows follow each other in the block as in the file: they go out in
  // pieces of a megabyte, few calls for a large file.
  constexpr std::size_t kPiece = std::size_t{1} << 18;
  return platform::writeAtomically(
      operandFileName(kab, name),
      [&](std::FILE* f) {
        bool ok = platform::writeInt16(f, static_cast<short>(kab.operands[i].dataType));
        for (std::size_t k = 0; k < block.size() && ok; k += kPiece)
          ok = writeRow(f, &block[k], static_cast<int>(std::min(kPiece, block.size() - k)));
        return ok;
      },
      error);
}

}  // namespace kab
