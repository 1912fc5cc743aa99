// A temporary drive root for one test: $CORVANA_ROOT points at a fresh
// directory with an empty KAB folder, removed again at the end.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The bytes of any file, "" when missing.
std::string fileBytes(const std::string& path);

class TempDriveRoot {
 public:
  TempDriveRoot();
  ~TempDriveRoot();
  TempDriveRoot(const TempDriveRoot&) = delete;
  TempDriveRoot& operator=(const TempDriveRoot&) = delete;

  const std::string& root() const { return root_; }
  std::string kab() const { return root_ + "/KAB"; }

  // Writes a file of KAB with exactly these bytes.
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;  // "" when missing
  bool exists(const std::string& name) const;

  // Copies every file of the folder `source` into KAB (a bundled region's KAB).
  void copyKab(const std::string& source) const;

  // A COM.DSC of `count` comuni named "Comune 1".. with codes 1054001..
  void writeComDat(int count) const;

 private:
  std::string root_;
  std::string previousDirectory_;
  std::string previousRoot_;
  bool hadRoot_ = false;
};

// Little-endian bytes of binary files.
std::string int16Bytes(short value);
std::string floatBytes(float value);
std::string floatsBytes(const std::vector<float>& values);

}  // namespace testing_support
