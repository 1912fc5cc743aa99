/*
 * Accepts or refuses a name by its bytes alone; bytes from 0x80 up pass, so accented letters are
 * allowed.
 */
#include "platform/file_names.h"

#include <algorithm>

namespace platform {

bool isPlainFileName(const std::string& name) {
  static const std::string refused = " \\.:-/?*+&\"=";
  const bool control =
      std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return !name.empty() && !control && name.find_first_of(refused) == std::string::npos;
}

}  // namespace platform
