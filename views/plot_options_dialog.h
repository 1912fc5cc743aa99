// PLOTOPTBOX: how the class limits of the map are made, how many classes
// there are, the manual limits and black-and-white display.
#pragma once

#include <array>

class QWidget;

namespace views {

// Runs the dialog modally and returns 1 for "OK", 0 for "Annulla". The scale
// and the number of classes change at the click; the limits and the B/N
// switch only with "OK".
int PlotOpt(QWidget* parent, int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits);

}  // namespace views
