// The colour ramps of the map: the classic palette of sixteen brushes, and
// sequential and diverging ramps that read from low to high, interpolated to
// the number of classes.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kab {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum ColorRamp : int {
  RAMP_CLASSICA = 0,  // the sixteen brushes of the palette, spread over the classes
  RAMP_BLU,
  RAMP_ROSSO_GIALLO,
  RAMP_VERDE,
  RAMP_GRIGIO,
  RAMP_ROSSO_BLU,  // diverging: red below the middle, blue above
};
inline constexpr int kColorRamps = 6;

// The names the options offer, in ramp order: "Classica", "Blu", ...
const std::array<std::string, kColorRamps>& ColorRampNames();

// The colour of each of `classes` classes (1 to 16), lowest first, of a ramp
// other than the classic one: light to dark for the sequential ramps.
std::vector<Rgb> RampColors(int ramp, int classes);
// The colour at `t` from 0 (the ramp's first) to 1 (its last).
Rgb RampColorAt(int ramp, double t);
// Whether the ramp has a middle colour that it parts two sides at.
bool IsDivergingRamp(int ramp);

// The grey level (0..255) a colour shows in black and white, by luma
// (0.299 R + 0.587 G + 0.114 B), and that grey as a colour.
int GreyLevel(const Rgb& c);
Rgb ToGrey(const Rgb& c);

}  // namespace kab
