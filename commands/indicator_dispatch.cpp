#include "commands/indicator_dispatch.h"

#include <new>
#include <set>

#include "commands/indicator_table.h"
#include "commands/menu_rules.h"
#include "commands/operand_commands.h"
#include "commands/zoning_entry.h"
#include "core/thread_pool.h"
#include "core/value_blocks.h"
#include "model/operand_table.h"

namespace kab {

namespace {

// Lends the operands' value blocks and the result block to a routine as one
// Blocks array and gives them back, also when the routine throws. Moving a
// vector keeps its buffer, so the windows' references stay valid.
class LentBlocks {
 public:
  LentBlocks(Kab& kab, int inputs, Block& result) : kab_(kab), inputs_(inputs), result_(result) {
    for (int k = 0; k < inputs_; ++k) blocks[k] = std::move(*kab_.operands[k].dataMatrix);
    blocks[inputs_] = std::move(result_);
  }
  ~LentBlocks() {
    for (int k = 0; k < inputs_; ++k) *kab_.operands[k].dataMatrix = std::move(blocks[k]);
    result_ = std::move(blocks[inputs_]);
  }
  LentBlocks(const LentBlocks&) = delete;
  LentBlocks& operator=(const LentBlocks&) = delete;

  Blocks blocks;

 private:
  Kab& kab_;
  int inputs_;
  Block& result_;
};

// A result per zone of the filter zoning leaves the program per macrozone of
// that zoning.
void switchToFilterZoning(Kab& kab) {
  kab.zonType = kPerMacrozone;
  kab.currExt = kab.filterExt;
  kab.numZon = kab.numFilter;
}

int resultRows(const Kab& kab, const IndicatorDescriptor& c) {
  return c.rows == ResultRows::FilterZones ? kab.numFilter : kab.operands[0].numRows;
}

int resultArts(const Kab& kab, const IndicatorDescriptor& c) {
  switch (c.arts) {
    case ResultArts::One:
      return 1;
    case ResultArts::FirstLessOne:
      return kab.operands[0].numArt - 1;
    case ResultArts::SecondOperand:
      return kab.operands[1].numArt;
    case ResultArts::FirstOperand:
      break;
  }
  return kab.operands[0].numArt;
}

// The general command: the result of command c after its inputs. False
// when its block could not be allocated; the table is then as it was.
bool makeResult(Kab& kab, Ui& ui, const IndicatorDescriptor& c) {
  const Operand& first = kab.operands[0];
  Operand result;
  result.dataType = c.resultType;
  result.numRows = resultRows(kab, c);
  result.numArt = resultArts(kab, c);
  result.zonFilter = first.zonFilter;
  result.dataReadOnly = 1;
  // Computed and never saved: closing it asks, as for an edit.
  result.dataTouched = 1;
  result.dataEdited = 1;
  // Operand 1's names; where the result has more articulations than
  // operand 1 (those of operand 2) the further ones stay empty.
  if (result.numArt != 1)
    for (int a = 0; a < result.numArt && a < first.numArt && a < kMaxArticulations; ++a)
      result.dataNames[a] = first.dataNames[a];
  const bool toFilterZoning = c.rows == ResultRows::FilterZones;

  const int oldZonType = kab.zonType, oldNumZon = kab.numZon;
  const std::string oldExt = kab.currExt;
  try {
    // A Relazionale result has numArt articulations of numRows columns each.
    const std::size_t columns = c.resultType == kRelazionale ? result.numArt * result.numRows : result.numArt;
    result.dataMatrix = newBlock(columns * result.numRows);
    {
      LentBlocks lent(kab, kab.numOp(), *result.dataMatrix);
      clearVectorState();  // the window's libraries may have left it set
      c.routine(kab, lent.blocks, result.numRows);
    }
    if (toFilterZoning) switchToFilterZoning(kab);
    addOperand(kab, ui, std::move(result));
  } catch (const std::bad_alloc&) {
    kab.zonType = oldZonType, kab.numZon = oldNumZon, kab.currExt = oldExt;
    return false;
  }
  if (toFilterZoning) {
    checkZoningMode(ui, CMD_PER_MACROZONE);
    ui.destroyWindow(kab.operands[0].dataWindow);  // the per-comune input goes; the result moves to slot 0
  }
  return true;
}

// The general command with the answer to its question given.
Outcome generalCommand(Kab& kab, Ui& ui, const IndicatorDescriptor& c, std::optional<double> answer) {
  takeAnswer(kab, ui, c, answer);
  bool made;
  {
    WaitCursor wait(ui);
    made = makeResult(kab, ui, c);
  }
  if (!made) return noMemory(captionOf(c));
  return std::nullopt;
}

// Runs the steps in order, each a result command run as its own item runs
// it. The chain stops when the operands do not fit a step (as the menu rules
// would say) or a run made no result, rather than acting on missing operands
// or dropping inputs that were not used.
Outcome compositeCommand(Kab& kab, Ui& ui, const IndicatorDescriptor& c) {
  for (const int step : c.steps) {
    const int needs = step == kDropFirst ? 1 : static_cast<int>(findIndicator(step)->inputs.size());
    if (kab.numOp() < needs || (step != kDropFirst && !operandsFit(kab, *findIndicator(step)))) break;
    if (step == kDropFirst) {
      ui.destroyWindow(kab.operands[0].dataWindow);
      continue;
    }
    std::set<WindowId> before;
    for (const Operand& op : kab.operands) before.insert(op.dataWindow);
    // A step that made no result ends the chain.
    if (Outcome refused = generalCommand(kab, ui, *findIndicator(step), std::nullopt)) return refused;
    // A result is always the last operand, in a window that is new.
    if (kab.numOp() == 0 || before.count(kab.operands[kab.numOp() - 1].dataWindow)) break;
  }
  return std::nullopt;
}

}  // namespace

Outcome RunIndicator(Kab& kab, Ui& ui, int command, std::optional<double> answer) {
  const IndicatorDescriptor* c = findIndicator(command);
  if (!c || c->kind == IndicatorKind::Setting || c->kind == IndicatorKind::List) return std::nullopt;
  if (const std::optional<std::string> why = refusalOf(kab, command))
    return Box{refusalMessage(command, *why), captionOf(*c), MB_OK | MB_ICONEXCLAMATION};
  return c->kind == IndicatorKind::Composite ? compositeCommand(kab, ui, *c) : generalCommand(kab, ui, *c, answer);
}

std::vector<std::string> StatisticLines(const Kab& kab, int command) {
  const IndicatorDescriptor* c = findIndicator(command);
  if (!c || c->kind != IndicatorKind::List || !operandsFit(kab, *c)) return {};
  clearVectorState();
  return c->list(kab);
}

void IndicatorCommand(Kab& kab, Ui& ui, int command) {
  const IndicatorDescriptor* c = findIndicator(command);
  if (!c) return;
  if (c->kind == IndicatorKind::Setting) return c->setting(kab, ui, command);
  if (!operandsFit(kab, *c)) return;
  if (c->kind == IndicatorKind::List) {
    takeAnswer(kab, ui, *c, askQuestion(kab, ui, *c));
    return ui.ScrollBox(StatisticLines(kab, command));
  }
  const std::optional<double> answer = askQuestion(kab, ui, *c);
  show(ui, RunIndicator(kab, ui, command, answer));
}

}  // namespace kab
