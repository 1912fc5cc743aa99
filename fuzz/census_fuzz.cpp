// A census file imported into a Puntuale operand of 1 to 32 comuni (the first byte):
// values land only inside the block, which keeps its size.
#include "formats/import_formats.h"
#include "fuzz/fuzz_drive.h"
#include "platform/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kab::Kab& kab = fuzzing::state();
  fuzzing::makeRegister(kab, data[0] % 32 + 1);
  const std::size_t n = static_cast<std::size_t>(kab.numCom);
  kab::Block block(n, -1.0f);
  const std::size_t before = block.size();
  std::FILE* file = fuzzing::memoryFile(data + 1, size - 1);
  std::string first;
  platform::LineReader(file).next(first);
  kab::textFirstLineFits(first, 0);
  std::rewind(file);
  kab::importTextValues(file, kab, 0, block);
  std::fclose(file);
  fuzzing::require(block.size() == before, "the block keeps its size");
  return 0;
}
