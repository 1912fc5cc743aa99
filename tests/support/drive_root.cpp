/*
 * Gives a test a private drive root and fills it with files. Making the object points CORVANA_ROOT
 * at a new folder and enters its KAB; destroying it puts both back. They belong to the whole
 * process, so overlapping objects must be destroyed in reverse order, as locals of one scope are.
 */
#include "tests/support/drive_root.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

TempDriveRoot::TempDriveRoot() {
  // mkdtemp replaces the six X in place, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "corvana-test-XXXXXX").string();
  root_ = mkdtemp(pattern.data());
  fs::create_directory(kab());
  if (const char* old = std::getenv("CORVANA_ROOT")) {
    // The flag tells an unset variable from an empty one; the value is copied because setenv below
    // may invalidate the pointer.
    hadRoot_ = true;
    previousRoot_ = old;
  }
  setenv("CORVANA_ROOT", root_.c_str(), 1);
  previousDirectory_ = fs::current_path().string();
  fs::current_path(kab());
}

TempDriveRoot::~TempDriveRoot() {
  std::error_code ec;
  // The folder is left before it is removed, and the error codes keep a failed cleanup from
  // throwing out of the destructor.
  fs::current_path(previousDirectory_, ec);
  fs::remove_all(root_, ec);
  if (hadRoot_)
    setenv("CORVANA_ROOT", previousRoot_.c_str(), 1);
  else
    unsetenv("CORVANA_ROOT");
}

void TempDriveRoot::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(kab() + "/" + name, std::ios::binary) << bytes;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string TempDriveRoot::read(const std::string& name) const {
  return fileBytes(kab() + "/" + name);
}

bool TempDriveRoot::exists(const std::string& name) const {
  return fs::exists(kab() + "/" + name);
}

void TempDriveRoot::copyKab(const std::string& source) const {
  for (const auto& entry : std::filesystem::directory_iterator(source))
    std::filesystem::copy_file(entry.path(), kab() + "/" + entry.path().filename().string());
}

void TempDriveRoot::writeComDat(int count) const {
  std::string text;
  for (int k = 1; k <= count; ++k) text += std::to_string(1054000 + k) + " \"Comune " + std::to_string(k) + "\"\r\n";
  write("COM.DSC", text);
}

std::string int16Bytes(short value) {
  // Unsigned, so the shift brings in no sign bits: -2 becomes 0xFFFE and gives FE FF.
  const auto v = static_cast<unsigned short>(value);
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string floatBytes(float value) {
  unsigned bits;
  // Copies the bit pattern unconverted: 1.0f is 0x3F800000 and gives 00 00 80 3F.
  std::memcpy(&bits, &value, 4);
  return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
          static_cast<char>(bits >> 24)};
}

std::string floatsBytes(const std::vector<float>& values) {
  std::string bytes;
  for (float v : values) bytes += floatBytes(v);
  return bytes;
}

}  // namespace testing_support
