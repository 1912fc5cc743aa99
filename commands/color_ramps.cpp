#include "commands/color_ramps.h"

#include <algorithm>
#include <cmath>

namespace kab {

namespace {

// Anchor colours of each ramp, evenly spaced from the lowest class to the
// highest. The sequential ramps darken steadily, so they also read in black
// and white; the diverging one is a little darker on its blue side, so that
// the two classes beside the middle differ in grey too.
const std::vector<Rgb>& anchors(int ramp) {
  static const std::vector<Rgb> blue{{239, 243, 255}, {198, 219, 239}, {158, 202, 225}, {107, 174, 214},
                                     {66, 146, 198},  {33, 113, 181},  {8, 81, 156},    {8, 48, 107}};
  static const std::vector<Rgb> redYellow{{255, 255, 204}, {255, 237, 160}, {254, 217, 118}, {254, 178, 76},
                                          {253, 141, 60},  {252, 78, 42},   {227, 26, 28},   {177, 0, 38}};
  static const std::vector<Rgb> green{{237, 248, 233}, {199, 233, 192}, {161, 217, 155}, {116, 196, 118},
                                      {65, 171, 93},   {35, 139, 69},   {0, 109, 44},    {0, 68, 27}};
  static const std::vector<Rgb> grey{{245, 245, 245}, {30, 30, 30}};
  static const std::vector<Rgb> redBlue{{178, 24, 43},   {214, 96, 77},   {244, 165, 130},
                                        {253, 219, 199}, {247, 247, 247}, {197, 221, 236},
                                        {137, 188, 218}, {58, 134, 190},  {20, 76, 145}};
  switch (ramp) {
    case RAMP_ROSSO_GIALLO:
      return redYellow;
    case RAMP_VERDE:
      return green;
    case RAMP_GRIGIO:
      return grey;
    case RAMP_ROSSO_BLU:
      return redBlue;
    default:
      return blue;
  }
}

int mix(int a, int b, double f) {
  return static_cast<int>(std::lround(a + (b - a) * f));
}

}  // namespace

const std::array<std::string, kColorRamps>& ColorRampNames() {
  static const std::array<std::string, kColorRamps> names{"Classica", "Blu",    "Rosso-Giallo",
                                                          "Verde",    "Grigio", "Rosso-Blu"};
  return names;
}

Rgb RampColorAt(int ramp, double t) {
  const std::vector<Rgb>& a = anchors(ramp);
  const double x = std::clamp(t, 0.0, 1.0) * static_cast<double>(a.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(x), a.size() - 2);
  const double f = x - static_cast<double>(i);
  return {mix(a[i].r, a[i + 1].r, f), mix(a[i].g, a[i + 1].g, f), mix(a[i].b, a[i + 1].b, f)};
}

std::vector<Rgb> RampColors(int ramp, int classes) {
  const int n = std::clamp(classes, 1, 16);
  std::vector<Rgb> colors;
  // A single class takes the middle of the ramp.
  for (int j = 0; j < n; ++j) colors.push_back(RampColorAt(ramp, n == 1 ? 0.5 : static_cast<double>(j) / (n - 1)));
  return colors;
}

bool IsDivergingRamp(int ramp) {
  return ramp == RAMP_ROSSO_BLU;
}

int GreyLevel(const Rgb& c) {
  return (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000;
}

Rgb ToGrey(const Rgb& c) {
  const int g = GreyLevel(c);
  return {g, g, g};
}

}  // namespace kab
