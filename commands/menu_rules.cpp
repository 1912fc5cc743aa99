/*
 * Works out which menu items are enabled from the zoning mode and the operands held. EnableItems
 * builds the whole map anew on each call, and ItemEnabled looks a single command up in such a map,
 * so both follow the same rules.
 */
#include "commands/menu_rules.h"

#include "commands/indicator_table.h"
#include "resources/command_ids.h"

namespace kab {

namespace {

// In zoning mode 2: whether every operand is filtered on the zone of operand 1.
bool oneFilterZone(const Kab& kab) {
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].zonFilter != kab.operands[0].zonFilter) return false;
  return true;
}

// Also true with no operands, so an empty filtered mode can be left for the per comune one.
bool noneFiltered(const Kab& kab) {
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].zonFilter != -1) return false;
  return true;
}

bool allSingleColumnPuntuale(const Kab& kab) {
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].dataType != kPuntuale || kab.operands[s].numArt != 1) return false;
  return true;
}

}  // namespace

std::map<int, bool> EnableItems(const Kab& kab) {
  std::map<int, bool> items;
  // Setting entries get no key here, and ItemEnabled takes a command without a key as enabled.
  for (const IndicatorDescriptor& c : indicatorTable())
    if (c.kind != IndicatorKind::Setting) items[c.command] = operandsFit(kab, c);

  const int n = kab.numOp(), mode = kab.zonType;
  // Testing n first keeps operands[0] from being read when no operand is held.
  const bool oneArticulation = n >= 1 && kab.operands[0].numArt == 1;
  // From macrozone mode the way back opens only once all operands are closed; from filtered mode,
  // once none is narrowed to a zone.
  items[CMD_PER_COMUNE] =
      mode == kPerComune || (mode == kPerMacrozone && n == 0) || (mode == kPerComuneFiltered && noneFiltered(kab));
  items[CMD_PER_COMUNE_FILTERED] = mode == kPerComune;
  items[CMD_PER_MACROZONE] = mode == kPerComune;
  for (int m = 0; m < kMaxOperands; ++m) {
    // Slot m is filled when n >= m + 1: with two operands m = 0 and 1 pass, and higher slots stay
    // off.
    items[CMD_FILTER_FIRST + m] = mode == kPerComuneFiltered && n >= m + 1;
    items[CMD_PRINT_FIRST + m] = n >= m + 1;
  }
  items[CMD_OP_SAVE] = mode == kPerComune || mode == kPerMacrozone;
  items[CMD_IMPORT] = mode == kPerComune && oneArticulation;
  items[CMD_EXPORT] = oneArticulation;
  items[CMD_EXPORT_ASCII] = mode == kPerComune && oneArticulation;
  items[CMD_IMPORT_ASCII] = mode == kPerComune && oneArticulation;
  items[CMD_OP_NEW] = n < kMaxInputs;
  items[CMD_OP_LOAD] = n < kMaxInputs;
  items[CMD_PLOT] = n > 0;
  items[CMD_EXPORT_MAP] = n > 0;
  items[CMD_PRINT_MAP] = n > 0;
  items[CMD_IMPORT_CSV] = n < kMaxInputs;  // a new operand, as a load
  items[CMD_EXPORT_CSV] = n > 0;           // operand 1 with every articulation
  // The n > 0 test is needed because the helper is true for an empty table. In filtered mode the
  // operands must also share one filter, where -1 (whole) counts as a value like the others.
  items[CMD_SAVE_MULTI] = n > 0 && allSingleColumnPuntuale(kab) && (mode != kPerComuneFiltered || oneFilterZone(kab));
  return items;
}

bool ItemEnabled(const Kab& kab, int command) {
  const std::map<int, bool> items = EnableItems(kab);
  const auto it = items.find(command);
  return it == items.end() || it->second;
}

}  // namespace kab
