// Narrowing an operand of all comuni to the comuni of one zone, and
// widening it back (the values it dropped come back as 0).
#pragma once

#include <vector>

#include "model/kab_state.h"

namespace kab {

// The comuni of zone `zone`, in register order.
std::vector<int> zoneMembers(const std::vector<int>& zonIndex, int numCom, int zone);

// The operand (type 0 Puntuale, 1 Relazionale) of all numCom comuni
// narrowed to `members`, and a narrowed one widened back with 0 elsewhere.
Block narrowOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members);
Block widenOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members);

}  // namespace kab
