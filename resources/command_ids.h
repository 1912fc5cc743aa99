// Command numbers of the menu and the messages between the main window and
// the operand windows.
#pragma once

namespace kab {

enum Command : int {
  CMD_NEW_ZONING = 100,
  CMD_PER_COMUNE = 110,
  CMD_PER_MACROZONE = 111,
  CMD_PER_COMUNE_FILTERED = 112,
  CMD_CONVERT_SUM = 113,
  CMD_CONVERT_MEAN = 114,
  CMD_OP_NEW = 200,
  CMD_OP_LOAD = 201,
  CMD_OP_SAVE = 202,
  CMD_FILTER_FIRST = 230,   // 230..233: filter operand 1..4
  CMD_PRINT_FIRST = 234,    // 234..237: print operand 1..4
  CMD_IMPORT = 238,
  CMD_EXPORT = 239,
  CMD_EXPORT_ASCII = 240,
  CMD_IMPORT_ASCII = 241,
  CMD_SAVE_MULTI = 242,
  CMD_INDICATOR_FIRST = 300,
  CMD_INDICATOR_LAST = 405,
  CMD_ABOUT = 1000,
  CMD_PLOT = 1400,
  CMD_PLOT_OPTIONS = 1401,
  CMD_COEFFICIENTS = 10000,
  CMD_COMPOSITE_ACCESSIBILITY = 10001,
  CMD_COMPOSITE_INFLUENCE = 10002,
  CMD_COMPOSITE_INDEPENDENCE = 10003,
  CMD_IGNORE_DIAG = 10004,
  CMD_IGNORE_NULL = 10005,
};

enum Message : int {
  WM_NEXTCELL = 1024,
  WM_PREVCELL = 1025,
  WM_CELLUP = 1026,
  WM_CELLDOWN = 1027,
  WM_SETSPREAD = 1033,
  WM_REFRESHSPREAD = 1034,
  WM_SOMETHINGCHANGED = 1035,
  WM_DESTROYSPREAD = 1036,
};

// Buttons of the standard dialogs and message boxes.
enum DialogButton : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

}  // namespace kab

namespace kab {

// Message box flags: the buttons and the icon.
enum MessageBoxFlags : unsigned {
  MB_OK = 0x00,
  MB_YESNO = 0x04,
  MB_ICONHAND = 0x10,  // stop
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONINFORMATION = 0x40,
};

}  // namespace kab
