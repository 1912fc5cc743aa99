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

// The rows of every file are read in ranges side by side on the pool,
// straight into the block: a fresh block's pages are then first touched, and
// laid out, by every core.
int readArticulations(const Kab& kab, const std::vector<std::string>& fileNames, int type, Block& block) {
  const int count = static_cast<int>(fileNames.size()), z = kab.numZon;
  const std::size_t n = fileNames.size(), rows = static_cast<std::size_t>(z);
  std::vector<platform::ExclusiveFile> files;
  std::vector<std::atomic<bool>> failed(n);
  for (int a = 0; a < count; ++a) {
    files.push_back(platform::openExclusive(fileNames[a], platform::ExclusiveFile::Mode::Read));
    short word;
    failed[a] = !files[a] || !platform::readInt16(files[a].get(), word);
  }
  const auto fd = [&](int a) { return fileno(files[a].get()); };
  if (type == kPuntuale) {
    std::vector<float> values(rows);
    for (int a = 0; a < count; ++a) {
      if (failed[a] || !readValues(fd(a), values.data(), rows, 0)) {
        failed[a] = true;
        continue;
      }
      for (std::size_t k = 0; k < rows; ++k) block[k * n + a] = values[k];
    }
  } else {
    // Index u stands for row u % z of file u / z; the rows of a single file
    // follow each other in the block as in the file, and are read together.
    parallelFor(count * z, leastRows(z), [&](int first, int last) {
      for (int u = first; u < last;) {
        const int a = u / z, r = u % z, together = count == 1 ? last - u : 1;
        const std::size_t at = (static_cast<std::size_t>(r) * n + a) * rows;
        if (!failed[a] && !readValues(fd(a), &block[at], together * rows, r * rows)) failed[a] = true;
        u += together;
      }
    });
  }
  for (int a = 0; a < count; ++a)
    if (failed[a]) return a;
  return -1;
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
