/*
 * Runs the same chooseZoningFile either through the user's dialogs or with callbacks that answer
 * from a given name, so both routes meet the same checks. It also keeps the menu's mode check
 * marks exclusive.
 */
#include "commands/zoning_entry.h"

namespace kab {

int chooseZoning(Ui& ui, const Kab& kab, Zoning& zoning) {
  std::string name;
  return chooseZoningFile([&ui](std::string& chosen) { return ui.DoLoad(chosen, "*.KAB"); },
                          [&ui](const std::string& text, const std::string& caption, unsigned flags) {
                            ui.messageBox(text, caption, flags);
                          },
                          kab.numCom, 1, zoning, name);
}

Outcome readZoning(const Kab& kab, const std::string& name, Zoning& zoning) {
  // The choice as LOADBOX would make it: the name once, then cancelled; the
  // first box told is the refusal.
  bool given = false;
  Outcome told;
  std::string chosen;
  chooseZoningFile(
      [&](std::string& offered) {
        // Answering 0 the second time ends the choice, which would otherwise keep asking after a
        // refused name.
        if (given) return 0;
        given = true;
        offered = name;
        return 1;
      },
      [&told](const std::string& text, const std::string& caption, unsigned flags) {
        if (!told) told = Box{text, caption, flags};
      },
      kab.numCom, 1, zoning, chosen);
  // Still empty when no box was told, which EnterMacrozones takes as leave to convert.
  return told;
}

void checkZoningMode(Ui& ui, int modeCommand) {
  for (int item : {CMD_PER_COMUNE, CMD_PER_MACROZONE, CMD_PER_COMUNE_FILTERED})
    ui.checkMenuItem(item, item == modeCommand);
}

}  // namespace kab
