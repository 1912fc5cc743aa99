// A GeoJSON boundary file made into a register: either COM.DSC and
// COMUNI.VEC that the program reads back as a register of the comuni
// written, with outlines, or a refusal that says why and writes nothing.
#include <unistd.h>

#include "formats/boundary_import.h"
#include "formats/comuni_register.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::enterDriveRoot();
  unlink("COM.DSC");
  unlink("COMUNI.VEC");
  unlink("DISTANZE.DAT");
  fuzzing::writeFile("B.geojson", data, size);
  kab::BoundaryOptions options;
  options.source = "B.geojson";
  options.distances = size % 2 == 1;
  const kab::BoundaryResult result = kab::importBoundaries(options);
  fuzzing::enterDriveRoot();
  if (!result.ok) {
    fuzzing::require(!result.message.empty(), "a refusal says why");
    fuzzing::require(access("COM.DSC", F_OK) != 0, "a refusal writes no register");
    return 0;
  }
  kab::Kab& kab = fuzzing::state();
  fuzzing::require(kab::readComDat(kab) == kab::ComDatResult::Ok, "the register written reads back");
  fuzzing::require(kab.numCom == result.comuni, "every comune written");
  fuzzing::require(kab::readComuniVec(kab) == kab::ComuniVecResult::Ok, "one outline per comune");
  return 0;
}
