// A Shapefile of boundaries, its three files cut from one input (two
// little-endian lengths, then the .shp, the .shx and the .dbf), made into a
// register: either COM.DSC and COMUNI.VEC that read back as a register with
// outlines, or a refusal that says why and writes nothing.
#include <unistd.h>

#include <algorithm>

#include "formats/boundary_import.h"
#include "formats/comuni_register.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  fuzzing::enterDriveRoot();
  for (const char* name : {"COM.DSC", "COMUNI.VEC", "CONFINI.GPKG", "DISTANZE.DAT"}) unlink(name);
  const std::size_t shp = std::min<std::size_t>(data[0] | data[1] << 8, size - 4);
  const std::size_t shx = std::min<std::size_t>(data[2] | data[3] << 8, size - 4 - shp);
  fuzzing::writeFile("B.shp", data + 4, shp);
  fuzzing::writeFile("B.shx", data + 4 + shp, shx);
  fuzzing::writeFile("B.dbf", data + 4 + shp + shx, size - 4 - shp - shx);
  kab::BoundaryOptions options;
  options.source = "B.shp";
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
