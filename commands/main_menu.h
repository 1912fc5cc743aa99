// The main menu KabMenu as data: popups, items with their command numbers
// and "&" mnemonics, separators, initial checks and grays. The indicator
// items take their texts from the indicator table.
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
  std::string shortcut;             // the keys of a frequent command ("Ctrl+O"), shown beside its item
};

// The popups of the menu bar: the seed's seven, then "&?".
const std::vector<MenuEntry>& KabMenu();

// Every item (not separator nor popup) of a menu tree, depth first.
std::vector<const MenuEntry*> menuItems(const std::vector<MenuEntry>& menu);

// The texts from the menu bar down to the item of `command`, mnemonics
// included ({"Indica&tore", "Di &Utilità", "&Somma"}); empty when no item
// runs it.
std::vector<std::string> menuPath(int command);

// A menu text as it reads: without its "&" mnemonics and trailing blanks.
std::string plainMenuText(const std::string& text);

}  // namespace kab
