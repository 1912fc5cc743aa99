#include "commands/commands.h"

#include <new>

#include "commands/commuting_commands.h"
#include "commands/csv_commands.h"
#include "commands/exchange_commands.h"
#include "commands/gis_commands.h"
#include "commands/indicator_dispatch.h"
#include "commands/indicator_table.h"
#include "commands/map_commands.h"
#include "commands/menu_rules.h"
#include "commands/operand_commands.h"
#include "commands/operand_filter.h"
#include "commands/thematic_classes.h"
#include "commands/zoning_modes.h"
#include "model/operand_table.h"

namespace kab {

namespace {

void route(Kab& kab, Ui& ui, int command) {
  switch (command) {
    case CMD_NEW_ZONING:  // the zoning definition dialog
      ui.NewZon(kab.comNames);
      break;
    case CMD_PER_COMUNE:
    case CMD_PER_MACROZONE:
    case CMD_PER_COMUNE_FILTERED:
    case CMD_CONVERT_SUM:
    case CMD_CONVERT_MEAN:  // zoning modes and conversion to macrozones
      ZoningCommand(kab, ui, command);
      break;
    case CMD_OP_NEW:
      NewOperand(kab, ui);
      break;
    case CMD_OP_LOAD:
      LoadOperand(kab, ui);
      break;
    case CMD_OP_SAVE:
      SaveOperands(kab, ui);
      break;
    case CMD_FILTER_FIRST:
    case CMD_FILTER_FIRST + 1:
    case CMD_FILTER_FIRST + 2:
    case CMD_FILTER_FIRST + 3:  // filter operand 1..4
      ApplyFilter(kab, ui, command - CMD_FILTER_FIRST);
      break;
    case CMD_PRINT_FIRST:
    case CMD_PRINT_FIRST + 1:
    case CMD_PRINT_FIRST + 2:
    case CMD_PRINT_FIRST + 3:  // print operand 1..4
      if (command - CMD_PRINT_FIRST < kab.numOp()) ui.printSpread(kab.operands[command - CMD_PRINT_FIRST].dataWindow);
      break;
    // The exchange commands work on operand 1; the menu offers them only when it is held.
    case CMD_IMPORT:
      ImportData(kab, ui);
      break;
    case CMD_EXPORT:
      ExportData(kab, ui);
      break;
    case CMD_EXPORT_ASCII:
      ExportAscii(kab, ui);
      break;
    case CMD_IMPORT_ASCII:
      ImportAscii(kab, ui);
      break;
    case CMD_IMPORT_CSV:
      ImportCsv(kab, ui);
      break;
    case CMD_IMPORT_COMMUTING:
      ImportCommuting(kab, ui);
      break;
    case CMD_EXPORT_CSV:
      ExportCsv(kab, ui);
      break;
    case CMD_EXPORT_GPKG:
      ExportGis(kab, ui);
      break;
    case CMD_SAVE_MULTI:
      SaveMulti(kab, ui);
      break;
    case CMD_ABOUT:
      ui.aboutBox();
      break;
    case CMD_INDICATOR_GUIDE:
      ui.indicatorGuide();
      break;
    case CMD_PLOT:  // the last operand as a thematic map
    case CMD_PLOT_OPTIONS:
    case CMD_EXPORT_MAP:
    case CMD_PRINT_MAP:
      MapCommand(kab, ui, command);
      break;
    default:
      if (findIndicator(command)) IndicatorCommand(kab, ui, command);
      break;  // any other number does nothing
  }
}

}  // namespace

void MainCommand(Kab& kab, Ui& ui, int command) {
  // Every command first checks what the menu checks, whoever calls it: a
  // command the menu would not offer does nothing. New, load and the CSV
  // import tell their own "Raggiunto numero max di operandi" instead.
  if (command != CMD_OP_NEW && command != CMD_OP_LOAD && command != CMD_IMPORT_CSV && command != CMD_IMPORT_COMMUTING &&
      !ItemEnabled(kab, command))
    return;
  try {
    route(kab, ui, command);
  } catch (const std::bad_alloc&) {
    // The commands make their blocks before they change the table, so the
    // table is as it was.
    reportNoMemory(ui, "Errore");
  }
}

}  // namespace kab
