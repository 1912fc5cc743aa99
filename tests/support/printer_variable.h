// $CORVANA_PRINTER for the length of a test.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// Sets CORVANA_PRINTER while the object lives, then puts the earlier value back, or unsets the
// variable if there was none. An earlier empty value counts as set, which is why the member is
// optional.
class PrinterVariable {
 public:
  explicit PrinterVariable(const std::string& value) {
    if (const char* old = std::getenv("CORVANA_PRINTER")) previous_ = old;
    setenv("CORVANA_PRINTER", value.c_str(), 1);
  }
  ~PrinterVariable() {
    if (previous_)
      setenv("CORVANA_PRINTER", previous_->c_str(), 1);
    else
      unsetenv("CORVANA_PRINTER");
  }
  PrinterVariable(const PrinterVariable&) = delete;
  PrinterVariable& operator=(const PrinterVariable&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace testing_support
