/*
 * Turns the texts held in the indicators' descriptors into a terminal page for one command, an
 * index and a Markdown document, and searches them by word. guideSections gives one command's
 * parts in their fixed order, and the page, the document and the search all read from it.
 * guideOrder walks the menu tree, so both the index and the document follow the menu and leave out
 * a command that has no item there. The search folds the query and the texts with the same
 * function before it compares them. Nothing is kept between calls except the notes, which are
 * built once.
 */
#include "commands/indicator_guide.h"

#include <algorithm>
#include <sstream>

#include "commands/main_menu.h"

namespace kab {

namespace {

constexpr std::size_t kWidth = 94;  // columns of a terminal line, as the usages are laid out

// Characters, not bytes: a UTF-8 continuation byte adds no column.
std::size_t columns(const std::string& text) {
  // Example: "È" is the two bytes C3 88; C3 & C0 gives C0 and adds 1, 88 & C0 gives 80 and adds 0.
  // A combining mark, as in "x̄", is a character of its own and adds 1, so such a line may break a
  // little early.
  std::size_t n = 0;
  for (const unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// `first` then the words of `text`, in lines of at most kWidth columns; the
// lines after the first begin with `indent` blanks.
std::string wrapped(const std::string& first, const std::string& text, std::size_t indent) {
  std::string out, line = first;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    // The added 1 is the blank before the word: a line of 90 columns still takes a word of 3 (94)
    // but not one of 4 (95). The second test keeps a line that holds no more than its indent from
    // being flushed, so a word wider than the line stands whole instead of following an empty
    // line.
    if (columns(line) + 1 + columns(w) > kWidth && columns(line) > indent) {
      out += line + "\n";
      line = std::string(indent, ' ') + w;
    } else {
      line += (line.empty() || line.back() == ' ' ? "" : " ") + w;
    }
  }
  return out + line + "\n";
}

// Markdown takes these characters for its own.
std::string markdownEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // The set is plain ASCII, and no byte of a longer UTF-8 character falls in it, so going byte
    // by byte splits no letter. "O*i" becomes "O\*i".
    if (std::string_view("\\`*_<[]#|").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string caption(const IndicatorDescriptor& command) {
  return std::to_string(command.command) + "  " + captionOf(command);
}

// Whether every word of `query` occurs in `texts`, both folded.
bool wordsFound(const std::string& texts, const std::string& query) {
  // Words match as substrings, in any order, so "access" finds "accessibilita". An empty query has
  // no word to miss and matches everything.
  const std::string haystack = searchFolded(texts);
  std::istringstream words(searchFolded(query));
  for (std::string w; words >> w;)
    if (haystack.find(w) == std::string::npos) return false;
  return true;
}

// The popups above the command's item: "Indicatore > Di Confronto".
std::string menuGroup(int command) {
  const std::vector<std::string> path = menuPath(command);
  std::string group;
  // The last step of the path is the item itself and is left out. Writing the test as k + 1 <
  // size() keeps an empty path from wrapping size() - 1 round to a huge number.
  for (std::size_t k = 0; k + 1 < path.size(); ++k) group += (k ? " > " : "") + plainMenuText(path[k]);
  return group;
}

void collect(const std::vector<MenuEntry>& menu, std::vector<const IndicatorDescriptor*>& out) {
  for (const MenuEntry& e : menu) {
    if (e.kind == MenuEntry::Kind::Popup) collect(e.children, out);
    if (e.kind != MenuEntry::Kind::Item) continue;
    const IndicatorDescriptor* d = findIndicator(e.command);
    // An item without a descriptor is passed over, and a command met again keeps its first place.
    // The pointers lead into the table that lasts for the run, so comparing addresses is enough.
    if (d && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
  }
}

}  // namespace

const std::vector<GuideNote>& guideNotes() {
  static const std::vector<GuideNote> notes = {
      {"Notazione",
       "i, j, h, k sono zone: i l'origine o la residenza (la riga), j la destinazione o il servizio (la colonna); v "
       "è un'articolazione, N il numero delle articolazioni e Z quello delle zone. Fij (Fijv nell'articolazione v) è "
       "il valore da i a j di un operando Relazionale di flussi; Dij una distanza, un tempo o un costo unitario da i "
       "a j; Wij un peso della relazione da i a j (per esempio exp(−β · Dij)). Oi e Dj sono i totali d'origine e di "
       "destinazione: Oi = Σj Fij i flussi generati da i e Dj = Σi Fij quelli attratti da j, gli interni Fii e Fjj "
       "compresi; nelle misure di accessibilità Dj sono le opportunità della destinazione j (residenti, addetti, "
       "servizi). Le lettere con un solo indice (Xi, Pi, "
       "Sj...) sono valori di un operando Puntuale, Xiv nell'articolazione v. Σj somma su tutte le zone j, Σj≠i su "
       "tutte tranne i. β(v) e μ(v) sono i coefficienti di «Coefficienti...» (--beta, --mu), uno per articolazione. "
       "R è il risultato, A un'accessibilità."},
      {"Divisioni per zero",
       "Dove la guida non dice altro, una divisione per zero dà 100000000 (1.0e8; in una percentuale 1.0e10), o 0 "
       "quando anche il numeratore è 0."},
      {"Precisione",
       "I valori sono tenuti in singola precisione (32 bit, circa sette cifre significative) e le somme si accumulano "
       "in singola precisione, zona dopo zona. Le statistiche stampano sei decimali: «Media: 9611.608398» vale "
       "9611.608, e le cifre oltre la settima non vanno lette."},
  };
  return notes;
}

std::vector<GuideSection> guideSections(const IndicatorDescriptor& command) {
  const IndicatorGuide& g = command.guide;
  return {{"Menu", menuPathText(command.command)},
          {"Misura", g.measures},
          {"Formula", g.formula},
          {"Operandi", g.operands},
          {"Unità", g.units},
          {"Risultato", g.result}};
}

std::vector<const IndicatorDescriptor*> guideOrder() {
  std::vector<const IndicatorDescriptor*> order;
  collect(KabMenu(), order);
  return order;
}

std::string menuPathText(int command) {
  const std::string group = menuGroup(command);
  const std::vector<std::string> path = menuPath(command);
  // An empty path has no back() to read, so it must leave before the last line.
  if (path.empty()) return "";
  return (group.empty() ? "" : group + " > ") + plainMenuText(path.back());
}

std::string guideText(const IndicatorDescriptor& command) {
  std::string out = caption(command) + "\n";
  for (const GuideSection& s : guideSections(command)) out += wrapped("  " + s.label + ": ", s.text, 4);
  return out;
}

std::string guideIndexText() {
  std::string out = "Guida agli indicatori: corvana-cli aiuto N descrive il comando N.\n\n";
  for (const GuideNote& n : guideNotes()) out += wrapped(std::string(n.title) + ". ", n.text, 0) + "\n";
  for (const IndicatorDescriptor* d : guideOrder())
    out += std::to_string(d->command) + "\t" + captionOf(*d) + "\t" + d->guide.measures + "\n";
  return out;
}

std::string guideMarkdown() {
  std::string out =
      "# Guida agli indicatori\n\n"
      "Generata dagli indicatori del programma con `tools/make_guide.sh` (`corvana-cli aiuto indicatori "
      "--markdown`): non si modifica a mano.\n";
  for (const GuideNote& n : guideNotes())
    out += "\n## " + std::string(n.title) + "\n\n" + markdownEscaped(n.text) + "\n";
  std::string group;
  for (const IndicatorDescriptor* d : guideOrder()) {
    // Menu order keeps the commands of a popup together, so a heading is written only when the
    // group differs from that of the command before.
    if (const std::string here = menuGroup(d->command); here != group) {
      group = here;
      out += "\n## " + markdownEscaped(group) + "\n";
    }
    out += "\n### " + markdownEscaped(caption(*d)) + "\n\n";
    // The heading above already tells the menu path. The test goes by the label that guideSections
    // writes, so the two have to change together.
    for (const GuideSection& s : guideSections(*d))
      if (s.label != "Menu") out += "- **" + s.label + ":** " + markdownEscaped(s.text) + "\n";
  }
  return out;
}

std::string searchFolded(std::string_view text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = text[k];
    // Dropped, not turned into a blank: "dell'offerta" becomes "dellofferta", and "offerta" is
    // still found in it.
    if (c == '\'') continue;
    if (c == 0xE2 && text.substr(k, 3) == "\u2019") {  // the typographic apostrophe
      k += 2;
      continue;
    }
    if (c == 0xC3 && k + 1 < text.size()) {  // a letter of Latin-1 with an accent, either case
      // Setting bit 0x20 brings upper case to lower: "È" is C3 88, 88 | 20 is A8, the same as "è",
      // and gives "e". Bytes outside the five vowel ranges, such as those of "ç", leave base null
      // and are copied unchanged.
      const unsigned char letter = static_cast<unsigned char>(text[k + 1]) | 0x20;
      const char* base = letter >= 0xA0 && letter <= 0xA5   ? "a"
                         : letter >= 0xA8 && letter <= 0xAB ? "e"
                         : letter >= 0xAC && letter <= 0xAF ? "i"
                         : letter >= 0xB2 && letter <= 0xB6 ? "o"
                         : letter >= 0xB9 && letter <= 0xBC ? "u"
                                                            : nullptr;
      if (base) {
        out += base;
        ++k;
        continue;
      }
    }
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
  return out;
}

// The command's number is searched too, so "333" finds command 333 and also the commands whose
// texts refer to it. The sections' labels are not searched.
bool guideMatches(const IndicatorDescriptor& command, const std::string& query) {
  std::string texts = std::to_string(command.command);
  for (const GuideSection& s : guideSections(command)) texts += " " + s.text;
  return wordsFound(texts, query);
}

bool notesMatch(const std::string& query) {
  std::string texts;
  for (const GuideNote& n : guideNotes()) texts += std::string(n.title) + " " + n.text + " ";
  return wordsFound(texts, query);
}

}  // namespace kab
