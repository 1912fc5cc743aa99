// A GeoJSON boundary file made into a register: either COM.DSC and
// COMUNI.VEC that the program reads back as a register of the comuni
// written, with outlines, or a refusal that says why and writes nothing.
#include "formats/boundary_import.h"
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
  fuzzing::requireWholeImport(kab::importBoundaries(options));
  return 0;
}
