// A zoning file for a register of 1 to 64 comuni (the first byte): a zoning
// whose names and comune table keep their promises, or a refusal.
#include "formats/zoning_file.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::enterDriveRoot();
  const int numCom = data[0] % 64 + 1;
  fuzzing::writeFile("Z.KAB", data + 1, size - 1);
  kab::Zoning zoning;
  if (kab::readZoningFile("Z.KAB", numCom, 0, zoning) != kab::ZoningRead::Ok) return 0;
  const int zones = static_cast<int>(zoning.names.size());
  fuzzing::require(zones <= kab::kMaxZones, "at most the zones a zoning holds");
  fuzzing::require(kab::isValidZoningExtension(zoning.extension), "an extension that could be saved");
  for (const std::string& name : zoning.names) fuzzing::require(kab::isValidZoneName(name), "zone names as typed");
  for (int k = 0; k < numCom; ++k)
    fuzzing::require(zoning.zonIndex[k] >= -1 && zoning.zonIndex[k] < zones, "every comune in a zone or none");
  return 0;
}
