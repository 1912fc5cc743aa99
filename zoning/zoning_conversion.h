// The conversion of an operand per comune into one per zone of a zoning,
// by sum or by mean.
#pragma once

#include <vector>

#include "model/kab_state.h"

namespace kab {

// The operand per zone, by sum (convType 0) or by mean (1), of a Puntuale
// block of numCom x numArt or a Relazionale block of numCom x (numArt x
// numCom). Every value of a comune with a zone takes part, the empty marker
// -1 included; a zone-to-zone cell sums all pairs of comuni from the first
// zone to the second. Cells without any value stay 0.
Block convertPuntuale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                      int convType);
Block convertRelazionale(const Block& values, int numCom, int numArt, const std::vector<int>& zonIndex, int zones,
                         int convType);

}  // namespace kab
