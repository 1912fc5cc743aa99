/*
 * Decides from the state alone whether a command can run, and words the reason when it cannot.
 * refusalOf sends a command number to the rule for its group; a number no group claims is looked
 * up in the indicator table. Each rule returns an empty optional for "offered" or an Italian
 * reason, usually ending with the operands present. ItemRefusals runs refusalOf over a fixed list
 * of commands, and EnableItems and ItemEnabled reduce the same answers to booleans, so the reason
 * and the enabled state cannot disagree.
 */
#include "commands/menu_rules.h"

#include <vector>

#include "commands/indicator_table.h"
#include "resources/command_ids.h"

namespace kab {

namespace {

using Reason = std::optional<std::string>;

// In zoning mode 2: whether every operand is filtered on the zone of operand 1.
bool oneFilterZone(const Kab& kab) {
  // An empty table never enters the loop, so operands[0] is not read and the answer is true.
  // Operands that all hold -1, no filter, also agree.
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].zonFilter != kab.operands[0].zonFilter) return false;
  return true;
}

bool noneFiltered(const Kab& kab) {
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].zonFilter != -1) return false;
  return true;
}

// True for an empty table, so a caller that needs an operand checks numOp() as well.
bool allSingleColumnPuntuale(const Kab& kab) {
  for (int s = 0; s < kab.numOp(); ++s)
    if (kab.operands[s].dataType != kPuntuale || kab.operands[s].numArt != 1) return false;
  return true;
}

const char* typeName(int type) {
  return type == kPuntuale ? "Puntuale" : "Relazionale";
}

const char* modeName(int zonType) {
  return zonType == kPerComune      ? "per comune"
         : zonType == kPerMacrozone ? "per macrozona"
                                    : "per comune filtrato su macrozone";
}

std::string articulations(int n) {
  return n == 1 ? "1 articolazione" : std::to_string(n) + " articolazioni";
}

// "1^ Puntuale di 1 articolazione; 2^ Relazionale di 2 articolazioni filtrato".
std::string describeOperands(const Kab& kab) {
  std::string out;
  for (int s = 0; s < kab.numOp(); ++s) {
    const Operand& o = kab.operands[s];
    out += (s ? "; " : "") + std::to_string(s + 1) + "^ " + typeName(o.dataType) + " di " + articulations(o.numArt);
    if (o.zonFilter != -1) out += " filtrato";
  }
  return out.empty() ? "nessun operando" : out;
}

std::string present(const Kab& kab) {
  return " (ci sono: " + describeOperands(kab) + ")";
}

// The text in `why` is built before the call even when the command is offered; the condition only
// chooses whether it is returned.
Reason unless(bool offered, const std::string& why) {
  return offered ? Reason() : Reason(why);
}

std::string notInMode(const Kab& kab) {
  return std::string("non e' offerto nel modo ") + modeName(kab.zonType);
}

// An indicator: its inputs, of their types, in zoning mode 2 all on one
// filter zone, then its further condition.
Reason indicatorRefusal(const Kab& kab, const IndicatorDescriptor& c) {
  // operandsFit alone decides. The checks below only look for the reason to report, the most
  // specific first: type, filter zone, count, then the further condition.
  if (operandsFit(kab, c)) return std::nullopt;
  const std::vector<int>& inputs = c.inputs;
  const int n = kab.numOp(), wanted = static_cast<int>(inputs.size());
  // Compares only the positions both lists have. With two inputs wanted and one operand of the
  // right type present, the loop passes and the count check answers "vuole 2 operandi".
  for (int s = 0; s < wanted && s < n; ++s)
    if (inputs[s] != kab.operands[s].dataType)
      return "il " + std::to_string(s + 1) + "^ operando deve essere " + typeName(inputs[s]) + present(kab);
  if (kab.zonType == kPerComuneFiltered && !oneFilterZone(kab)) return "gli operandi sono filtrati su zone diverse";
  if (n != wanted) return "vuole " + std::to_string(wanted) + (wanted == 1 ? " operando" : " operandi") + present(kab);
  const std::string why = "vuole " + c.further.text;
  // This condition concerns how the first operand is filtered, so the command line options are
  // named instead of the operand list.
  if (c.further.wholeFirstOperandFiltering) return why + " (--filtro NOME senza --zona)";
  return why + present(kab);
}

// An item that wants operand m (0-based) of the table.
Reason wantsOperand(const Kab& kab, int m) {
  return unless(kab.numOp() >= m + 1, "vuole il " + std::to_string(m + 1) + "^ operando" + present(kab));
}

Reason wantsAnOperand(const Kab& kab) {
  return unless(kab.numOp() > 0, "vuole un operando" + present(kab));
}

// New, load and the CSV import add an operand.
Reason roomForAnOperand(const Kab& kab) {
  return unless(kab.numOp() < kMaxInputs,
                "ci sono gia' " + std::to_string(kMaxInputs) + " operandi, il numero massimo" + present(kab));
}

Reason exchangeRefusal(const Kab& kab, int command) {
  // numOp() is tested first, since an empty table has no operands[0] to read.
  const bool oneArticulation = kab.numOp() >= 1 && kab.operands[0].numArt == 1;
  // Export needs only the single articulation; the other three exchange commands also need the
  // kPerComune mode.
  if (command == CMD_EXPORT) return unless(oneArticulation, "vuole un 1^ operando di una articolazione" + present(kab));
  return unless(kab.zonType == kPerComune && oneArticulation,
                "vuole il modo per comune e un 1^ operando di una articolazione (ci sono: " + describeOperands(kab) +
                    "; " + modeName(kab.zonType) + ")");
}

