// Every command of the operator table gives, bit for bit, on the kernels of
// every width of vectors the machine runs (the widest, and the narrower ones
// other processors take), the operands and list lines of the plain formulas
// of its routines (the kernel table's plain entry) on one thread: with the
// pool cut to one thread, and with many threads splitting every count into
// ranges of one index or into the ranges the routines ask for. Random inputs
// of odd sizes.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/indicator_table.h"
#include "core/thread_pool.h"
#include "core/vector_width.h"
#include "tests/support/float_assert.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

// Mixed magnitudes, with zeros, empty markers (-1) and repeated values, so
// that guarded divisions, skipped terms, ties and reordered sums all show.
std::vector<float> randomValues(std::size_t count, unsigned seed) {
  MixedValues mixed(seed);
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> pick(0, 15);
  std::vector<float> values(count);
  for (float& x : values) {
    const int p = pick(gen);
    x = p == 0 ? 0.0f : p == 1 ? -1.0f : p == 2 ? 6.0f : mixed();
  }
  return values;
}

// What a command leaves: every operand and every list window.
struct Outcome {
  std::vector<kab::Block> values;
  std::vector<int> shape;  // type, rows, articulations of each operand
  std::vector<std::vector<std::string>> lists;
};

struct Inputs {
  std::vector<int> types, arts;
};

// A session of `zones` comuni with coefficients, switches and answers to the
// prompts, and the inputs of command c; in filtered mode for 309 and 310.
struct CommandSession : Session {
  CommandSession(int zones, int c, const Inputs& in, bool switches) : Session(zones) {
    for (int v = 0; v < 10; ++v) {
      kab.coefficients.beta[v] = 0.15f * (v + 1);
      kab.coefficients.mu[v] = 0.5f + 0.25f * v;
    }
    kab.coefficients.alfabeta = 0.7f;
    kab.coefficients.tLim = 6;
    kab.ignoreDiag = kab.ignoreNull = switches;
    ui.nameAnswers = {c == 405 ? "7" : "1.5"};
    if (c == 309 || c == 310) {
      kab.zonType = 2;
      kab.numFilter = 3;
      kab.filterExt = "ZN3";
      kab.zonNames = {"Uno", "Due", "Tre"};
      for (int k = 0; k < kab.numCom; ++k) kab.zonIndex[k] = k % 4 == 3 ? -1 : k % 3;
    }
    for (std::size_t s = 0; s < in.types.size(); ++s) {
      const std::size_t size = static_cast<std::size_t>(zones) * in.arts[s] * (in.types[s] == 1 ? zones : 1);
      testing_support::addOperand(kab, ui, in.types[s], in.arts[s], randomValues(size, 97 * zones + 13 * s + c));
    }
  }

  Outcome run(int c) {
    command(c);
    Outcome out;
    for (int s = 0; s < kab.numOp(); ++s) {
      out.values.push_back(values(s));
      out.shape.insert(out.shape.end(), {kab.operands[s].dataType, kab.operands[s].numRows, kab.operands[s].numArt});
    }
    out.lists = ui.listWindows;
    return out;
  }
};

// The first inputs of `arts` (or 1, or 10) articulations that the menu offers
// for command c on `zones` comuni; none when it is never offered so.
bool inputsFor(const kab::IndicatorDescriptor& c, int zones, int arts, Inputs& in) {
  const int choices[3] = {arts, 1, 10};
  const int inputs = static_cast<int>(c.inputs.size());
  int combos = 1;
  for (int s = 0; s < inputs; ++s) combos *= 3;
  for (int k = 0; k < combos; ++k) {
    in.types = c.inputs;
    in.arts.clear();
    for (int s = 0, rest = k; s < inputs; ++s, rest /= 3) in.arts.push_back(choices[rest % 3]);
    CommandSession session(zones, c.command, in, false);
    if (kab::operandsFit(session.kab, c)) return true;
  }
  return false;
}

class EveryCore : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { kab::setPoolThreads(0); }
};

