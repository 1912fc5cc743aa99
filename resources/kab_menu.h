// The main menu KabMenu as data: popups, items with their command numbers
// and "&" mnemonics, separators, initial checks and grays.
#pragma once

#include <string>
#include <vector>

namespace kab {

struct MenuEntry {
  enum class Kind { Item, Separator, Popup };
  Kind kind = Kind::Item;
  int command = 0;
  std::string text;  // UTF-8
  bool checked = false;
  bool grayed = false;
  std::vector<MenuEntry> children;  // for popups
};

// The seven popups of the menu bar.
const std::vector<MenuEntry>& KabMenu();

// The menu text of an indicator command (300..405, 10000..10005), or "".
const std::string& indicatorMenuText(int command);

// Every item (not separator nor popup) of a menu tree, depth first.
std::vector<const MenuEntry*> menuItems(const std::vector<MenuEntry>& menu);

}  // namespace kab
