#include "commands/indicator_dispatch.h"

#include <new>
#include <set>

#include "commands/commands.h"
#include "commands/indicator_table.h"
#include "commands/operand_commands.h"
#include "commands/zoning_modes.h"
#include "model/operand_table.h"

namespace kab {

namespace {

// Lends the operands' value blocks and the result block to a routine as one
// Blocks array and gives them back, also when the routine throws. Moving a
// vector keeps its buffer, so the windows' references stay valid.
class LentBlocks {
 public:
  LentBlocks(Kab& kab, int inputs, Block& result) : kab_(kab), inputs_(inputs), result_(result) {
    for (int k = 0; k < inputs_; ++k) blocks[k] = std::move(*kab_.dataMatrix[k]);
    blocks[inputs_] = std::move(result_);
  }
  ~LentBlocks() {
    for (int k = 0; k < inputs_; ++k) *kab_.dataMatrix[k] = std::move(blocks[k]);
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
  kab.zonType = 1;
  kab.currExt = kab.filterExt;
  kab.numZon = kab.numFilter;
}

int resultRows(const Kab& kab, const IndicatorDescriptor& c) {
  return c.rows == ResultRows::FilterZones ? kab.numFilter : kab.numRows[0];
}

int resultArts(const Kab& kab, const IndicatorDescriptor& c) {
  switch (c.arts) {
    case ResultArts::One:
      return 1;
    case ResultArts::FirstLessOne:
      return kab.numArt[0] - 1;
    case ResultArts::SecondOperand:
      return kab.numArt[1];
    case ResultArts::FirstOperand:
      break;
  }
  return kab.numArt[0];
}

// The general command: the result of command c in the free slot after its
// inputs. False when its block could not be allocated.
bool makeResult(Kab& kab, Ui& ui, const IndicatorDescriptor& c) {
  const int s = kab.numOp;
  const int rows = resultRows(kab, c), arts = resultArts(kab, c);
  // A Relazionale result has `arts` articulations of `rows` columns each.
  const int columns = c.resultType == kRelazionale ? arts * rows : arts;
  const bool toFilterZoning = c.rows == ResultRows::FilterZones;

  const int oldZonType = kab.zonType, oldNumZon = kab.numZon;
  const std::string oldExt = kab.currExt;
  try {
    auto block = std::make_shared<Block>(static_cast<std::size_t>(rows) * columns, 0.0f);
    {
      LentBlocks lent(kab, s, *block);
      c.routine(kab, lent.blocks, rows);
    }
    kab.dataType[s] = c.resultType;
    kab.zonFilter[s] = kab.zonFilter[0];
    kab.numArt[s] = arts;
    kab.dataReadOnly[s] = 1;
    kab.dataTouched[s] = 1;
    kab.dataNames[s] = {};
    // Operand 1's names; where the result has more articulations than
    // operand 1 (those of operand 2) the further ones stay empty rather than
    // take names left in the slot by an operand that has gone.
    if (arts != 1)
      for (int a = 0; a < arts && a < kab.numArt[0] && a < kMaxArticulations; ++a)
        kab.dataNames[s][a] = kab.dataNames[0][a];
    kab.dataMatrix[s] = block;
    if (toFilterZoning) switchToFilterZoning(kab);
    CreateOperand(kab, ui, block, rows, columns, true);
  } catch (const std::bad_alloc&) {
    kab.dataMatrix[s].reset();
    kab.columnNames[s].reset();
    kab.rowNames[s].reset();
    kab.zonType = oldZonType, kab.numZon = oldNumZon, kab.currExt = oldExt;
    return false;
  }
  ui.setOperandTitle(kab.dataWindow[s], operandTitle(kab, s));
  ++kab.numOp;
  if (toFilterZoning) {
    checkZoningMode(ui, CMD_PER_MACROZONE);
    ui.destroyWindow(kab.dataWindow[0]);  // the per-comune input goes; the result moves to slot 0
  }
  return true;
}

void generalCommand(Kab& kab, Ui& ui, const IndicatorDescriptor& c) {
  if (c.prompt) c.prompt(kab, ui);
  bool made;
  {
    WaitCursor wait(ui);
    made = makeResult(kab, ui, c);
    ui.resizeOps();
  }
  if (!made) reportNoMemory(ui, captionOf(c));
}

// Runs the steps in order. The chain stops when the operands do not fit a
// step (as the menu rules would say) or a run made no result, rather than acting on
// missing operands or dropping inputs that were not used.
void compositeCommand(Kab& kab, Ui& ui, const IndicatorDescriptor& c) {
  for (const int step : c.steps) {
    const int needs = step == kDropFirst ? 1 : static_cast<int>(findIndicator(step)->inputs.size());
    if (kab.numOp < needs || (step != kDropFirst && !operandsFit(kab, *findIndicator(step)))) return;
    if (step == kDropFirst) {
      ui.destroyWindow(kab.dataWindow[0]);
      continue;
    }
    const std::set<WindowId> before(kab.dataWindow.begin(), kab.dataWindow.begin() + kab.numOp);
    MainCommand(kab, ui, step);
    // A result is always the last operand, in a window that is new.
    if (kab.numOp == 0 || before.count(kab.dataWindow[kab.numOp - 1])) return;
  }
}

}  // namespace

void IndicatorCommand(Kab& kab, Ui& ui, int command) {
  const IndicatorDescriptor* c = findIndicator(command);
  if (!c) return;
  if (c->kind == IndicatorKind::Setting) return c->setting(kab, ui, command);
  if (!operandsFit(kab, *c)) return;
  switch (c->kind) {
    case IndicatorKind::Composite:
      return compositeCommand(kab, ui, *c);
    case IndicatorKind::List:
      return ui.ScrollBox(c->list(kab));
    case IndicatorKind::Result:
      return generalCommand(kab, ui, *c);
    case IndicatorKind::Setting:
      return;
  }
}

}  // namespace kab
