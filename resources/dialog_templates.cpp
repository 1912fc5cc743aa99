/*
 * Builds the description of each dialog box: its caption and its controls, with their numbers,
 * kinds, texts and rows. The fixed boxes are static objects made at the first call and shared by
 * all callers through a const reference, while PLOTOPTBOX depends on its argument and returns a
 * new object at each call. Controls are known by their numbers, which need to be distinct only
 * within one box: 113, for example, is used in several. Texts left empty here have to be filled in
 * through those numbers.
 */
#include "resources/dialog_templates.h"

namespace kab {

using K = ControlKind;

// The four lines of text have number -1, so none of them can be told from the others by number;
// only the OK button can.
const DialogTemplate& ABOUTBOX() {
  static const DialogTemplate t{
      "ABOUTBOX",
      "About Generic",
      {{-1, K::Static, "Microsoft Windows", 0, STYLE_CENTER},
       {-1, K::Static, "Generic Application", 1, STYLE_CENTER},
       {-1, K::Static, "Version 3.0", 2, STYLE_CENTER},
       {-1, K::Static, "Corvana: software libero, licenza GNU GPL 3.0 o successiva", 3, STYLE_CENTER},
       {aboutbox::kOk, K::DefPushButton, "OK", 4}}};
  return t;
}

// The name field stops at 8 characters. The list is sorted, so the position of a line need not be
// the order in which it was added: a choice should be read by its text.
const DialogTemplate& LOADBOX() {
  static const DialogTemplate t{"LOADBOX",
                                "File da caricare...",
                                {{loadbox::kNameLabel, K::Static, "Nome file:", 0},
                                 {loadbox::kName, K::Edit, "", 0, STYLE_NONE, 8},
                                 {loadbox::kFiles, K::ListBox, "", 1, STYLE_SORTED},
                                 {loadbox::kOk, K::PushButton, "OK", 2},
                                 {loadbox::kCancel, K::PushButton, "Annulla", 2}}};
  return t;
}

// The name field sets no textLimit, so it takes a name of any length, unlike the 8 characters of
// LOADBOX; a caller that needs a bound has to check the text itself.
const DialogTemplate& NAMEBOX() {
  static const DialogTemplate t{"NAMEBOX",
                                "()",
                                {{namebox::kPrompt, K::Static, "Text", 0},
                                 {namebox::kName, K::Edit, "", 0},
                                 {namebox::kOk, K::DefPushButton, "OK", 1},
                                 {namebox::kCancel, K::PushButton, "Annulla", 1}}};
  return t;
}

// Multiple selection lets several operands be chosen in one go, so the answer is a set of lines
// and may be empty. The list and the two buttons have the same numbers, 500 to 502, as those of
// LOADBOX.
const DialogTemplate& OPLOADBOX() {
  static const DialogTemplate t{"OPLOADBOX",
                                "Operandi da caricare...",
                                {{oploadbox::kFiles, K::ListBox, "", 0, STYLE_SORTED | STYLE_MULTISELECT},
                                 {oploadbox::kOk, K::PushButton, "OK", 1},
                                 {oploadbox::kCancel, K::PushButton, "Annulla", 1}}};
  return t;
}

// A ControlTemplate has no field for a checked state, so neither radio button is marked here: the
// first choice has to be set when the box is opened.
const DialogTemplate& NEWDATATYPEBOX() {
  static const DialogTemplate t{"NEWDATATYPEBOX",
                                "Tipo Di Operando...",
                                {{newdatatypebox::kGroup, K::GroupBox, "Operando", 0},
                                 {newdatatypebox::kPuntuale, K::RadioButton, "Puntuale", 1},
                                 {newdatatypebox::kRelazionale, K::RadioButton, "Relazionale", 2},
                                 {newdatatypebox::kOk, K::DefPushButton, "OK", 3},
                                 {newdatatypebox::kCancel, K::PushButton, "Annulla", 3}}};
  return t;
}

// The list is not STYLE_SORTED, which matters for lines of running text: sorting would mix them
// up. There is an OK button only, as the box asks for no choice.
const DialogTemplate& SCROLLBOX() {
  static const DialogTemplate t{
      "SCROLLBOX", "xx", {{scrollbox::kLines, K::ListBox, "", 0}, {scrollbox::kOk, K::PushButton, "OK", 1}}};
  return t;
}

// Built by a lambda because the controls come from loops, which an initializer list cannot hold;
// it runs once, when the static is first made.
const DialogTemplate& DISTCOEFBOX() {
  static const DialogTemplate t = [] {
    DialogTemplate d{"DISTCOEFBOX", "Parametri per Operatori...", {}};
    // Ten label and field pairs, two to a row, under each group title.
    auto addGroup = [&d](int groupId, const char* title, const char* symbol, int labelId, int editId, int row) {
      // The group title takes `row` and the ten pairs take the five rows below it. With v = 3 in
      // the first group, the label "ß4:" has number 1013, its field 1023, and both stand on row 0
      // + 1 + 3 / 2 = 2.
      d.controls.push_back({groupId, K::GroupBox, title, row});
      // The label and field numbers run in blocks of ten (1010, 1020, 1030, 1040) with kAlfaBeta
      // at 1050 right after, so a kCoefficients above 10 would make numbers overlap.
      for (int v = 0; v < distcoefbox::kCoefficients; ++v) {
        const int r = row + 1 + v / 2;
        d.controls.push_back({labelId + v, K::Static, symbol + std::to_string(v + 1) + ":", r});
        d.controls.push_back({editId + v, K::Edit, "", r});
      }
    };
    addGroup(distcoefbox::kBetaGroup, "Parametri di Impedenza", "ß", distcoefbox::kFirstBetaLabel,
             distcoefbox::kFirstBeta, 0);
    // Row 6 is the first one free after the group above, which fills rows 0 to 5. This one fills 6
    // to 11, so the single fields go on 12 and the buttons on 13: a change in the number of
    // coefficients moves all of these.
    addGroup(distcoefbox::kMuGroup, "Parametri di Ripartizione", "µ", distcoefbox::kFirstMuLabel, distcoefbox::kFirstMu,
             6);
    d.controls.push_back({distcoefbox::kAlfaBetaLabel, K::Static, "Alfa/Beta:", 12});
    d.controls.push_back({distcoefbox::kAlfaBeta, K::Edit, "", 12});
    d.controls.push_back({distcoefbox::kTLimLabel, K::Static, "tLim:", 12});
    d.controls.push_back({distcoefbox::kTLim, K::Edit, "", 12});
    d.controls.push_back({distcoefbox::kOk, K::PushButton, "OK", 13});
    d.controls.push_back({distcoefbox::kCancel, K::PushButton, "Annulla", 13});
    return d;
  }();
  return t;
}

// The map window: no caption text and no controls.
const DialogTemplate& GRAPHBOX() {
  static const DialogTemplate t{"GRAPHBOX", "", {}};
  return t;
}

// The rows are counted as the controls are added, since the number of scales moves all that
// follows. With seven scales the buttons take rows 1 to 7, the colour count 8, the limits' label
// 9, the limits 10 to 17, and OK and Annulla end on row 21.
DialogTemplate PLOTOPTBOX(const std::vector<std::string>& scaleTexts) {
  DialogTemplate d{
      "PLOTOPTBOX", "Opzioni Grafico...", {{plotoptbox::kScaleGroup, K::GroupBox, "Scelta Scala Colori", 0}}};
  // One row per scale: the three of old, then the scales made from the values.
  int row = 1;
  // scaleButton gives 802 to 804 to the first three scales and 860 onwards to the others. The
  // thirteenth gets 869; one more would get 870, the number of kColorsLabel. The order of the
  // texts must be that of the scale numbers, because scaleOfButton turns a button back into its
  // position here.
  for (std::size_t k = 0; k < scaleTexts.size(); ++k)
    d.controls.push_back({plotoptbox::scaleButton(static_cast<int>(k)), K::RadioButton, scaleTexts[k], row++});
  d.controls.push_back({plotoptbox::kNumColorsLabel, K::Static, "N. Colori:", row});
  // `row++` stands on the last control of a row: the one before it uses `row` unchanged and so
  // shares its line.
  d.controls.push_back({plotoptbox::kNumColors, K::ListBox, "", row++});
  d.controls.push_back({plotoptbox::kLimitsLabel, K::Static, "Valori Scala:", row++});
  // The limit fields, two to a row.
  for (int k = 0; k < plotoptbox::kLimits; ++k)
    d.controls.push_back({plotoptbox::kFirstLimit + k, K::Edit, "", row + k / 2});
  // Steps over the eight rows of the sixteen fields. This is exact only for an even kLimits: with
  // 15 the last field would share its row with the controls below.
  row += plotoptbox::kLimits / 2;
  d.controls.push_back({plotoptbox::kBlackWhite, K::CheckBox, "Display B/N", row});
  d.controls.push_back({plotoptbox::kColorsLabel, K::Static, "Colori:", row});
  d.controls.push_back({plotoptbox::kColors, K::ListBox, "", row++});
  d.controls.push_back({plotoptbox::kReverse, K::CheckBox, "Inverti colori", row});
  d.controls.push_back({plotoptbox::kCentreLabel, K::Static, "Centro:", row});
  d.controls.push_back({plotoptbox::kCentre, K::Edit, "", row++});
  d.controls.push_back({plotoptbox::kCounts, K::CheckBox, "Mostra conteggi", row++});
  d.controls.push_back({plotoptbox::kOk, K::PushButton, "OK", row});
  d.controls.push_back({plotoptbox::kCancel, K::PushButton, "Annulla", row});
  return d;
}

// The cancel box of a print job: the title, the device and the port.
const DialogTemplate& CANCELBOX() {
  // Each row pairs a fixed word with an empty text to fill in, so that the box reads "Printing
  // TITLE", "on the DEVICE", "on PORT". The button's number is 1, which is IDOK among the standard
  // buttons, so it must be compared with cancelbox::kCancel and not with IDCANCEL.
  static const DialogTemplate t{"CANCELBOX",
                                "Print",
                                {{cancelbox::kPrinting, K::Static, "Printing", 0},
                                 {cancelbox::kTitle, K::Static, "", 0},
                                 {cancelbox::kOnThe, K::Static, "on the", 1},
                                 {cancelbox::kDevice, K::Static, "", 1},
                                 {cancelbox::kOn, K::Static, "on", 2},
                                 {cancelbox::kPort, K::Static, "", 2},
                                 {cancelbox::kCancel, K::DefPushButton, "Cancel", 3}}};
  return t;
}

// The fields stop at 8 characters for the zoning's name, 3 for the extension and 29 for a zone's
// name; these limits hold for typing, as textLimit says. Several comuni can be selected at once
// but only one zone. The labels and group boxes have -1 and cannot be reached by number. There is
// no Annulla button, only OK.
const DialogTemplate& NEWZONBOX() {
  static const DialogTemplate t{"NEWZONBOX",
                                "Definizione Zonizzazione...",
                                {{-1, K::Static, "Nome Zonizzazione:", 0},
                                 {newzonbox::kZoningName, K::Edit, "", 0, STYLE_NONE, 8},
                                 {-1, K::Static, "Estensione:", 0},
                                 {newzonbox::kExtension, K::Edit, "", 0, STYLE_NONE, 3},
                                 {-1, K::GroupBox, "Comuni", 1},
                                 {-1, K::GroupBox, "Zona", 1},
                                 {newzonbox::kComuni, K::ListBox, "", 2, STYLE_MULTISELECT},
                                 {newzonbox::kZones, K::ListBox, "", 2},
                                 {-1, K::Static, "Nome Zona:", 3},
                                 {newzonbox::kZoneName, K::Edit, "", 3, STYLE_NONE, 29},
                                 {newzonbox::kAddZone, K::PushButton, "&Aggiungi Zona", 4},
                                 {newzonbox::kDeleteZone, K::PushButton, "E&limina Zona", 4},
                                 {newzonbox::kRenameZone, K::PushButton, "Ri&nomina Zona", 4},
                                 {newzonbox::kNew, K::PushButton, "&Nuova Zonizzazione", 5},
                                 {newzonbox::kLoad, K::PushButton, "Carica Zonizzazione...", 5},
                                 {newzonbox::kSave, K::PushButton, "Salva Zonizzazione", 5},
                                 {newzonbox::kDeleteFile, K::PushButton, "Elimina Zonizzazione", 5},
                                 {newzonbox::kOk, K::PushButton, "OK", 6}}};
  return t;
}

// The list has no STYLE_MULTISELECT, so at most one zone is chosen, just as zoneMembers takes a
// single zone.
const DialogTemplate& FILTERBOX() {
  static const DialogTemplate t{"FILTERBOX",
                                "Filtra Operando...",
                                {{filterbox::kPrompt, K::Static, "Filtrare sulla zona:", 0},
                                 {filterbox::kZones, K::ListBox, "", 1},
                                 {filterbox::kOk, K::DefPushButton, "OK", 2},
                                 {filterbox::kCancel, K::PushButton, "Annulla", 2}}};
  return t;
}

// The CSV import: the first lines of the file as a table with what was
// detected, the code column (and the destination's, for a Relazionale
// table), the value columns and two optional filters.
const DialogTemplate& CSVIMPORTBOX() {
  // "fino a 10" is only the label's text: the list allows any number of selected lines, since
  // textLimit applies to edit fields, so the count has to be checked when the choice is read. The
  // skip field takes 3 characters, at most 999 lines. The file name, what was detected and the
  // status are empty texts with numbers of their own, to be written while the box is open.
  static const DialogTemplate t{"CSVIMPORTBOX",
                                "Importa CSV...",
                                {{csvimportbox::kFileNameLabel, K::Static, "File:", 0},
                                 {csvimportbox::kFileName, K::Static, "", 0},
                                 {csvimportbox::kDetected, K::Static, "", 1},
                                 {csvimportbox::kSkipLabel, K::Static, "Righe da saltare:", 1},
                                 {csvimportbox::kSkip, K::Edit, "", 1, STYLE_NONE, 3},
                                 {csvimportbox::kReread, K::PushButton, "Rileggi", 1},
                                 {csvimportbox::kLines, K::Table, "", 2},
                                 {csvimportbox::kCodeLabel, K::Static, "Codice (origine):", 3},
                                 {csvimportbox::kCode, K::ListBox, "", 3},
                                 {csvimportbox::kDestinationLabel, K::Static, "Destinazione:", 3},
                                 {csvimportbox::kDestination, K::ListBox, "", 3},
                                 {csvimportbox::kValuesLabel, K::Static, "Valori (fino a 10):", 4},
                                 {csvimportbox::kValues, K::ListBox, "", 4, STYLE_MULTISELECT},
                                 {csvimportbox::kFilterLabel1, K::Static, "Filtro:", 5},
                                 {csvimportbox::kFilterColumn1, K::ListBox, "", 5},
                                 {csvimportbox::kFilterEquals1, K::Static, "uguale a", 5},
                                 {csvimportbox::kFilterValue1, K::Edit, "", 5},
                                 {csvimportbox::kFilterLabel2, K::Static, "Filtro:", 6},
                                 {csvimportbox::kFilterColumn2, K::ListBox, "", 6},
                                 {csvimportbox::kFilterEquals2, K::Static, "uguale a", 6},
                                 {csvimportbox::kFilterValue2, K::Edit, "", 6},
                                 {csvimportbox::kStatus, K::Static, "", 7},
                                 {csvimportbox::kOk, K::DefPushButton, "OK", 8},
                                 {csvimportbox::kCancel, K::PushButton, "Annulla", 8}}};
  return t;
}

// The three lists start empty and allow one choice each. The field for the changes sets no limit
// on its length, so a long file path fits. The status text has a row to itself above the buttons.
const DialogTemplate& COMMUTINGBOX() {
  static const DialogTemplate t{
      "COMMUTINGBOX",
      "Importa Pendolarismo...",
      {{commutingbox::kFileNameLabel, K::Static, "File:", 0},
       {commutingbox::kFileName, K::Static, "", 0},
       {commutingbox::kReasonLabel, K::Static, "Motivo:", 1},
       {commutingbox::kReason, K::ListBox, "", 1},
       {commutingbox::kResidenceLabel, K::Static, "Residenza:", 1},
       {commutingbox::kResidence, K::ListBox, "", 1},
       {commutingbox::kSplitLabel, K::Static, "Articolazioni:", 2},
       {commutingbox::kSplit, K::ListBox, "", 2},
       {commutingbox::kChangesLabel, K::Static, "Variazioni dei comuni (CSV vecchio;nuovo):", 3},
       {commutingbox::kChanges, K::Edit, "", 3},
       {commutingbox::kStatus, K::Static, "", 4},
       {commutingbox::kOk, K::DefPushButton, "OK", 5},
       {commutingbox::kCancel, K::PushButton, "Annulla", 5}}};
  return t;
}

}  // namespace kab
