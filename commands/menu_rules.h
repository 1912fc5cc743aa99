// The menu rules: which items are enabled, from the state alone.
#pragma once

#include <map>

#include "model/kab_state.h"

namespace kab {

// Command number -> enabled, for every item the rules decide. Items not in
// the result keep their state.
std::map<int, bool> EnableItems(const Kab& kab);

}  // namespace kab
