// The --json documents of the command line, written with nlohmann-json: one
// document a line, the keys in the order they are set.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cli {

using Json = nlohmann::ordered_json;

// The values are UTF-8; a byte that is not is written as U+FFFD.
inline std::string JsonLine(const Json& document) {
  return document.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace cli
