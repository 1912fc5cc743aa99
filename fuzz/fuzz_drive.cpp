/*
 * Targets share one folder and one Kab for the whole process: enterDriveRoot changes into the
 * folder, so the relative names used afterwards resolve there. A failed require aborts, which ends
 * the run.
 */
#include "fuzz/fuzz_drive.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "formats/comuni_register.h"

namespace fuzzing {

void enterDriveRoot() {
  // The static initialiser runs once; later calls only repeat the chdir.
  static const std::string root = [] {
    std::string pattern = "/tmp/corvana-fuzz-XXXXXX";
    const std::string made = mkdtemp(pattern.data());
    mkdir((made + "/KAB").c_str(), 0777);
    setenv("CORVANA_ROOT", made.c_str(), 1);
    return made;
  }();
  if (chdir((root + "/KAB").c_str()) != 0) std::abort();
}

void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void makeRegister(kab::Kab& kab, int count) {
  kab.comReg.clear();
  kab.comProv.clear();
  kab.comCodes.clear();
  kab.comNames.clear();
  // The Kab outlives each input, so operands loaded by the previous one must go.
  kab.operands.clear();
  kab.numCom = count;
  kab.numZon = count;
  for (int k = 1; k <= count; ++k) {
    kab.comReg.push_back(10);
    kab.comProv.push_back(54);
    kab.comCodes.push_back(static_cast<short>(k));
    kab.comNames.push_back("Comune " + std::to_string(k));
  }
}

kab::Kab& state() {
  static kab::Kab kab;
  return kab;
}

std::FILE* memoryFile(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return std::fopen("/dev/null", "rb");  // fmemopen wants a byte at least
  // fmemopen reads this buffer in place, so it must outlive the call; the next call overwrites it,
  // so the earlier file must be closed by then.
  static std::string copy;
  copy.assign(reinterpret_cast<const char*>(data), size);
  return fmemopen(copy.data(), size, "rb");
}

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

void requireWholeImport(const kab::BoundaryResult& result) {
  enterDriveRoot();
  if (!result.ok) {
    require(!result.message.empty(), "a refusal says why");
    // Needs a folder without COM.DSC beforehand: one left by an earlier input would fail this
    // check too.
    require(access("COM.DSC", F_OK) != 0, "a refusal writes no register");
    return;
  }
  kab::Kab& kab = state();
  require(kab::readComDat(kab) == kab::ComDatResult::Ok, "the register written reads back");
  require(kab.numCom == result.comuni, "every comune written");
  require(kab::readComuniVec(kab) == kab::ComuniVecResult::Ok, "one outline per comune");
}

}  // namespace fuzzing
