/*
 * Builds the menu bar once as a tree of values and looks up the texts of indicator commands. The
 * texts sit in one table keyed by command number; small helpers turn numbers into entries and the
 * popup functions arrange them, so an indicator's text is written in one place whatever its
 * position on screen. KabMenu keeps the finished tree, and menuItems flattens a tree into pointers
 * to its entries. Table and tree are made at first use and do not change afterwards, which keeps
 * references and pointers into them valid.
 */
#include "resources/kab_menu.h"

#include <map>

namespace kab {

namespace {

// The keys run without a gap from 300 to 405 and from 10000 to 10005, and addRange counts on that.
// A text is no key: 342 to 347, 348 to 353 and 368 to 373 have the same six texts, and only the
// popup around them tells origin, destination and internal costs apart.
const std::map<int, std::string>& indicatorTexts() {
  static const std::map<int, std::string> texts = {
    {300, "Percentuale di &Colonna"},
    {301, "Percentuale di &Riga"},
    {302, "Mobilità (Indice di &Generazione) "},
    {303, "Mobilità (Indice di &Attrazione) "},
    {304, "&Autocontenimento Della Mobilità Attratta"},
    {305, "&Autocontenimento Della Mobilità Generata"},
    {306, "Composizione Mobilità &Generata"},
    {307, "Composizione Mobilità A&ttratta"},
    {308, "Composizione Mobilità &Interna"},
    {309, "Omogeneità &Semplice"},
    {310, "Omogeneità &Composta"},
    {311, "Specializzazione &Zonale"},
    {312, "Specializzazione &Relativa"},
    {313, "Specializzazione &Assoluta"},
    {314, "&Plurispecializzazione"},
    {315, "&Media-Varianza-Dev. Std. di Colonna"},
    {316, "&Valore Min-Max di Colonna"},
    {317, "Valore Me&diano di Riga"},
    {318, "&Somma"},
    {319, "&Differenza"},
    {320, "&Prodotto"},
    {321, "&Rapporto"},
    {322, "&Variazione Percentuale di Riga"},
    {323, "Valore Med&io di Riga"},
    {324, "Valore Moda&le di Riga"},
    {325, "Normalizzazione Min-Ma&x"},
    {326, "Normalizzazione &Zero-Max"},
    {327, "Esponenziale &Articolata"},
    {328, "Esponenziale Totale (&1)"},
    {329, "Esponenziale Totale (&2)"},
    {330, "Di &Potenza Articolata"},
    {331, "Di Potenza To&tale (1)"},
    {332, "Di Potenza Tota&le (2)"},
    {333, "&Accessibilità Semplice"},
    {334, "Accessibilità  Semplice &Netta"},
    {335, "&Influenza Semplice"},
    {336, "Influenza Semplice Ne&tta"},
    {337, "Indipenden&za Semplice"},
    {338, "Indipendenza N&etta"},
    {339, "Livello Potenziale di &Fruizione"},
    {340, "Livello Potenziale di &Produzione"},
    {341, "E&fficacia-Efficienza"},
    {342, "Costo di Trasp. Art."},
    {343, "Costo Gen. di Trasp."},
    {344, "Costo Medio di Trasp. Art."},
    {345, "Costo Medio Gen."},
    {346, "Costo Medio di Trasp. Procapite Art."},
    {347, "Costo Medio Gen. di Trasp. Procapite"},
    {348, "Costo di Trasp. Art."},
    {349, "Costo Gen. di Trasp."},
    {350, "Costo Medio di Trasp. Art."},
    {351, "Costo Medio Gen."},
    {352, "Costo Medio di Trasp. Procapite Art."},
    {353, "Costo Medio Gen. di Trasp. Procapite"},
    {354, "Surplus Atteso"},
    {355, "Surplus Procapite"},
    {356, "Indice di Ricavo Potenziale Totale"},
    {357, "Indice di Ricavo Potenziale Articolato"},
    {358, "Seleziona &1^  Articolazione"},
    {359, "Seleziona &2^  Articolazione"},
    {360, "Seleziona &3^  Articolazione"},
    {361, "Seleziona &4^  Articolazione"},
    {362, "Seleziona &5^  Articolazione"},
    {363, "Seleziona &6^  Articolazione"},
    {364, "Seleziona &7^  Articolazione"},
    {365, "Seleziona &8^  Articolazione"},
    {366, "Seleziona &9^  Articolazione"},
    {367, "Seleziona 1&0^ Articolazione"},
    {368, "Costo di Trasp. Art."},
    {369, "Costo Gen. di Trasp."},
    {370, "Costo Medio di Trasp. Art."},
    {371, "Costo Medio Gen."},
    {372, "Costo Medio di Trasp. Procapite Art."},
    {373, "Costo Medio Gen. di Trasp. Procapite"},
    {374, "Costo Medio Tot. Trasp. Art."},
    {375, "Costo Medio Tot. Trasp."},
    {376, "Livello &Potenziale di Offerta Tot."},
    {377, "Tasso &Articolato Di Fruizione Servizio"},
    {378, "Tasso &Totale Di Fruizione Servizio"},
    {379, "&Efficacia Distributiva"},
    {380, "Tasso Articolato di &Utilizzo Servizio"},
    {381, "Tasso Totale di U&tilizzo Servizio"},
    {382, "Efficien&za Distributiva"},
    {383, "Ricavo Tota&le"},
    {384, "Ricavo Atte&so"},
    {385, "Spesa Totale &Articolata"},
    {386, "Utilizzo &Offerta Esistente"},
    {387, "Costo Per Unita' di &Fruitori Effettivi"},
    {388, "&Autosoddisfacimento Tot. Cond."},
    {389, "Autosoddisfacimento A&rt. Cond."},
    {390, "Autoconten&imento Tot. Cond."},
    {391, "Autocontenim&ento Ar&t. Cond."},
    {392, "Indice di Ricavo Per Unità di Servizio Offerto"},
    {393, "Surplus Totale"},
    {394, "Surplus Dei Servizi"},
    {395, "Valore Min-Max Matricia&le"},
    {396, "Totale matriciale di riga"},
    {397, "Totale matriciale di colonna"},
    {398, "Media matriciale di riga"},
    {399, "Media matriciale di colonna"},
    {400, "Media matriciale globale"},
    {401, "Prodotto Vettore x Costante"},
    {402, "Prodotto Matrice x Costante"},
    {403, "Prodotto Matrice x Vettore (Per Righe)"},
    {404, "Prodotto Matrice x Vettore (Per Colonne)"},
    {405, "Ridistribizione Marginali"},
    {10000, "Coefficienti..."},
    {10001, "Accessibilità &Composita"},
    {10002, "Influenza Com&posita"},
    {10003, "Indipendenza Composi&ta"},
    {10004, "Al Netto Della Diagonale Principale"},
    {10005, "Al Netto Degli Elementi Nulli"},
  };
  return texts;
}

using Kind = MenuEntry::Kind;

// The values follow the order of the fields in MenuEntry, here and in sep and popup, so a field
// added in the middle of the struct would shift them all.
MenuEntry item(int command, std::string text, bool checked = false) {
  return MenuEntry{Kind::Item, command, std::move(text), checked, false, {}};
}
// A number missing from the table gives an entry with an empty text and no error, so a mistyped
// command shows up as a blank line in the menu.
MenuEntry ind(int command) { return item(command, indicatorMenuText(command)); }
MenuEntry sep() { return MenuEntry{Kind::Separator, 0, "", false, false, {}}; }
// Takes the children by value so that a finished list can be moved in, as performancePopup does.
MenuEntry popup(std::string text, std::vector<MenuEntry> children) {
  return MenuEntry{Kind::Popup, 0, std::move(text), false, false, std::move(children)};
}
// Both ends belong to the range: 342 to 347 adds six entries. When first is greater than last,
// nothing is added.
void addRange(std::vector<MenuEntry>& to, int first, int last) {
  for (int c = first; c <= last; ++c) to.push_back(ind(c));
}

std::vector<MenuEntry> utilityPopup() {
  std::vector<MenuEntry> m = {ind(318), ind(319), ind(320), ind(321), sep(),
                              ind(401), ind(402), ind(403), ind(404), sep()};
  // The ten "Seleziona" entries: the command less 357 is the number in the text, so 358 selects
  // the first and 367 the tenth.
  addRange(m, 358, 367);
  m.push_back(sep());
  m.push_back(ind(405));
  return m;
}

// The order on screen does not follow the numbers: 317 stands between 323 and 324, and the two "Al
// Netto" entries, 10004 and 10005, come before 396.
std::vector<MenuEntry> comparisonPopup() {
  // A grayed line with a blank for text. It is an Item and not a Separator, so menuItems returns
  // it as well, with command 0: code that goes through the items must expect a 0 that stands for
  // no command.
  MenuEntry blank = item(0, " ");
  blank.grayed = true;
  return {ind(300), ind(301), sep(), ind(322), sep(), ind(323), ind(317), ind(324), sep(),
          ind(315), ind(316), ind(395), sep(), ind(325), ind(326), sep(), ind(10004), ind(10005),
          blank, ind(396), ind(397), ind(398), ind(399), ind(400)};
}

// The three inner popups together cover 302 to 314, each number once.
std::vector<MenuEntry> profilePopup() {
  return {popup("&Interrelazioni", {ind(302), ind(303), sep(), ind(304), ind(305), sep(), ind(306),
                                    ind(307), ind(308)}),
          popup("&Omogeneità", {ind(309), ind(310)}),
          popup("&Specializzazione", {ind(311), ind(312), ind(313), ind(314)})};
}

// The three lists of six have equal texts, so putting a range under the wrong title would not show
// in the labels. The ranges are not adjacent: 354 to 367 belong to other popups.
std::vector<MenuEntry> performancePopup() {
  std::vector<MenuEntry> origin, destination, internal;
  addRange(origin, 342, 347);
  addRange(destination, 348, 353);
  addRange(internal, 368, 373);
  return {ind(333), ind(334), ind(10001), sep(), ind(335), ind(336), ind(10002), sep(),
          ind(337), ind(338), ind(10003), sep(), ind(339), ind(340), sep(), ind(341), sep(),
          popup("Costi di Trasporto", {popup("Totali", {ind(374), ind(375)}),
                                       popup("Di Origine", std::move(origin)),
                                       popup("Di Destinazione", std::move(destination)),
                                       popup("Interni", std::move(internal))})};
}

// The command numbers are written out and have to be kept equal to the Command enum by hand,
// because its header is not included here. The checks are the state at the start: 110 is marked
// among 110 to 112, and 113 among 113 and 114. The mnemonics of the bar are Z, O, t, U, P, b and
// G, all different; a new popup needs a letter outside these.
std::vector<MenuEntry> buildMenu() {
  return {
      popup("&Zonizzazione",
            {item(100, "&Definisci Nuova Zonizzazione..."), sep(), item(110, "Per &Comune", true),
             item(112, "Per Comune &Filtrato Su Macrozone..."), item(111, "Per &Macrozone..."), sep(),
             item(113, "Converti Per &Somma", true), item(114, "Converti per M&edia")}),
      popup("&Operando",
            {item(200, "&Nuovo..."), item(201, "&Carica..."), item(202, "&Salva"), sep(),
             item(230, "Filtra &1^ Operando..."), item(231, "Filtra &2^ Operando..."),
             item(232, "Filtra &3^ Operando..."), item(233, "Filtra &4^ Operando..."), sep(),
             item(234, "Stampa 1^ Operando"), item(235, "Stampa 2^ Operando"),
             item(236, "Stampa 3^ Operando"), item(237, "Stampa 4^ Operando"), sep(),
             item(238, "Importa 1^ Operando"), item(239, "Esporta 1^ Operando"), sep(),
             item(241, "Importa 1^ Operando (ASCII)"), item(240, "Esporta 1^ Operando (ASCII)"), sep(),
             item(242, "Salva Multicriteri...")}),
      popup("Indica&tore",
            {ind(10000), sep(), popup("Di &Utilità", utilityPopup()),
             popup("Di &Confronto", comparisonPopup()), popup("Di Profilo", profilePopup()),
             popup("Di &Distanza", {ind(327), ind(328), ind(329), sep(), ind(330), ind(331), ind(332)}),
             popup("Di &Performance", performancePopup())}),
      popup("&Urbano", {ind(354), ind(355), sep(), ind(356), ind(357), ind(392)}),
      popup("&Privato", {ind(376), sep(), ind(377), ind(378), ind(379), sep(), ind(380), ind(381),
                         ind(382), sep(), ind(383), ind(384), sep(), ind(393), ind(394)}),
      popup("Pu&bblico", {ind(385), ind(386), ind(387), sep(), ind(388), ind(389), ind(390), ind(391)}),
      popup("&Grafico", {item(1401, "&Opzioni..."), sep(), item(1400, "&Plotta Ultimo Operando...")}),
  };
}

// Enters a popup at the place where it stands, so the items come out in reading order from top to
// bottom. It only appends to out, which lets the recursive calls share one list.
void collectItems(const std::vector<MenuEntry>& menu, std::vector<const MenuEntry*>& out) {
  for (const MenuEntry& e : menu) {
    if (e.kind == Kind::Item) out.push_back(&e);
    if (e.kind == Kind::Popup) collectItems(e.children, out);
  }
}

}  // namespace

// Knows only the numbers of the table: 110, for example, is a menu item but gives the empty text,
// since its words stand in buildMenu. The empty string is static because a reference is returned,
// and a reference to a local would dangle.
const std::string& indicatorMenuText(int command) {
  static const std::string none;
  const auto& texts = indicatorTexts();
  const auto it = texts.find(command);
  return it == texts.end() ? none : it->second;
}

// The tree is const, so its checks and grays remain those of the start; a state that changes at
// run time has to be kept elsewhere.
const std::vector<MenuEntry>& KabMenu() {
  static const std::vector<MenuEntry> menu = buildMenu();
  return menu;
}

// The pointers lead into menu itself and are good only while it lives unchanged. With KabMenu()
// that is until the program ends; with a temporary tree they would dangle once the calling
// statement is over.
std::vector<const MenuEntry*> menuItems(const std::vector<MenuEntry>& menu) {
  std::vector<const MenuEntry*> out;
  collectItems(menu, out);
  return out;
}

}  // namespace kab
