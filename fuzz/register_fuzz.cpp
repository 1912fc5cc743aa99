// COM.DSC: any bytes give a register that keeps its promises, or a refusal.
#include <set>
#include <tuple>

#include "formats/comuni_register.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::enterDriveRoot();
  fuzzing::writeFile("COM.DSC", data, size);
  kab::Kab& kab = fuzzing::state();
  kab::ComDatLines lines;
  const kab::ComDatResult result = kab::readComDat(kab, &lines);
  // A negative numCom would turn into a huge n and fail the size checks, which also keep the loop
  // below within its tables.
  const auto n = static_cast<std::size_t>(kab.numCom);
  fuzzing::require(
      kab.comReg.size() == n && kab.comProv.size() == n && kab.comCodes.size() == n && kab.comNames.size() == n,
      "one entry of every table per comune");
  // Ok and a non-empty register go together: a refusal must leave numCom at 0.
  fuzzing::require((result == kab::ComDatResult::Ok) == (n > 0) && n <= kab::kMaxComuni, "a register only when Ok");
  std::set<std::tuple<short, short, short>> codes;
  // Only the whole triple must differ; emplace returns false for one already in the set.
  for (std::size_t k = 0; k < n; ++k)
    fuzzing::require(codes.emplace(kab.comReg[k], kab.comProv[k], kab.comCodes[k]).second, "codes are unique");
  return 0;
}
