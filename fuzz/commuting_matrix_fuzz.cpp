// A commuting matrix read for a register of 1 to 32 comuni, the first byte's
// high bits choosing the articulation, odd comuni in one zone with the 0x08
// bit: the block keeps its layout, and every person read is told once, in
// the operand or in one of the summary's reasons.
#include <cmath>
#include <map>

#include "formats/commuting_matrix.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kab::Kab& kab = fuzzing::state();
  fuzzing::makeRegister(kab, data[0] % 32 + 1);
  kab::CommutingOptions options;
  options.split = static_cast<kab::CommutingSplit>((data[0] >> 5) % 6);
  std::vector<int> zones(static_cast<std::size_t>(kab.numCom));
  for (std::size_t k = 0; k < zones.size(); ++k) zones[k] = k % 2 ? 0 : -1;
  const bool zoned = data[0] & 0x08;
  // The rows of each register and zoning, made once: they take megabytes.
  static std::map<int, kab::CommutingRows> made;
  const int key = kab.numCom * 2 + zoned;
  if (!made.count(key))
    made.emplace(key, kab::commutingRows(kab, zoned ? &zones : nullptr, 1, {{54900, 54001}, {54901, 54900}}));
  const kab::CommutingRows& rows = made.at(key);
  std::FILE* file = fuzzing::memoryFile(data + 1, size - 1);
  kab::Block values;
  const kab::CommutingSummary s = kab::readCommutingMatrix(file, options, rows, values);
  std::fclose(file);
  const std::size_t n = static_cast<std::size_t>(rows.numRows);
  fuzzing::require(values.size() == n * n * static_cast<std::size_t>(kab::commutingArticulationCount(options.split)),
                   "the block of the rows and articulations");
  const double told =
      s.personsNotChosen + s.personsAbroad + s.personsUnknown + s.personsOutsideZones + s.personsInOperand;
  fuzzing::require(std::fabs(told - s.personsRead) <= 1e-6 * (1 + s.personsRead), "every person told once");
  fuzzing::require(s.unknownCodes.size() <= 10, "ten codes at most");
  return 0;
}
