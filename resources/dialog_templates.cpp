#include "resources/dialog_templates.h"

namespace kab {

using K = ControlKind;

const DialogTemplate& ABOUTBOX() {
  static const DialogTemplate t{"ABOUTBOX",
                                "About Generic",
                                {{-1, K::Static, "Microsoft Windows", 0, STYLE_CENTER},
                                 {-1, K::Static, "Generic Application", 1, STYLE_CENTER},
                                 {-1, K::Static, "Version 3.0", 2, STYLE_CENTER},
                                 {1, K::DefPushButton, "OK", 3}}};
  return t;
}

const DialogTemplate& LOADBOX() {
  static const DialogTemplate t{"LOADBOX",
                                "File da caricare...",
                                {{103, K::Static, "Nome file:", 0},
                                 {504, K::Edit, "", 0, STYLE_NONE, 8},
                                 {500, K::ListBox, "", 1, STYLE_SORTED},
                                 {501, K::PushButton, "OK", 2},
                                 {502, K::PushButton, "Annulla", 2}}};
  return t;
}

const DialogTemplate& NAMEBOX() {
  static const DialogTemplate t{"NAMEBOX",
                                "()",
                                {{400, K::Static, "Text", 0},
                                 {401, K::Edit, "", 0},
                                 {402, K::DefPushButton, "OK", 1},
                                 {403, K::PushButton, "Annulla", 1}}};
  return t;
}

const DialogTemplate& OPLOADBOX() {
  static const DialogTemplate t{"OPLOADBOX",
                                "Operandi da caricare...",
                                {{500, K::ListBox, "", 0, STYLE_SORTED | STYLE_MULTISELECT},
                                 {501, K::PushButton, "OK", 1},
                                 {502, K::PushButton, "Annulla", 1}}};
  return t;
}

const DialogTemplate& NEWDATATYPEBOX() {
  static const DialogTemplate t{"NEWDATATYPEBOX",
                                "Tipo Di Operando...",
                                {{113, K::GroupBox, "Operando", 0},
                                 {600, K::RadioButton, "Puntuale", 1},
                                 {601, K::RadioButton, "Relazionale", 2},
                                 {602, K::DefPushButton, "OK", 3},
                                 {603, K::PushButton, "Annulla", 3}}};
  return t;
}

const DialogTemplate& SCROLLBOX() {
  static const DialogTemplate t{"SCROLLBOX", "xx", {{900, K::ListBox, "", 0}, {901, K::PushButton, "OK", 1}}};
  return t;
}

const DialogTemplate& DISTCOEFBOX() {
  static const DialogTemplate t = [] {
    DialogTemplate d{"DISTCOEFBOX", "Parametri per Operatori...", {}};
    // Ten label and field pairs, two to a row, under each group title.
    auto addGroup = [&d](int groupId, const char* title, const char* symbol, int labelId, int editId, int row) {
      d.controls.push_back({groupId, K::GroupBox, title, row});
      for (int v = 0; v < 10; ++v) {
        const int r = row + 1 + v / 2;
        d.controls.push_back({labelId + v, K::Static, symbol + std::to_string(v + 1) + ":", r});
        d.controls.push_back({editId + v, K::Edit, "", r});
      }
    };
    addGroup(113, "Parametri di Impedenza", "ß", 1010, 1020, 0);
    addGroup(124, "Parametri di Ripartizione", "µ", 1030, 1040, 6);
    d.controls.push_back({144, K::Static, "Alfa/Beta:", 12});
    d.controls.push_back({1050, K::Edit, "", 12});
    d.controls.push_back({146, K::Static, "tLim:", 12});
    d.controls.push_back({1051, K::Edit, "", 12});
    d.controls.push_back({1000, K::PushButton, "OK", 13});
    d.controls.push_back({1001, K::PushButton, "Annulla", 13});
    return d;
  }();
  return t;
}

// The map window: no caption text and no controls.
const DialogTemplate& GRAPHBOX() {
  static const DialogTemplate t{"GRAPHBOX", "", {}};
  return t;
}

const DialogTemplate& PLOTOPTBOX() {
  static const DialogTemplate t = [] {
    DialogTemplate d{"PLOTOPTBOX",
                     "Opzioni Grafico...",
                     {{113, K::GroupBox, "Scelta Scala Colori", 0},
                      {802, K::RadioButton, "Automatica Lineare", 1},
                      {803, K::RadioButton, "Automatica Media-Varianza", 2},
                      {804, K::RadioButton, "Manuale", 3},
                      // The scales made from the values, after the three of old.
                      {860, K::RadioButton, "Quantili", 4},
                      {861, K::RadioButton, "Intervalli Naturali", 5},
                      {862, K::RadioButton, "Arrotondata", 6},
                      {863, K::RadioButton, "Testa/Coda", 7},
                      {806, K::Static, "N. Colori:", 8},
                      {805, K::ListBox, "", 8},
                      {807, K::Static, "Valori Scala:", 9}}};
    // The sixteen limit fields, two to a row.
    for (int k = 0; k < 16; ++k) d.controls.push_back({810 + k, K::Edit, "", 10 + k / 2});
    d.controls.push_back({850, K::CheckBox, "Display B/N", 18});
    d.controls.push_back({870, K::Static, "Colori:", 18});
    d.controls.push_back({871, K::ListBox, "", 18});
    d.controls.push_back({872, K::CheckBox, "Mostra conteggi", 19});
    d.controls.push_back({800, K::PushButton, "OK", 20});
    d.controls.push_back({801, K::PushButton, "Annulla", 20});
    return d;
  }();
  return t;
}

// The cancel box of a print job: the title, the device and the port.
const DialogTemplate& CANCELBOX() {
  static const DialogTemplate t{"CANCELBOX",
                                "Print",
                                {{100, K::Static, "Printing", 0},
                                 {713, K::Static, "", 0},
                                 {102, K::Static, "on the", 1},
                                 {711, K::Static, "", 1},
                                 {104, K::Static, "on", 2},
                                 {712, K::Static, "", 2},
                                 {1, K::DefPushButton, "Cancel", 3}}};
  return t;
}

const DialogTemplate& NEWZONBOX() {
  static const DialogTemplate t{"NEWZONBOX",
                                "Definizione Zonizzazione...",
                                {{-1, K::Static, "Nome Zonizzazione:", 0},
                                 {100, K::Edit, "", 0, STYLE_NONE, 8},
                                 {-1, K::Static, "Estensione:", 0},
                                 {106, K::Edit, "", 0, STYLE_NONE, 3},
                                 {-1, K::GroupBox, "Comuni", 1},
                                 {-1, K::GroupBox, "Zona", 1},
                                 {101, K::ListBox, "", 2, STYLE_MULTISELECT},
                                 {108, K::ListBox, "", 2},
                                 {-1, K::Static, "Nome Zona:", 3},
                                 {107, K::Edit, "", 3, STYLE_NONE, 29},
                                 {109, K::PushButton, "&Aggiungi Zona", 4},
                                 {110, K::PushButton, "E&limina Zona", 4},
                                 {111, K::PushButton, "Ri&nomina Zona", 4},
                                 {103, K::PushButton, "&Nuova Zonizzazione", 5},
                                 {102, K::PushButton, "Carica Zonizzazione...", 5},
                                 {104, K::PushButton, "Salva Zonizzazione", 5},
                                 {105, K::PushButton, "Elimina Zonizzazione", 5},
                                 {112, K::PushButton, "OK", 6}}};
  return t;
}

const DialogTemplate& FILTERBOX() {
  static const DialogTemplate t{"FILTERBOX",
                                "Filtra Operando...",
                                {{113, K::Static, "Filtrare sulla zona:", 0},
                                 {700, K::ListBox, "", 1},
                                 {701, K::DefPushButton, "OK", 2},
                                 {702, K::PushButton, "Annulla", 2}}};
  return t;
}

// The CSV import: the first lines of the file as a table with what was
// detected, the code column (and the destination's, for a Relazionale
// table), the value columns and two optional filters.
const DialogTemplate& CSVIMPORTBOX() {
  static const DialogTemplate t{"CSVIMPORTBOX",
                                "Importa CSV...",
                                {{1100, K::Static, "File:", 0},
                                 {1101, K::Static, "", 0},
                                 {1102, K::Static, "", 1},
                                 {1103, K::Table, "", 2},
                                 {1104, K::Static, "Codice (origine):", 3},
                                 {1105, K::ListBox, "", 3},
                                 {1106, K::Static, "Destinazione:", 3},
                                 {1107, K::ListBox, "", 3},
                                 {1108, K::Static, "Valori (fino a 10):", 4},
                                 {1109, K::ListBox, "", 4, STYLE_MULTISELECT},
                                 {1110, K::Static, "Filtro:", 5},
                                 {1111, K::ListBox, "", 5},
                                 {1112, K::Static, "uguale a", 5},
                                 {1113, K::Edit, "", 5},
                                 {1114, K::Static, "Filtro:", 6},
                                 {1115, K::ListBox, "", 6},
                                 {1116, K::Static, "uguale a", 6},
                                 {1117, K::Edit, "", 6},
                                 {1118, K::Static, "", 7},
                                 {1119, K::DefPushButton, "OK", 8},
                                 {1120, K::PushButton, "Annulla", 8}}};
  return t;
}

}  // namespace kab
