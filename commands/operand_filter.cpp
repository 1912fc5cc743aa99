#include "commands/operand_filter.h"

#include <algorithm>
#include <new>

#include "commands/operand_commands.h"
#include "commands/zoning_entry.h"
#include "model/operand_table.h"
#include "zoning/operand_filtering.h"

namespace kab {

namespace {

constexpr const char* kFilterCaption = "Filtraggio operando";

// Mode 2 on the filter zoning `zoning`, once it is read.
void enterFilterMode(Kab& kab, Ui& ui, Zoning& zoning) {
  kab.filterExt = zoning.extension;
  kab.numFilter = static_cast<int>(zoning.names.size());
  kab.zonNames = std::move(zoning.names);
  kab.zonIndex = std::move(zoning.zonIndex);
  for (Operand& op : kab.operands) op.zonFilter = -1;
  kab.zonType = kPerComuneFiltered;
  checkZoningMode(ui, CMD_PER_COMUNE_FILTERED);
}

}  // namespace

Outcome EnterFilterMode(Kab& kab, Ui& ui, const std::string& zoningName) {
  Zoning zoning;
  if (Outcome refused = readZoning(kab, zoningName, zoning)) return refused;
  enterFilterMode(kab, ui, zoning);
  return std::nullopt;
}

int ConvertToFilter(Kab& kab, Ui& ui) {
  Zoning zoning;
  if (!chooseZoning(ui, kab, zoning)) return 0;
  enterFilterMode(kab, ui, zoning);
  return 1;
}

NameList filterZones(const Kab& kab) {
  const std::size_t zones = std::min<std::size_t>(static_cast<std::size_t>(kab.numFilter), kab.zonNames.size());
  return NameList(kab.zonNames.begin(), kab.zonNames.begin() + zones);
}

Outcome FilterOperand(Kab& kab, Ui& ui, int index, int zone) {
  const int s = index, f = zone;
  if (s < 0 || s >= kab.numOp()) return std::nullopt;
  const int old = kab.operands[s].zonFilter;
  if (f == old) return std::nullopt;
  if (old != -1 && f != -1)
    return Box{"Passare prima attraverso un\nfiltraggio nullo !", kFilterCaption, MB_OK | MB_ICONEXCLAMATION};
  const bool narrow = old == -1;
  const std::vector<int> members = zoneMembers(kab.zonIndex, kab.numCom, narrow ? f : old);
  const int rows = narrow ? static_cast<int>(members.size()) : kab.numCom;
  // A whole operand holds every comune, a filtered one its zone's: else the
  // copy would read outside the block.
  if (kab.operands[s].numRows != (narrow ? kab.numCom : static_cast<int>(members.size())))
    return Box{"Errore interno:\nFiltraggio\nRighe dell'operando", "", MB_OK | MB_ICONHAND};
  WaitCursor wait(ui);
  try {
    Operand& op = kab.operands[s];
    // The operand as filtered, made whole before it replaces the old one;
    // its names follow the new filter state.
    Operand next = op;
    next.dataMatrix =
        std::make_shared<Block>(narrow ? narrowOperand(*op.dataMatrix, op.dataType, kab.numCom, op.numArt, members)
                                       : widenOperand(*op.dataMatrix, op.dataType, kab.numCom, op.numArt, members));
    next.zonFilter = f;
    next.numRows = rows;
    next.rowNames = std::make_shared<NameList>(rowNamesFor(kab, next));
    if (next.dataType == kRelazionale) next.columnNames = std::make_shared<NameList>(columnNamesFor(kab, next, rows));
    op = std::move(next);
    // Indicator results and articulated operands stay read-only when filtered too.
    ui.setSpread(op.dataWindow, spreadData(op));
  } catch (const std::bad_alloc&) {
    return noMemory(kFilterCaption);
  }
  return std::nullopt;
}

void ApplyFilter(Kab& kab, Ui& ui, int index) {
  if (index < 0 || index >= kab.numOp()) return;
  const int choice = ui.Filter(filterZones(kab));
  if (choice == 0) return;
  show(ui, FilterOperand(kab, ui, index, choice - 2));
}

}  // namespace kab
