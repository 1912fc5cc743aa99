/*
 * Flattens the window's menu into rows telling what each command needs, what it makes and how the
 * command line reaches it, and hands out the indicator guides. MenuCommands walks the menu tree
 * depth first through collect, which builds each path and passes each numbered item to entryFor.
 * There the facts come from the indicator's descriptor or, for the other commands, from the table
 * written here. CommandListText and CommandListJson only format the finished entries. GuideText
 * and GuideIndex do not use those entries: they read the descriptors again, so either part can be
 * called without the other.
 */
#include "app/cli/command_list.h"

#include <map>

#include "app/cli/cli_options.h"
#include "app/cli/json.h"
#include "commands/indicator_guide.h"
#include "commands/indicator_table.h"
#include "commands/main_menu.h"

namespace cli {

namespace {

// The third answer covers a value that is neither of the two types, so an input that takes either
// one can be listed too.
const char* typeName(int type) {
  return type == kab::kPuntuale ? "Puntuale" : type == kab::kRelazionale ? "Relazionale" : "qualsiasi";
}

// Gives the words that follow "con" in indicatorMakes. There is no default label, so a compiler
// can warn when a new enumerator is not handled; the return after the switch serves a value
// outside the four.
std::string articulationsOfResult(kab::ResultArts arts) {
  switch (arts) {
    case kab::ResultArts::FirstOperand:
      return "le articolazioni del 1^ operando";
    case kab::ResultArts::One:
      return "una articolazione";
    case kab::ResultArts::FirstLessOne:
      return "una articolazione meno del 1^ operando";
    case kab::ResultArts::SecondOperand:
      return "le articolazioni del 2^ operando";
  }
  return "";
}

// Only the Result kind reads resultType, arts and rows; the other kinds return a fixed phrase. A
// Puntuale result with ResultArts::One reads "operando Puntuale con una articolazione".
std::string indicatorMakes(const kab::IndicatorDescriptor& d) {
  switch (d.kind) {
    case kab::IndicatorKind::List:
      return "righe di statistiche (sull'uscita)";
    case kab::IndicatorKind::Composite:
      return "operando Puntuale di una articolazione al posto degli operandi";
    case kab::IndicatorKind::Setting:
      return "impostazione";
    case kab::IndicatorKind::Result:
      break;
  }
  std::string makes = std::string("operando ") + typeName(d.resultType) + " con " + articulationsOfResult(d.arts);
  // Such a result also changes the zoning in use, which the user must know before giving the next
  // command.
  if (d.rows == kab::ResultRows::FilterZones)
    makes += ", per zona della zonizzazione filtro, che diventa la zonizzazione in uso";
  return makes;
}

// Plain pointers are enough because the table holds string literals, which live as long as the
// program; entryFor copies them into the entry's strings.
struct OtherCommand {
  const char* operands;  // what the command works on
  const char* makes;
  const char* commandLine;
};

// The commands of the menu that are not indicators.
const std::map<int, OtherCommand>& otherCommands() {
  // Built at the first call and constant afterwards. A key written twice would be dropped without
  // a word, the first row staying. The filter and print commands take four consecutive numbers
  // each, one per operand, so their rows are keyed by an offset from the first.
  static const std::map<int, OtherCommand> table = {
      {kab::CMD_NEW_ZONING, {"", "file di zonizzazione .KAB", "solo nella finestra"}},
      {kab::CMD_PER_COMUNE, {"", "modo per comune", "modo di partenza di ogni verbo"}},
      {kab::CMD_PER_MACROZONE, {"operandi per comune", "operandi per macrozona", "--zonizzazione NOME"}},
      {kab::CMD_PER_COMUNE_FILTERED, {"", "modo per comune filtrato su macrozone", "--filtro NOME"}},
      {kab::CMD_CONVERT_SUM, {"", "conversione per somma", "--somma"}},
      {kab::CMD_CONVERT_MEAN, {"", "conversione per media", "--media"}},
      {kab::CMD_OP_NEW, {"", "operando vuoto", "importa senza --su"}},
      {kab::CMD_OP_LOAD,
       {"da 1 a 10 file dello stesso tipo", "operando", "OPERANDO (FILE+FILE... per piu' articolazioni)"}},
      {kab::CMD_OP_SAVE, {"operandi di una articolazione", "file d'operando NOME.EST", "--salva NOME"}},
      {kab::CMD_FILTER_FIRST, {"1^ operando", "operando filtrato su una zona", "--filtro NOME --zona ZONA"}},
      {kab::CMD_FILTER_FIRST + 1, {"2^ operando", "operando filtrato su una zona", "--filtro NOME --zona ZONA"}},
      {kab::CMD_FILTER_FIRST + 2, {"3^ operando", "operando filtrato su una zona", "--filtro NOME --zona ZONA"}},
      {kab::CMD_FILTER_FIRST + 3, {"4^ operando", "operando filtrato su una zona", "--filtro NOME --zona ZONA"}},
      {kab::CMD_PRINT_FIRST, {"1^ operando", "tabella stampata", "stampa OPERANDO --pdf FILE"}},
      {kab::CMD_PRINT_FIRST + 1, {"2^ operando", "tabella stampata", "solo nella finestra"}},
      {kab::CMD_PRINT_FIRST + 2, {"3^ operando", "tabella stampata", "solo nella finestra"}},
      {kab::CMD_PRINT_FIRST + 3, {"4^ operando", "tabella stampata", "solo nella finestra"}},
      {kab::CMD_IMPORT,
       {"1^ operando, una articolazione", "valori da un file di censimento o di flussi .TXT",
        "importa censimento|flussi FILE"}},
      {kab::CMD_EXPORT, {"1^ operando, una articolazione", "file di esportazione .OUT", "esporta OPERANDO --out NOME"}},
      {kab::CMD_EXPORT_ASCII,
       {"1^ operando per comune, una articolazione", "file ASCII .ASC", "esporta OPERANDO --ascii NOME"}},
      {kab::CMD_IMPORT_ASCII,
       {"1^ operando per comune, una articolazione", "valori da un file ASCII .ASC", "importa ascii FILE"}},
      {kab::CMD_SAVE_MULTI,
       {"operandi Puntuale di una articolazione", "file multicriteri .MCR in MULTI",
        "esporta OPERANDO... --multicriteri NOME"}},
      {kab::CMD_IMPORT_CSV, {"", "operando da un file CSV", "importa-csv FILE"}},
      {kab::CMD_IMPORT_COMMUTING,
       {"", "operando Relazionale dalla matrice del pendolarismo", "importa-pendolarismo FILE"}},
      {kab::CMD_EXPORT_CSV, {"1^ operando", "file CSV", "--csv FILE [--punto-decimale]"}},
      {kab::CMD_PLOT, {"ultimo operando", "mappa tematica in una finestra", "solo nella finestra (mappa la esporta)"}},
      {kab::CMD_PLOT_OPTIONS,
       {"", "opzioni della mappa", "mappa --scala, --classi, --limiti, --colori, --bn, --conteggi"}},
      {kab::CMD_EXPORT_MAP,
       {"ultimo operando", "immagine della mappa .png, .svg o .pdf", "mappa OPERANDO --png|--svg|--pdf FILE"}},
      {kab::CMD_PRINT_MAP, {"ultimo operando", "mappa stampata", "solo nella finestra"}},
      {kab::CMD_COEFFICIENTS, {"", "coefficienti", "--beta, --mu, --alfabeta, --tlim"}},
      {kab::CMD_IGNORE_DIAG, {"", "matrici al netto della diagonale principale (396-400)", "--ignora-diagonale"}},
      {kab::CMD_IGNORE_NULL, {"", "matrici al netto degli elementi nulli (396-400)", "--ignora-nulli"}},
      {kab::CMD_INDICATOR_GUIDE, {"", "guida agli indicatori in una finestra", "aiuto indicatori, aiuto N"}},
      {kab::CMD_ABOUT, {"", "finestra delle informazioni sul programma", "--version"}},
  };
  return table;
}

// A Setting has a descriptor but is no result of calcola, so it goes on to the table with the
// other commands. For a table row the operand text lands in needs and operands stays empty. A
// number found in neither place keeps its path, with the remaining texts empty.
CommandEntry entryFor(int number, const std::string& path) {
  // The values follow the order of CommandEntry's fields: number, path, operands, needs, makes,
  // command line. Moving a field in the struct means changing this line too.
  CommandEntry e{number, path, {}, "", "", ""};
  const kab::IndicatorDescriptor* d = kab::findIndicator(number);
  if (d && d->kind != kab::IndicatorKind::Setting) {
    for (const int type : d->inputs) e.operands.push_back(typeName(type));
    e.needs = kab::conditionText(*d);
    if (kab::wantsWholeFirstOperandFiltering(*d)) e.needs += " (--filtro NOME senza --zona)";
    e.makes = indicatorMakes(*d);
    e.commandLine = "calcola " + std::to_string(number);
    return e;
  }
  if (const auto it = otherCommands().find(number); it != otherCommands().end()) {
    e.needs = it->second.operands;
    e.makes = it->second.makes;
    e.commandLine = it->second.commandLine;
  }
  return e;
}

// Appends to out in menu order. A popup gives no entry of its own, only a longer path for its
// children; entries of another kind, and items with command 0, are passed over.
void collect(const std::vector<kab::MenuEntry>& entries, const std::string& path, std::vector<CommandEntry>& out) {
  for (const kab::MenuEntry& e : entries) {
    // At the top level the text stands alone, so no path begins with " > ".
    const std::string here = path.empty() ? kab::plainMenuText(e.text) : path + " > " + kab::plainMenuText(e.text);
    if (e.kind == kab::MenuEntry::Kind::Popup)
      collect(e.children, here, out);
    else if (e.kind == kab::MenuEntry::Kind::Item && e.command != 0)
      out.push_back(entryFor(e.command, here));
  }
}

}  // namespace

std::vector<CommandEntry> MenuCommands() {
  std::vector<CommandEntry> out;
  collect(kab::KabMenu(), "", out);
  return out;
}

// The last step of the path is the item's own text. The test for an empty path comes first because
// back() on an empty vector is undefined.
std::string MenuText(int number) {
  const std::vector<std::string> path = kab::menuPath(number);
  return path.empty() ? "" : kab::plainMenuText(path.back());
}

// The number stands at the start of its line and the details begin with a tab, so a reader can
// tell where an entry starts. Operands and needs are left out when empty, while "fa" and "riga di
// comando" are written in any case.
std::string CommandListText(const std::vector<CommandEntry>& entries) {
  std::string out;
  for (const CommandEntry& e : entries) {
    out += std::to_string(e.number) + "\t" + e.menuPath + "\n";
    std::string operands;
    for (const std::string& t : e.operands) operands += (operands.empty() ? "" : ", ") + t;
    if (!operands.empty()) out += "\toperandi: " + operands + "\n";
    if (!e.needs.empty()) out += "\trichiede: " + e.needs + "\n";
    out += "\tfa: " + e.makes + "\n";
    out += "\triga di comando: " + e.commandLine + "\n";
  }
  return out;
}

// Unlike the text form, it keeps all six keys for each entry, with an empty string or array where
// there is nothing to tell, so a reader need not test for a key.
std::string CommandListJson(const std::vector<CommandEntry>& entries) {
  Json commands = Json::array();
  for (const CommandEntry& e : entries)
    commands.push_back({{"numero", e.number},
                        {"menu", e.menuPath},
                        {"operandi", e.operands},
                        {"richiede", e.needs},
                        {"risultato", e.makes},
                        {"riga_di_comando", e.commandLine}});
  return JsonLine({{"comandi", commands}});
}

namespace {

// Shared by GuideText and GuideIndex, so one guide has the same keys alone or in the list.
Json guideJson(const kab::IndicatorDescriptor& d) {
  const kab::IndicatorGuide& g = d.guide;
  return {{"numero", d.command},    {"menu", kab::menuPathText(d.command)},
          {"misura", g.measures},   {"formula", g.formula},
          {"operandi", g.operands}, {"unita", g.units},
          {"risultato", g.result}};
}

}  // namespace

// Both tests are needed: the first guards the dereference below, the second turns away an
// indicator that has a descriptor but no place in the menu.
std::string GuideText(int number, bool json) {
  const kab::IndicatorDescriptor* d = kab::findIndicator(number);
  if (!d || kab::menuPath(number).empty())
    throw UsageError("aiuto: " + std::to_string(number) +
                     " non e' un indicatore del menu (corvana-cli aiuto indicatori li elenca)");
  return json ? JsonLine(guideJson(*d)) : kab::guideText(*d);
}

// The text form comes whole from kab::guideIndexText. The JSON form is put together here, the
// general notes apart from the indicators, which follow kab::guideOrder.
std::string GuideIndex(bool json) {
  if (!json) return kab::guideIndexText();
  Json notes = Json::array(), indicators = Json::array();
  for (const kab::GuideNote& n : kab::guideNotes()) notes.push_back({{"titolo", n.title}, {"testo", n.text}});
  for (const kab::IndicatorDescriptor* d : kab::guideOrder()) indicators.push_back(guideJson(*d));
  return JsonLine({{"note", notes}, {"indicatori", indicators}});
}

}  // namespace cli
