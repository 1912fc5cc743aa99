/*
 * Gives back an empty map whatever the state passed in.
 */
#include "app/menu_rules.h"

namespace kab {

std::map<int, bool> EnableItems(const Kab&) { return {}; }

}  // namespace kab
