#include "commands/zoning_modes.h"

#include <array>
#include <new>

#include "commands/operand_commands.h"
#include "commands/operand_filter.h"
#include "commands/zoning_entry.h"
#include "model/operand_table.h"
#include "zoning/zoning_conversion.h"

namespace kab {

namespace {

struct Converted {
  std::shared_ptr<Block> values;
  std::shared_ptr<NameList> rowNames, columnNames;
};

// Needs numRows equal to numCom, which ConvertToMacro checks first, because the old block is
// passed on with numCom as its row count.
Converted convertSlot(const Kab& kab, int s, const Zoning& zoning) {
  const int z = static_cast<int>(zoning.names.size()), arts = kab.operands[s].numArt;
  Converted c;
  const Block& old = *kab.operands[s].dataMatrix;
  c.values = std::make_shared<Block>(kab.operands[s].dataType == kPuntuale
                                         ? convertPuntuale(old, kab.numCom, arts, zoning.zonIndex, z, kab.convType)
                                         : convertRelazionale(old, kab.numCom, arts, zoning.zonIndex, z, kab.convType));
  c.rowNames = std::make_shared<NameList>(zoning.names);
  if (kab.operands[s].dataType == kPuntuale) {
    c.columnNames = kab.operands[s].columnNames;
  } else {
    // Articulation after articulation, the bare zone names.
    c.columnNames = std::make_shared<NameList>();
    // Two articulations over zones X, Y, Z give six names: X Y Z X Y Z.
    c.columnNames->reserve(static_cast<std::size_t>(arts) * z);
    for (int a = 0; a < arts; ++a)
      c.columnNames->insert(c.columnNames->end(), zoning.names.begin(), zoning.names.end());
  }
  return c;
}

void install(Ui& ui, Operand& op, Converted& c, int z) {
  op.dataMatrix = c.values;
  op.rowNames = c.rowNames;
  op.columnNames = c.columnNames;
  op.numRows = z;
  // Converted and never saved: closing it asks, as for an edit.
  op.dataTouched = 1;
  op.dataEdited = 1;
  // Indicator results and articulated operands stay read-only per zone too.
  ui.setSpread(op.dataWindow, spreadData(op));
}

// Every operand must hold one row per comune (the menu offers the
// conversion only then); anything else would be read outside its block.
bool allPerComune(const Kab& kab) {
  // With no operands the loop passes, and the conversion just installs the zoning.
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].numRows != kab.numCom) return false;
  return true;
}

// The conversion to the zones of `zoning`, once it is read.
Outcome convertTo(Kab& kab, Ui& ui, Zoning& zoning) {
  if (!allPerComune(kab)) return Box{"Errore interno:\nZonizzazione\nOperando non per comune", "", MB_OK | MB_ICONHAND};
  const int z = static_cast<int>(zoning.names.size());
  WaitCursor wait(ui);
  // Every new block is made before any operand changes.
  std::array<Converted, kMaxOperands> converted;
  try {
    for (int s = 0; s < kab.numOp(); ++s) converted[s] = convertSlot(kab, s, zoning);
  } catch (const std::bad_alloc&) {
    return noMemory("Zonizzazione");
  }
  kab.currExt = zoning.extension;
  kab.numZon = z;
  kab.zonNames = std::move(zoning.names);
  kab.zonIndex = std::move(zoning.zonIndex);
  for (int s = 0; s < kab.numOp(); ++s) install(ui, kab.operands[s], converted[s], z);
  kab.zonType = kPerMacrozone;
  checkZoningMode(ui, CMD_PER_MACROZONE);
  return std::nullopt;
}

}  // namespace

Outcome EnterMacrozones(Kab& kab, Ui& ui, const std::string& zoningName) {
  Zoning zoning;
  if (Outcome refused = readZoning(kab, zoningName, zoning)) return refused;
  return convertTo(kab, ui, zoning);
}

int ConvertToMacro(Kab& kab, Ui& ui) {
  Zoning zoning;
  if (!chooseZoning(ui, kab, zoning)) return 0;
  return show(ui, convertTo(kab, ui, zoning)) ? 1 : 0;
}

void SetConversion(Kab& kab, Ui& ui, int convType) {
  kab.convType = convType;
  ui.checkMenuItem(CMD_CONVERT_SUM, kab.convType == kBySum);
  ui.checkMenuItem(CMD_CONVERT_MEAN, kab.convType == kByMean);
}

void ZoningCommand(Kab& kab, Ui& ui, int command) {
  switch (command) {
    case CMD_PER_COMUNE:
      // The operands keep their rows: nothing converts back.
      kab.zonType = kPerComune;
      kab.currExt = "DAT";
      kab.numZon = kab.numCom;
      checkZoningMode(ui, CMD_PER_COMUNE);
      break;
    case CMD_PER_MACROZONE:
      ConvertToMacro(kab, ui);
      break;
    case CMD_PER_COMUNE_FILTERED:
      ConvertToFilter(kab, ui);
      break;
    case CMD_CONVERT_SUM:
    case CMD_CONVERT_MEAN:
      SetConversion(kab, ui, command == CMD_CONVERT_MEAN ? kByMean : kBySum);
      break;
    default:
      break;
  }
}

}  // namespace kab