Reason zoningRefusal(const Kab& kab, int command) {
  const int mode = kab.zonType;
  // Going back to kPerComune is allowed from kPerMacrozone only with an empty table, and from the
  // filtered mode only while no operand has a filter.
  if (command == CMD_PER_COMUNE)
    return unless(mode == kPerComune || (mode == kPerMacrozone && kab.numOp() == 0) ||
                      (mode == kPerComuneFiltered && noneFiltered(kab)),
                  notInMode(kab));
  // The other two modes are entered from kPerComune only, so passing from one to the other takes
  // two steps.
  return unless(mode == kPerComune, notInMode(kab));
}

Reason filterRefusal(const Kab& kab, int m) {
  if (kab.zonType != kPerComuneFiltered) return notInMode(kab);
  return wantsOperand(kab, m);
}

// Every command the rules decide: the indicators but the settings, and these.
std::vector<int> decidedCommands() {
  // A command given its own case in refusalOf must be listed here too, or ItemRefusals and
  // EnableItems will not report it.
  std::vector<int> commands = {CMD_PER_COMUNE,    CMD_PER_COMUNE_FILTERED,
                               CMD_PER_MACROZONE, CMD_OP_NEW,
                               CMD_OP_LOAD,       CMD_OP_SAVE,
                               CMD_IMPORT,        CMD_EXPORT,
                               CMD_EXPORT_ASCII,  CMD_IMPORT_ASCII,
                               CMD_SAVE_MULTI,    CMD_IMPORT_CSV,
                               CMD_EXPORT_CSV,    CMD_EXPORT_GPKG,
                               CMD_PLOT,          CMD_EXPORT_MAP,
                               CMD_PRINT_MAP,     CMD_IMPORT_COMMUTING};
  for (int m = 0; m < kMaxOperands; ++m) {
    commands.push_back(CMD_FILTER_FIRST + m);
    commands.push_back(CMD_PRINT_FIRST + m);
  }
  for (const IndicatorDescriptor& c : indicatorTable())
    if (c.kind != IndicatorKind::Setting) commands.push_back(c.command);
  return commands;
}

}  // namespace

Reason refusalOf(const Kab& kab, int command) {
  // Filter and print commands are numbered in runs of kMaxOperands, so the offset from the first
  // is the 0-based operand: CMD_FILTER_FIRST + 2 concerns the third.
  if (command >= CMD_FILTER_FIRST && command < CMD_FILTER_FIRST + kMaxOperands)
    return filterRefusal(kab, command - CMD_FILTER_FIRST);
  if (command >= CMD_PRINT_FIRST && command < CMD_PRINT_FIRST + kMaxOperands)
    return wantsOperand(kab, command - CMD_PRINT_FIRST);
  switch (command) {
    case CMD_PER_COMUNE:
    case CMD_PER_COMUNE_FILTERED:
    case CMD_PER_MACROZONE:
      return zoningRefusal(kab, command);
    case CMD_OP_SAVE:
      return unless(kab.zonType == kPerComune || kab.zonType == kPerMacrozone,
                    "gli operandi non si salvano nel modo per comune filtrato su macrozone");
    case CMD_IMPORT:
    case CMD_EXPORT:
    case CMD_EXPORT_ASCII:
    case CMD_IMPORT_ASCII:
      return exchangeRefusal(kab, command);
    case CMD_OP_NEW:
    case CMD_OP_LOAD:
    case CMD_IMPORT_CSV:
    case CMD_IMPORT_COMMUTING:
      return roomForAnOperand(kab);
    case CMD_PLOT:
    case CMD_EXPORT_MAP:
    case CMD_PRINT_MAP:
    case CMD_EXPORT_CSV:  // operand 1 with every articulation
    case CMD_EXPORT_GPKG:
      return wantsAnOperand(kab);
    case CMD_SAVE_MULTI:
      return unless(
          kab.numOp() > 0 && allSingleColumnPuntuale(kab) && (kab.zonType != kPerComuneFiltered || oneFilterZone(kab)),
          "vuole operandi Puntuale di una articolazione ciascuno, filtrati sulla stessa zona" + present(kab));
    default:
      break;
  }
  const IndicatorDescriptor* c = findIndicator(command);
  // A command that is not in the table, or is a setting, has no rule and counts as offered.
  if (!c || c->kind == IndicatorKind::Setting) return std::nullopt;
  return indicatorRefusal(kab, *c);
}

std::string refusalMessage(int command, const std::string& reason) {
  return "Comando " + std::to_string(command) + " non disponibile: " + reason;
}

std::map<int, std::optional<std::string>> ItemRefusals(const Kab& kab) {
  // The list does not depend on the state, so it is built once; the refusals are worked out again
  // at each call.
  static const std::vector<int> decided = decidedCommands();
  std::map<int, std::optional<std::string>> refusals;
  for (int c : decided) refusals[c] = refusalOf(kab, c);
  return refusals;
}

std::map<int, bool> EnableItems(const Kab& kab) {
  std::map<int, bool> items;
  // An empty `why` means no refusal, hence enabled.
  for (const auto& [command, why] : ItemRefusals(kab)) items[command] = !why;
  return items;
}

bool ItemEnabled(const Kab& kab, int command) {
  return !refusalOf(kab, command);
}

}  // namespace kab
