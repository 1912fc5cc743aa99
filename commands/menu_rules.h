// The menu rules: which items are enabled, from the state alone.
#pragma once

#include <map>

#include "model/kab_state.h"

namespace kab {

// Command number -> enabled, for every item the rules decide. Items not in
// the result keep their state.
std::map<int, bool> EnableItems(const Kab& kab);

// Whether the rules offer command c now; a command they do not decide is
// always offered. Commands check this themselves, since the command line
// reaches them without the menu.
bool ItemEnabled(const Kab& kab, int command);

}  // namespace kab
