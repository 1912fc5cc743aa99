// GDAL's errors and warnings taken in by the program while a file is read,
// instead of going raw to the terminal: a reader turns them into its own
// messages, and any error refuses the whole file.
#pragma once

#include <string>
#include <vector>

namespace kab {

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
