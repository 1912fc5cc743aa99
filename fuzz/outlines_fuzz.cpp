// COMUNI.VEC for a register of 1 to 64 comuni (the first byte): the counts
// stay within a comune's 40 points, and a file of the wrong size gives none.
#include "formats/comuni_register.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::enterDriveRoot();
  kab::Kab& kab = fuzzing::state();
  fuzzing::makeRegister(kab, data[0] % 64 + 1);
  fuzzing::writeFile("COMUNI.VEC", data + 1, size - 1);
  const kab::ComuniVecResult result = kab::readComuniVec(kab);
  for (int k = 0; k < kab::kMaxComuni; ++k) {
    const short count = kab.comNumPoint[static_cast<std::size_t>(k)];
    fuzzing::require(count >= 0 && count <= kab::kMaxPoints, "counts within 0..40");
    fuzzing::require(result == kab::ComuniVecResult::Ok || count == 0, "no outline from a refused file");
  }
  return 0;
}
