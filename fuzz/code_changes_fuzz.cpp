// A CSV of old and new codes of comuni: either every pair read as codes of
// six digits, or what is wrong with its line.
#include "formats/commuting_matrix.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = fuzzing::memoryFile(data, size);
  kab::CodeChanges changes;
  const std::string wrong = kab::readCodeChanges(file, changes);
  std::fclose(file);
  if (!wrong.empty()) return 0;
  for (const auto& [old, successor] : changes)
    fuzzing::require(old > 0 && old < kab::kCommutingCodes && successor > 0 && successor < kab::kCommutingCodes,
                     "codes of six digits");
  return 0;
}