TEST_P(EveryCore, EveryCommandGivesThePlainFormulasOnEveryWidthAndThread) {
  const int zones = GetParam();
  using kab::vectors::Width;
  struct Run {
    int threads;
    bool finest;
    Width width;
  };
  // The widest on one thread and on many; the narrower widths, and the
  // plain formulas themselves, on many.
  std::vector<Run> runs;
  const Width widest = kab::vectors::widest();
  for (const Run run : {Run{1, false, widest}, Run{7, true, widest}, Run{0, false, widest}}) runs.push_back(run);
  for (const Width width : {Width::fourDoubles, Width::base, Width::plain})
    if (width < widest) runs.push_back({0, false, width});
  for (const int arts : {1, 3})
    for (const kab::IndicatorDescriptor& descriptor : kab::indicatorTable()) {
      const int c = descriptor.command;
      Inputs in;
      if (descriptor.kind == kab::IndicatorKind::Setting || !inputsFor(descriptor, zones, arts, in)) continue;
      const bool switches = arts == 3;
      kab::setPoolThreads(1);
      CommandSession one(zones, c, in, switches);
      // Windows get ever larger ids: a result is a window past the last.
      auto lastWindow = [&] { return one.ui.windows.empty() ? kab::WindowId{} : one.ui.windows.rbegin()->first; };
      const kab::WindowId last = lastWindow();
      Outcome expected;
      {
        const kab::vectors::UseWidth plain(Width::plain);
        expected = one.run(c);
      }
      ASSERT_TRUE(lastWindow() != last || !expected.lists.empty()) << "command " << c << " made nothing";
      for (const Run& run : runs) {
        kab::setPoolThreads(run.threads, run.finest);
        CommandSession session(zones, c, in, switches);
        Outcome got;
        {
          const kab::vectors::UseWidth width(run.width);
          got = session.run(c);
        }
        SCOPED_TRACE("command " + std::to_string(c) + ", " + std::to_string(arts) + " articulations, " +
                     std::to_string(kab::poolThreads()) + " threads" + (run.finest ? " in ranges of one" : "") +
                     " on " + kab::vectors::name(run.width));
        ASSERT_EQ(got.shape, expected.shape);
        for (std::size_t s = 0; s < got.values.size(); ++s) EXPECT_TRUE(sameBits(expected.values[s], got.values[s]));
        EXPECT_EQ(got.lists, expected.lists);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(OddSizes, EveryCore, ::testing::Values(1, 7, 33, 250));

// The pool itself: every index in exactly one range, ranges of at least the
// size asked, calls from inside a range, and a body's exception.
TEST(ThreadPool, RangesCoverEveryIndexOnceAndHoldTheLeastAsked) {
  for (const int threads : {1, 3, 16}) {
    kab::setPoolThreads(threads);
    for (const int count : {0, 1, 5, 64, 1000, 4099})
      for (const int least : {1, 7, 100}) {
        std::vector<std::atomic<int>> hits(count);
        std::atomic<int> shortRanges = 0;
        kab::parallelFor(count, least, [&](int first, int last) {
          if (last - first < least && last - first < count) ++shortRanges;
          for (int k = first; k < last; ++k) ++hits[k];
        });
        for (int k = 0; k < count; ++k) ASSERT_EQ(hits[k], 1) << threads << " threads, index " << k;
        EXPECT_EQ(shortRanges, 0) << threads << " threads, count " << count << ", least " << least;
      }
  }
  kab::setPoolThreads(0);
}

TEST(ThreadPool, NestedCallsRunAndExceptionsReachTheCaller) {
  kab::setPoolThreads(4, true);
  std::atomic<int> cells = 0;
  kab::parallelFor(8, 1, [&](int first, int last) {
    for (int k = first; k < last; ++k) kab::parallelFor(10, 1, [&](int f, int l) { cells += l - f; });
  });
  EXPECT_EQ(cells, 80);
  EXPECT_THROW(kab::parallelFor(50, 1,
                                [](int first, int) {
                                  if (first == 17) throw std::runtime_error("range 17");
                                }),
               std::runtime_error);
  // The pool still works after a failed call.
  std::atomic<int> after = 0;
  kab::parallelFor(50, 1, [&](int first, int last) { after += last - first; });
  EXPECT_EQ(after, 50);
  kab::setPoolThreads(0);
}

}  // namespace
