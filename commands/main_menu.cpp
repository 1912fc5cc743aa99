/*
 * Builds the program's menu bar as a constant tree of entries and answers lookups on it. Small
 * helpers make single entries, the popup functions group them, and buildMenu joins everything
 * under the top-level popups. The tree is built once, on the first call of KabMenu, and shared
 * from then on. Indicator entries copy their text from the indicator table while the tree is
 * built, so that table must be usable by then. The lookups walk the tree recursively: one flattens
 * it into pointers to its items, the other finds the texts leading to a command.
 */
#include "commands/main_menu.h"

#include "commands/indicator_table.h"

namespace kab {

namespace {

using Kind = MenuEntry::Kind;

// The braces fill MenuEntry by position: kind, command, text, checked, grayed, children, shortcut.
// A field added or moved in the struct must be matched here and in sep and popup.
MenuEntry item(int command, std::string text, bool checked = false) {
  return MenuEntry{Kind::Item, command, std::move(text), checked, false, {}, ""};
}
// An indicator item: its text is its descriptor's.
MenuEntry ind(int command) {
  // findIndicator gives null for a number without a descriptor, and the result is dereferenced at
  // once, so a command may be passed here only if the indicator table holds it.
  return item(command, findIndicator(command)->menuText);
}
// An item of a frequent command, with its keys.
MenuEntry keyed(MenuEntry entry, std::string keys) {
  // Works on its own copy of the entry, so it can wrap a call of item in the middle of a braced
  // list.
  entry.shortcut = std::move(keys);
  return entry;
}
MenuEntry sep() {
  // Separators carry command 0, as popups do, so a search by command must look at the kind as
  // well.
  return MenuEntry{Kind::Separator, 0, "", false, false, {}, ""};
}
MenuEntry popup(std::string text, std::vector<MenuEntry> children) {
  // Takes the children by value and moves them in; a caller with a named vector can hand it over
  // with std::move and must not use it afterwards.
  return MenuEntry{Kind::Popup, 0, std::move(text), false, false, std::move(children), ""};
}
void addRange(std::vector<MenuEntry>& to, int first, int last) {
  // Both ends are included, and the numbers between them must all be indicator commands, since
  // each one goes through ind. When first equals last one item is added; when first is greater,
  // none.
  for (int c = first; c <= last; ++c) to.push_back(ind(c));
}

std::vector<MenuEntry> utilityPopup() {
  // The list ends with a separator because the run of items appended next cannot be written inside
  // the braces. Entries pushed later follow in call order, which is the order shown.
  std::vector<MenuEntry> m = {
      ind(CMD_SOMMA),          ind(CMD_DIFFERENZA),     ind(CMD_PRODOTTO),        ind(CMD_RAPPORTO),        sep(),
      ind(CMD_PROD_VETT_COST), ind(CMD_PROD_MATR_COST), ind(CMD_PROD_MATR_VETT1), ind(CMD_PROD_MATR_VETT2), sep()};
  addRange(m, CMD_SEL_ART1, CMD_SEL_ART10);
  m.push_back(sep());
  m.push_back(ind(CMD_REDISTR));
  return m;
}

std::vector<MenuEntry> accessPopup() {
  return {ind(CMD_OPP_CUMULATIVE),
          ind(CMD_CATCHMENT_2SFCA),
          ind(CMD_CATCHMENT_E2SFCA),
          sep(),
          ind(CMD_ACC_GAUSSIAN),
          ind(CMD_ACC_LOGISTIC),
          ind(CMD_ACC_LINEAR),
          sep(),
          ind(CMD_CALIBRATE_EXPONENTIAL),
          ind(CMD_CALIBRATE_POWER),
          sep(),
          ind(CMD_ACCESS_INEQUALITY)};
}

std::vector<MenuEntry> comparisonPopup() {
  // A blank line made as an item, not a separator: command 0, text " ", grayed. Being of kind
  // Item, it also turns up in menuItems, and plainMenuText turns its text into "", so code going
  // through the items has to expect it.
  MenuEntry blank = item(0, " ");
  blank.grayed = true;
  return {ind(CMD_PERC_COL),
          ind(CMD_PERC_ROW),
          sep(),
          ind(CMD_VAR_PERC_ROW),
          sep(),
          ind(CMD_MEDIO_ROW),
          ind(CMD_MEDIANO),
          ind(CMD_MODALE_ROW),
          sep(),
          ind(CMD_MED_VAR_DEV),
          ind(CMD_MIN_MAX_COL),
          ind(CMD_MIN_MAX_MAT),
          sep(),
          ind(CMD_NORM_MIN_MAX),
          ind(CMD_NORM_ZERO_MAX),
          sep(),
          ind(CMD_IGNORE_DIAG),
          ind(CMD_IGNORE_NULL),
          blank,
          ind(CMD_TOT_MAT_ROW),
          ind(CMD_TOT_MAT_COL),
          ind(CMD_MED_MAT_ROW),
          ind(CMD_MED_MAT_COL),
          ind(CMD_MED_MAT_GLOBAL)};
}

std::vector<MenuEntry> profilePopup() {
  // The indicators sit one level deeper here, so menuPath gives four texts for them:
  // "Indica&tore", "Di Profilo", for example "&Omogeneità", then the item.
  return {popup("&Interrelazioni",
                {ind(CMD_GENERAZIONE), ind(CMD_ATTRAZIONE), sep(), ind(CMD_AUTOCONT_DOM), ind(CMD_AUTOCONT_OFF), sep(),
                 ind(CMD_COMP_MOB_GEN), ind(CMD_COMP_MOB_ATTR), ind(CMD_COMP_MOB_INT)}),
          popup("&Omogeneità", {ind(CMD_OM_SEMP), ind(CMD_OM_COMP)}),
          popup("&Specializzazione", {ind(CMD_SPEC_ZON), ind(CMD_SPEC_REL), ind(CMD_SPEC_ASS), ind(CMD_PLURI_SPEC)})};
}

std::vector<MenuEntry> performancePopup() {
  // Filled before the return because addRange appends to an existing vector. Each one is moved
  // into its popup exactly once below.
  std::vector<MenuEntry> origin, destination, internal;
  addRange(origin, CMD_TRASP1, CMD_TRASP6);
  addRange(destination, CMD_TRASP7, CMD_TRASP12);
  addRange(internal, CMD_TRASP_INT1, CMD_TRASP_INT6);
  return {ind(CMD_ACC_SEMPL),
          ind(CMD_ACC_SEMPL_NETTA),
          ind(CMD_COMPOSITE_ACCESSIBILITY),
          sep(),
          ind(CMD_INF_SEMPL),
          ind(CMD_INF_SEMPL_NETTA),
          ind(CMD_COMPOSITE_INFLUENCE),
          sep(),
          ind(CMD_INDIPENDENZA),
          ind(CMD_INDIPENDENZA_NETTA),
          ind(CMD_COMPOSITE_INDEPENDENCE),
          sep(),
          ind(CMD_POTENZ_FRUIZ),
          ind(CMD_POTENZ_PROD),
          sep(),
          ind(CMD_EFFICACIA),
          sep(),
          popup("Costi di Trasporto",
                {popup("Totali", {ind(CMD_TRASP_TOT1), ind(CMD_TRASP_TOT2)}), popup("Di Origine", std::move(origin)),
                 popup("Di Destinazione", std::move(destination)), popup("Interni", std::move(internal))})};
}

// The order of the entries is the order on screen and the order of searches. The filter and print
// items count up from their first command, so operand 3 is CMD_FILTER_FIRST + 2; those numbers
// must stay consecutive. The two entries passed true, "Per &Comune" and "Converti Per &Somma",
// start with a check mark. The tree holds only this starting state, as KabMenu hands it out const.
std::vector<MenuEntry> buildMenu() {
  return {
      popup("&Zonizzazione",
            {item(CMD_NEW_ZONING, "&Definisci Nuova Zonizzazione..."), sep(), item(CMD_PER_COMUNE, "Per &Comune", true),
             item(CMD_PER_COMUNE_FILTERED, "Per Comune &Filtrato Su Macrozone..."),
             item(CMD_PER_MACROZONE, "Per &Macrozone..."), sep(), item(CMD_CONVERT_SUM, "Converti Per &Somma", true),
             item(CMD_CONVERT_MEAN, "Converti per M&edia")}),
      popup("&Operando", {keyed(item(CMD_OP_NEW, "&Nuovo..."), "Ctrl+N"),
                          keyed(item(CMD_OP_LOAD, "&Carica..."), "Ctrl+O"),
                          keyed(item(CMD_OP_SAVE, "&Salva"), "Ctrl+S"),
                          sep(),
                          item(CMD_FILTER_FIRST, "Filtra &1^ Operando..."),
                          item(CMD_FILTER_FIRST + 1, "Filtra &2^ Operando..."),
                          item(CMD_FILTER_FIRST + 2, "Filtra &3^ Operando..."),
                          item(CMD_FILTER_FIRST + 3, "Filtra &4^ Operando..."),
                          sep(),
                          keyed(item(CMD_PRINT_FIRST, "Stampa 1^ Operando"), "Ctrl+P"),
                          item(CMD_PRINT_FIRST + 1, "Stampa 2^ Operando"),
                          item(CMD_PRINT_FIRST + 2, "Stampa 3^ Operando"),
                          item(CMD_PRINT_FIRST + 3, "Stampa 4^ Operando"),
                          sep(),
                          item(CMD_IMPORT, "Importa 1^ Operando"),
                          item(CMD_EXPORT, "Esporta 1^ Operando"),
                          sep(),
                          item(CMD_IMPORT_ASCII, "Importa 1^ Operando (ASCII)"),
                          item(CMD_EXPORT_ASCII, "Esporta 1^ Operando (ASCII)"),
                          sep(),
                          item(CMD_SAVE_MULTI, "Salva Multicriteri..."),
                          sep(),
                          item(CMD_IMPORT_CSV, "Importa CSV..."),
                          item(CMD_IMPORT_COMMUTING, "Importa Pendolarismo..."),
                          item(CMD_EXPORT_CSV, "Esporta CSV..."),
                          item(CMD_EXPORT_GPKG, "Esporta GeoPackage...")}),
      popup("Indica&tore", {ind(CMD_COEFFICIENTS), sep(), popup("Di &Utilità", utilityPopup()),
                            popup("Di &Confronto", comparisonPopup()), popup("Di Profilo", profilePopup()),
                            popup("Di &Distanza", {ind(CMD_DIST1), ind(CMD_DIST2), ind(CMD_DIST3), sep(),
                                                   ind(CMD_DIST4), ind(CMD_DIST5), ind(CMD_DIST6)}),
                            popup("Di &Performance", performancePopup()), popup("Accessibilità", accessPopup())}),
      popup("&Urbano", {ind(CMD_SURP_ATT), ind(CMD_SURP_PRO), sep(), ind(CMD_RICAVO_POT_TOT), ind(CMD_RICAVO_POT_ART),
                        ind(CMD_RICAVO_UNIT)}),
      popup("&Privato",
            {ind(CMD_POTENZ_FRUIZ_TOT), sep(), ind(CMD_TASSO_FRUIZ1), ind(CMD_TASSO_FRUIZ2), ind(CMD_EFFICACIA_DISTR),
             sep(), ind(CMD_TASSO_UTILIZZO1), ind(CMD_TASSO_UTILIZZO2), ind(CMD_EFFICIENZA_DISTR), sep(),
             ind(CMD_RICAVO_TOT), ind(CMD_RICAVO_ATT), sep(), ind(CMD_SURP_TOT), ind(CMD_SURP_SERV)}),
      popup("Pu&bblico", {ind(CMD_SPESA_TOT_ART), ind(CMD_UT_OFF_ESIST), ind(CMD_COSTO_UNIT_FRUIT_EFF), sep(),
                          ind(CMD_AUTO_SODDISF_TOT), ind(CMD_AUTO_SODDISF_ART), ind(CMD_AUTO_CONT_TOT_FORN),
                          ind(CMD_AUTO_CONT_ART_FORN)}),
      popup("&Grafico",
            {item(CMD_PLOT_OPTIONS, "&Opzioni..."), sep(),
             keyed(item(CMD_PLOT, "&Plotta Ultimo Operando..."), "Ctrl+M"), item(CMD_EXPORT_MAP, "&Esporta Mappa...")}),
      popup("&?",
            {item(CMD_INDICATOR_GUIDE, "Guida agli Indicatori..."), item(CMD_ABOUT, "Informazioni su Corvana...")}),
  };
}

// Stores addresses of entries inside `menu`, not copies. A popup adds its items at the place where
// it stands but is not added itself, and separators match neither test.
void collectItems(const std::vector<MenuEntry>& menu, std::vector<const MenuEntry*>& out) {
  for (const MenuEntry& e : menu) {
    if (e.kind == Kind::Item) out.push_back(&e);
    if (e.kind == Kind::Popup) collectItems(e.children, out);
  }
}

// Appends to `path` the texts down to the item of `command`; false when it is
// not in `menu`.
bool findPath(const std::vector<MenuEntry>& menu, int command, std::vector<std::string>& path) {
  // Entries are tried in order and the first match ends the search, so a command placed twice in
  // the menu gets the path of its earlier place.
  for (const MenuEntry& e : menu) {
    // The kind is tested because separators and popups hold command 0 too; without it a search for
    // 0 could stop at a separator.
    if (e.kind == Kind::Item && e.command == command) {
      path.push_back(e.text);
      return true;
    }
    if (e.kind != Kind::Popup) continue;
    // The popup's text goes in before its children are searched, so the path reads from the
    // outermost popup inwards.
    path.push_back(e.text);
    if (findPath(e.children, command, path)) return true;
    // Takes back the text of a popup that did not hold the command. Searching for "&Somma",
    // "&Zonizzazione" is pushed and popped again before "Indica&tore" and "Di &Utilità" are pushed
    // and stay. Without this step the path would list every popup tried on the way.
    path.pop_back();
  }
  return false;
}

}  // namespace

const std::vector<MenuEntry>& KabMenu() {
  // A local static is initialised at the first call, once even if several threads arrive together.
  // The entries never move afterwards, so pointers and references into the tree can be kept while
  // the program runs.
  static const std::vector<MenuEntry> menu = buildMenu();
  return menu;
}

// The pointers returned lead into `menu`, so the vector passed must outlive them and stay
// unchanged. With KabMenu() that holds; a temporary vector would leave them dangling.
std::vector<const MenuEntry*> menuItems(const std::vector<MenuEntry>& menu) {
  std::vector<const MenuEntry*> out;
  collectItems(menu, out);
  return out;
}

std::string plainMenuText(const std::string& text) {
  std::string out;
  // Drops every "&", wherever it stands, then trims blanks at the end only: "Di &Utilità" becomes
  // "Di Utilità", and a text of blanks alone becomes empty. Comparing single bytes is sound for
  // UTF-8, because the bytes of an accented letter never equal "&" or a blank.
  for (const char c : text)
    if (c != '&') out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> menuPath(int command) {
  std::vector<std::string> path;
  // The returned flag can be ignored: a failed search has popped all it pushed, so the path is
  // empty exactly when no item has the command.
  findPath(KabMenu(), command, path);
  return path;
}

}  // namespace kab
