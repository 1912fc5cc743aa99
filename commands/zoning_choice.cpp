/*
 * Ties the shared file choice to the user interface: one callback asks for a *.KAB name, the other
 * shows messages, and 1 is the minimum zone count.
 */
#include "commands/zoning_choice.h"

namespace kab {

int chooseZoning(Ui& ui, const Kab& kab, Zoning& zoning) {
  std::string name;
  return chooseZoningFile([&ui](std::string& chosen) { return ui.DoLoad(chosen, "*.KAB"); },
                          [&ui](const std::string& text, const std::string& caption, unsigned flags) {
                            ui.messageBox(text, caption, flags);
                          },
                          kab.numCom, 1, zoning, name);
}

}  // namespace kab
