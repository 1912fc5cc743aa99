// A coded ASCII file imported into an operand of 1 to 32 comuni, Puntuale or
// Relazionale (the first byte): values land only inside the block, and an
// unknown comune is told with its codes.
#include "formats/import_formats.h"
#include "fuzz/fuzz_drive.h"
#include "platform/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kab::Kab& kab = fuzzing::state();
  fuzzing::makeRegister(kab, data[0] % 32 + 1);
  const int type = data[0] & 0x80 ? 1 : 0;
  const std::size_t n = static_cast<std::size_t>(kab.numCom);
  kab::Block block(type == 0 ? n : n * n, -1.0f);
  std::FILE* file = fuzzing::memoryFile(data + 1, size - 1);
  std::string first;
  platform::LineReader(file).next(first);
  kab::asciiFirstLineFits(first, type);
  std::rewind(file);
  const kab::ImportResult result = kab::importAsciiValues(file, kab, type, block);
  std::fclose(file);
  fuzzing::require(block.size() == (type == 0 ? n : n * n), "the block keeps its size");
  if (result.status == kab::ImportResult::Status::UnknownComune)
    fuzzing::require(result.codes.size() == (type == 0 ? 3u : 6u), "the codes of the unknown comuni");
  return 0;
}
