// GDAL's errors and warnings taken in by the program while a file is read,
// instead of going raw to the terminal: a reader turns them into its own
// messages, and any error refuses the whole file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class GDALDataset;

namespace kab {

// GDAL's drivers, registered once for the run.
void registerGdalDrivers();

// A file that GDAL's `driver` makes, filled by `fill`, as its bytes: made in
// memory, so that it is written whole or joins a set of files. nullopt when
// it cannot be made, `failure` then says why.
std::optional<std::string> gdalFileBytes(const char* driver, const char* extension,
                                         const std::function<bool(GDALDataset&)>& fill, std::string& failure);

class GdalMessages {
 public:
  GdalMessages();  // from here on, this thread's GDAL messages come here
  ~GdalMessages();
  GdalMessages(const GdalMessages&) = delete;
  GdalMessages& operator=(const GdalMessages&) = delete;

  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

  void take(bool error, const char* text);

 private:
  std::vector<std::string> errors_, warnings_;
};

}  // namespace kab
