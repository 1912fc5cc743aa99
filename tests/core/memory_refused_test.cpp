// A value block that the memory cannot hold is refused before anything
// changes: every command that makes one says "Memoria insufficiente" and
// leaves the operand table and the zoning state as they were.
#include <gtest/gtest.h>

#include <functional>

#include "core/value_blocks.h"
#include "formats/zoning_file.h"
#include "resources/command_ids.h"
#include "tests/support/session.h"

namespace {

using testing_support::floatsBytes;
using testing_support::int16Bytes;

// No new block fits while it lives.
struct NoMemory {
  NoMemory() { kab::setBlockLimit(0); }
  ~NoMemory() { kab::setBlockLimit(std::nullopt); }
};

struct State {
  std::vector<std::shared_ptr<kab::Block>> blocks;
  std::vector<kab::Block> values;
  std::vector<int> rows;
  std::size_t windows;
  int zonType, numZon;
  std::string currExt;
  std::vector<int> zonFilter;
};

State stateOf(const testing_support::Session& run) {
  State s{{}, {}, {}, run.ui.windows.size(), run.kab.zonType, run.kab.numZon, run.kab.currExt, {}};
  for (const kab::Operand& op : run.kab.operands) {
    s.blocks.push_back(op.dataMatrix);
    s.values.push_back(*op.dataMatrix);
    s.rows.push_back(op.numRows);
    s.zonFilter.push_back(op.zonFilter);
  }
  return s;
}

void writeZoning(const std::string& name, int numCom) {
  kab::Zoning z;
  z.extension = "ZN";
  z.names = {"Nord", "Sud"};
  for (int k = 0; k < numCom; ++k) z.zonIndex[k] = k < 2 ? 0 : 1;
  ASSERT_TRUE(kab::writeZoningFile(name + ".KAB", z, numCom));
}

}  // namespace

TEST(MemoryRefused, EveryCommandThatMakesABlockLeavesTheTableAsItWas) {
  constexpr int N = 4;
  const std::vector<float> point(N, 3.0f), pairs(N * N, 2.0f);
  using Step = std::function<void(testing_support::Session&)>;
  const Step nothing = [](auto&) {};
  struct Case {
    const char* name;
    Step setUp;   // before the memory runs out
    Step answer;  // the dialogs' answers for one run of the command
    int command;
    const char* caption;
  };
  const Case cases[] = {
      {"new Relazionale operand", nothing, [](auto& run) { run.ui.dataTypeAnswers = {2}; }, kab::CMD_OP_NEW,
       "Nuovo Operando"},
      {"load of two articulations",
       [&](auto& run) {
         run.drive.write("A.DAT", int16Bytes(1) + floatsBytes(pairs));
         run.drive.write("B.DAT", int16Bytes(1) + floatsBytes(pairs));
       },
       [](auto& run) {
         run.ui.opLoadAnswers = {{"A", "B"}};
       },
       kab::CMD_OP_LOAD, "Caricamento Operando"},
      {"indicator result", [&](auto& run) { testing_support::addOperand(run.kab, run.ui, kab::kPuntuale, 1, point); },
       nothing, 300, "Percentuale di Colonna"},
      {"conversion to macrozones",
       [&](auto& run) {
         testing_support::addOperand(run.kab, run.ui, kab::kPuntuale, 1, point);
         testing_support::addOperand(run.kab, run.ui, kab::kRelazionale, 1, pairs);
         writeZoning("DUE", N);
       },
       [](auto& run) { run.ui.loadAnswers = {"DUE"}; }, kab::CMD_PER_MACROZONE, "Zonizzazione"},
      {"filtering on a zone",
       [&](auto& run) {
         writeZoning("DUE", N);
         run.ui.loadAnswers = {"DUE"};
         run.command(kab::CMD_PER_COMUNE_FILTERED);
         testing_support::addOperand(run.kab, run.ui, kab::kRelazionale, 1, pairs);
       },
       [](auto& run) { run.ui.filterAnswers = {2}; },  // zone "Nord"
       230, "Filtraggio operando"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Session run(N);
    c.setUp(run);
    c.answer(run);
    run.ui.boxes.clear();
    const State before = stateOf(run);
    {
      NoMemory noMemory;
      run.command(c.command);
    }
    run.expectBox("Memoria insufficiente", c.caption, kab::MB_OK | kab::MB_ICONHAND);
    EXPECT_EQ(run.ui.boxesUnderHourglass, 0);
    EXPECT_EQ(run.ui.waitDepth, 0);
    const State after = stateOf(run);
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.values, before.values);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.zonFilter, before.zonFilter);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.zonType, before.zonType);
    EXPECT_EQ(after.numZon, before.numZon);
    EXPECT_EQ(after.currExt, before.currExt);

    // With the memory back the same command goes through.
    run.ui.boxes.clear();
    c.answer(run);
    run.command(c.command);
    EXPECT_TRUE(run.ui.boxes.empty());
    EXPECT_NE(stateOf(run).blocks, before.blocks);
  }
}

TEST(MemoryRefused, ABlockLargerThanTheFreeMemoryIsRefusedAtOnce) {
  // Four Relazionale operands of 7,904 zones and 10 articulations want 10 GB;
  // far more than any memory is refused without touching a page of it.
  EXPECT_THROW(kab::makeBlock(std::size_t{1} << 62), std::bad_alloc);
  EXPECT_THROW(kab::newBlock(SIZE_MAX / 2), std::bad_alloc);
  EXPECT_EQ(kab::makeBlock(5), kab::Block(5, 0.0f));
}
