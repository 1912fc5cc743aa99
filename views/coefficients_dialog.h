// DISTCOEFBOX: the decay coefficients beta and mu per articulation, and the
// settings alfabeta and tLim.
#pragma once

#include "indicators/indicators.h"

class QWidget;

namespace views {

// Runs the dialog modally; "OK" stores what the fields read, "Annulla" changes nothing.
void DistCoef(QWidget* parent, kab::Coefficients& coefficients);

}  // namespace views
