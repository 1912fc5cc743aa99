// The guide to the indicators: the descriptors' texts laid out for
// corvana-cli's "aiuto", the window's guide and docs/indicatori.md, and the
// search that finds an indicator by any word of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/indicator_table.h"

namespace kab {

// A note that holds for every indicator: the notation, divisions by zero,
// single precision. Told once, before the indicators.
struct GuideNote {
  const char* title;
  const char* text;
};
const std::vector<GuideNote>& guideNotes();

// One part of an indicator's guide: "Menu", "Misura", "Formula", "Operandi",
// "Unità", "Risultato", and its text.
struct GuideSection {
  std::string label;
  std::string text;
};
std::vector<GuideSection> guideSections(const IndicatorDescriptor& command);

// The indicator commands in menu order, each once.
std::vector<const IndicatorDescriptor*> guideOrder();

// The menu path without mnemonics: "Indicatore > Di Confronto > Percentuale di Colonna".
std::string menuPathText(int command);

// "333  Accessibilità Semplice", then each section, wrapped for a terminal.
std::string guideText(const IndicatorDescriptor& command);
// The notes, then one line per indicator: number, menu text, what it measures.
std::string guideIndexText();
// docs/indicatori.md: the notes, then every indicator by menu.
std::string guideMarkdown();

// Lower case without accents or apostrophes, so that "Accessibilità",
// "accessibilita" and "accessibilita'" read the same.
std::string searchFolded(std::string_view text);
// Whether every word of `query` occurs in the command's texts, folded.
bool guideMatches(const IndicatorDescriptor& command, const std::string& query);
// Whether every word of `query` occurs in the notes, folded.
bool notesMatch(const std::string& query);

}  // namespace kab
