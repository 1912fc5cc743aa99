// The menu rules: which items are offered, from the state alone, and why an
// item is not. One rule per item gives its reason; the menu greys the item
// and shows the reason, and the command line refuses with it.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "model/kab_state.h"

namespace kab {

// Why the rules do not offer command c now ("vuole il 1^ operando di una
// articolazione"); nullopt when they offer it, and for every command they do
// not decide.
std::optional<std::string> refusalOf(const Kab& kab, int command);

// "Comando N non disponibile: <reason>", as corvana-cli refuses.
std::string refusalMessage(int command, const std::string& reason);

// Command number -> why it is not offered (nullopt when it is), for every
// item the rules decide.
std::map<int, std::optional<std::string>> ItemRefusals(const Kab& kab);

// Command number -> enabled, for every item the rules decide. Items not in
// the result keep their state.
std::map<int, bool> EnableItems(const Kab& kab);

// Whether the rules offer command c now; a command they do not decide is
// always offered. Commands check this themselves, since the command line
// reaches them without the menu.
bool ItemEnabled(const Kab& kab, int command);

}  // namespace kab
