// PLOTOPTBOX: how the class limits of the map are made, how many classes
// there are, the manual limits, black-and-white display, the colours and
// whether the legend counts the comuni of each class.
#pragma once

#include <array>

class QWidget;

namespace views {

// Runs the dialog modally and returns 1 for "OK", 0 for "Annulla". The scale
// and the number of classes change at the click; the limits, the B/N switch,
// the colours and the counts only with "OK".
int PlotOpt(QWidget* parent, int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits,
            int& colorRamp, int& showCounts, int& reverseRamp, int& rampCentre, float& centreValue);

}  // namespace views
