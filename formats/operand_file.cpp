#include "formats/operand_file.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/thread_pool.h"
#include "platform/atomic_write.h"
#include "platform/file_access.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

// Reads `bytes` at `offset` of the file whole; false on an error or a file
// that ends before them.
bool readAt(int fd, void* to, std::size_t bytes, off_t offset) {
  auto* at = static_cast<char*>(to);
  while (bytes > 0) {
    const ssize_t got = ::pread(fd, at, bytes, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    bytes -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

// `count` floats of the file from value `first` on, into `out`: the file's
// little-endian bytes are the machine's floats on such machines.
bool readValues(int fd, float* out, std::size_t count, std::size_t first) {
  if (!readAt(fd, out, count * 4, static_cast<off_t>(2 + 4 * first))) return false;
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t k = 0; k < count; ++k) {
      std::uint32_t bits;
      std::memcpy(&bits, &out[k], 4);
      bits = __builtin_bswap32(bits);
      std::memcpy(&out[k], &bits, 4);
    }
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

// Reads articulation a of the block from one file. The rows are read in
// ranges side by side on the pool, straight into the block: a fresh block's
// pages are then first touched, and laid out, by every core.
bool readArticulation(const Kab& kab, const std::string& fileName, int type, int count, int a, Block& block) {
  platform::ExclusiveFile file = platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read);
  short word;
  if (!file || !platform::readInt16(file.get(), word)) return false;
  const int fd = fileno(file.get());
  const std::size_t z = static_cast<std::size_t>(kab.numZon), n = static_cast<std::size_t>(count);
  if (type == kPuntuale) {
    std::vector<float> values(z);
    if (!readValues(fd, values.data(), z, 0)) return false;
    for (std::size_t k = 0; k < z; ++k) block[k * n + a] = values[k];
    return true;
  }
  std::atomic<bool> whole = true;
  parallelFor(kab.numZon, leastRows(kab.numZon), [&](int first, int last) {
    bool ok = true;
    if (count == 1)  // the rows follow each other in the block as in the file
      ok = readValues(fd, &block[first * z], (last - first) * z, first * z);
    for (std::size_t r = first; count > 1 && r < static_cast<std::size_t>(last) && ok; ++r)
      ok = readValues(fd, &block[(r * n + a) * z], z, r * z);
    if (!ok) whole = false;
  });
  return whole;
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
