// The dialog templates as data: caption and controls with their ids, kinds,
// texts and styles. Positions are free: controls that share a `row` stand
// side by side, rows follow one another from the top.
#pragma once

#include <string>
#include <vector>

namespace kab {

enum class ControlKind { Static, Edit, PushButton, DefPushButton, ListBox, CheckBox, RadioButton, GroupBox, Table };

enum ControlStyle : unsigned {
  STYLE_NONE = 0,
  STYLE_CENTER = 1u << 0,       // centred static text
  STYLE_SORTED = 1u << 1,       // list box keeps its lines sorted
  STYLE_MULTISELECT = 1u << 2,  // list box with multiple selection
  STYLE_UPPERCASE = 1u << 3,    // edit converts what is typed to upper case
  STYLE_READONLY = 1u << 4,
  STYLE_DISABLED = 1u << 5,     // created disabled
};

struct ControlTemplate {
  int id;
  ControlKind kind;
  std::string text;
  int row;
  unsigned style = STYLE_NONE;
  int textLimit = 0;  // edit: most characters the user may type, 0 for no limit
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  std::vector<ControlTemplate> controls;
};

const DialogTemplate& ABOUTBOX();
const DialogTemplate& LOADBOX();
const DialogTemplate& NAMEBOX();
const DialogTemplate& OPLOADBOX();
const DialogTemplate& NEWDATATYPEBOX();
const DialogTemplate& SCROLLBOX();
const DialogTemplate& DISTCOEFBOX();
const DialogTemplate& GRAPHBOX();
const DialogTemplate& PLOTOPTBOX();
const DialogTemplate& CANCELBOX();
const DialogTemplate& NEWZONBOX();
const DialogTemplate& FILTERBOX();
const DialogTemplate& CSVIMPORTBOX();

}  // namespace kab
