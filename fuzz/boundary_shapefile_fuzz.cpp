// A Shapefile of boundaries, its three files cut from one input (two
// little-endian lengths, then the .shp, the .shx and the .dbf), made into a
// register: either COM.DSC and COMUNI.VEC that read back as a register with
// outlines, or a refusal that says why and writes nothing.
#include <algorithm>

#include "formats/boundary_import.h"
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
  fuzzing::requireWholeImport(kab::importBoundaries(options));
  return 0;
}
