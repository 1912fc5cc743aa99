/*
 * Builds the legend font on the first call and returns that same object afterwards.
 */
#include "views/micro_font.h"

namespace platform {

const QFont& microFont() {
  static const QFont font = [] {
    QFont f("Helvetica");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(9);
    f.setWeight(QFont::Normal);
    return f;
  }();
  return font;
}

}  // namespace platform
