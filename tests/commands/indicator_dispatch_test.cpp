/*
 * Runs indicator commands through a test session with a fake user interface and checks the
 * operand, window, prompts and message boxes each leaves behind. The broad test copies a command's
 * inputs, calls the calculation routine directly on the copies and then expects the command to
 * produce the same values and the shape given by the tables of command numbers. The narrower tests
 * cover names, prompts, switches, command chains, zoning changes and refusals. Answers to dialogs
 * are queued before the command runs, and an empty queue acts as "Annulla". Destroying a result's
 * window removes its operand, which lets one session run several commands on the same inputs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "commands/commands.h"
#include "commands/menu_rules.h"
#include "commands/startup.h"
#include "model/operand_table.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/session.h"

namespace {

// A session with coefficients that differ per articulation.
struct Session : testing_support::Session {
  // beta runs from 0.1 to 1.0 and mu from 0.5 to 9.5, so a routine reading the coefficient of the
  // wrong articulation gives other values.
  explicit Session(int zones) : testing_support::Session(zones) {
    for (int v = 0; v < 10; ++v) {
      kab.coefficients.beta[v] = 0.1f * (v + 1);
      kab.coefficients.mu[v] = 0.5f + v;
    }
    kab.coefficients.alfabeta = 0.7f;
    kab.coefficients.tLim = 6;
  }

  // Adds an operand of `arts` articulations named <prefix>1.. with values
  // that differ from cell to cell and from operand to operand.
  void add(int type, int arts, const std::string& prefix = "N") {
    const int s = kab.numOp(), z = kab.numZon;
    // A Puntuale block holds one value per zone and articulation, a Relazionale one a value per
    // origin, articulation and destination. With 4 zones and 3 articulations that is 12 or 48
    // cells.
    std::vector<float> values(static_cast<std::size_t>(z) * (type == 0 ? arts : arts * z));
    // The remainder by 13 gives values from 0.5 to 9.5, so no cell is zero. Cell 1 of slot 0 is 7
    // * 0.75 + 0.5 = 5.75, and cell 0 of slot 1 is 5 * 0.75 + 0.5 = 4.25.
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<float>((k * 7 + s * 5) % 13) * 0.75f + 0.5f;
    testing_support::addOperand(kab, ui, type, arts, std::move(values), prefix);
  }
  // Zoning mode 2 on a filter zoning of two zones, comuni alternating.
  void filterZoning() {
    kab.zonType = 2;
    kab.numFilter = 2;
    kab.filterExt = "ZN2";
    kab.zonNames = {"Nord", "Sud"};
    // Five comuni get the zones 0, 1, 0, 1, 0, so both zones have members as soon as there are two
    // comuni.
    for (int k = 0; k < kab.numCom; ++k) kab.zonIndex[k] = k % 2;
  }
  bool offered(int c) const { return kab::EnableItems(kab).at(c); }
  // Operand blocks as a routine sees them, with a zero result of `size` in `slot`.
  kab::Blocks copies(int slot, std::size_t size) const {
    // The result block is sized here because the routines are called directly, without the
    // dispatcher. `slot` is normally the first one after the inputs; an input in that slot would
    // be overwritten, as the assignment follows the copying.
    kab::Blocks m;
    for (int s = 0; s < kab.numOp(); ++s) m[s] = values(s);
    m[slot].assign(size, 0.0f);
    return m;
  }
};

// These must agree with add(), which sizes type 0 as a vector and other types as a matrix.
constexpr int P = 0, R = 1;

// The inputs of each command and the result each makes.
const std::map<std::string, std::vector<int>> kInputs = {
    {"P", {300, 301, 309, 311, 312, 313, 314, 315, 316, 317, 322, 323, 324,
           325, 326, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 401}},
    {"R", {304, 305, 306, 307, 308, 327, 328, 329, 330, 331, 332, 395, 396, 397, 398, 399, 400, 402}},
    {"RP", {302, 303, 333, 334, 335, 336, 337, 338, 339, 340, 376, 377, 378, 380, 381, 383, 385, 386, 392, 403, 404}},
    {"PP", {318, 319, 320, 321, 341, 379, 382, 384}},
    {"RR", {342, 343, 344, 345, 348, 349, 350, 351, 368, 369, 370, 371, 374, 375, 388, 389, 390, 391}},
    {"RRP", {346, 347, 352, 353, 372, 373}},
    {"PR", {354, 356, 357, 387}},
    {"PRP", {355}},
    {"PRR", {393}},
    {"RPP", {394, 405}},
};
// Z x 1 Puntuale and Z x Z Relazionale results; the other Puntuale results
// have numArt[0] columns, but for the ones with numArt[1] and numArt[0] - 1.
const std::set<int> kOneColumn = {302, 303, 304, 305, 313, 317, 323, 324, 343, 345, 347, 349, 351, 353,
                                  354, 356, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 369, 371,
                                  373, 375, 376, 378, 381, 382, 383, 384, 386, 387, 388, 390, 392, 394};
// These sum up to a single articulation whatever the input has, so they have z columns.
const std::set<int> kOneMatrix = {328, 329, 331, 332};
// These keep the articulation count of operand 1: 3 articulations of 4 zones make 12 columns.
const std::set<int> kArticulatedMatrix = {306, 307, 327, 330, 402, 403, 404, 405};
const std::set<int> kColumnsOfOperand2 = {337, 338, 379, 393};
// The broad test skips these, and routineOf() has no entry for them. 310 does leave an operand,
// but through a chain that CompositeHomogeneity works out step by step; 315, 316 and 400 write to
// a list window instead.
const std::set<int> kNoResult = {310, 315, 316, 395, 400};

// The routine of each command, called as the dispatcher must call it.
using Call = std::function<void(kab::Blocks&, int rows, const kab::Kab&)>;
// The routines have several signatures, so small adapters bring them to one. The differences that
// matter are which operand supplies the articulation count and which session settings are passed
// on.
Call routineOf(int c) {
  using namespace kab;
  // Only the function pointer is captured; the articulation count is read when the call is made.
  // That lets one static table serve sessions with different operands.
  auto n0 = [](void (*f)(Blocks&, int, int)) {
    return Call([f](Blocks& m, int z, const Kab& k) { f(m, z, k.operands[0].numArt); });
  };
  // For routines that take the articulation count of operand 2. Using n0 by mistake would go
  // unnoticed when both inputs have equal counts, as in the first choice of articulations.
  auto n1 = [](void (*f)(Blocks&, int, int)) {
    return Call([f](Blocks& m, int z, const Kab& k) { f(m, z, k.operands[1].numArt); });
  };
  auto z0 = [](void (*f)(Blocks&, int)) { return Call([f](Blocks& m, int z, const Kab&) { f(m, z); }); };
  auto c0 = [](void (*f)(Blocks&, int, int, const Coefficients&)) {
    return Call([f](Blocks& m, int z, const Kab& k) { f(m, z, k.operands[0].numArt, k.coefficients); });
  };
  // Passes the two switches as they stand in the session; both are 0 until their commands toggle
  // them.
  auto sw = [](void (*f)(Blocks&, int, int, int, int)) {
    return Call([f](Blocks& m, int z, const Kab& k) { f(m, z, k.operands[0].numArt, k.ignoreDiag, k.ignoreNull); });
  };
  // Ten commands share one routine and differ in a zero-based column: 359 passes 1, the second
  // articulation.
  if (c >= 358 && c <= 367)
    return Call([c](Blocks& m, int z, const Kab& k) { SelArt(m, z, k.operands[0].numArt, c - 358); });
  static const std::map<int, Call> calls = {
      {300, n0(PercCol)},
      {301, n0(PercRow)},
      {302, z0(Generazione)},
      {303, z0(Attrazione)},
      {304, z0(AutoContDom)},
      {305, z0(AutoContOff)},
      {306, n0(CompMobGen)},
      {307, n0(CompMobAttr)},
      {308, n0(CompMobInt)},
      {309, Call([](Blocks& m, int z, const Kab& k) {
         // The index covers the comuni, so it is cut to the rows of the operand. z is the number
         // of filter zones here, not the number of rows read.
         OmSemp(m, z, std::vector<int>(k.zonIndex.begin(), k.zonIndex.begin() + k.operands[0].numRows),
                k.operands[0].numArt);
       })},
      {311, n0(SpecZon)},
      {312, n0(SpecRel)},
      {313, n0(SpecAss)},
      {314, n0(PluriSpec)},
      {317, n0(Mediano)},
      {318, n0(Somma)},
      {319, n0(Differenza)},
      {320, n0(Prodotto)},
      {321, n0(Rapporto)},
      {322, n0(VarPercRow)},
      {323, n0(MedioRow)},
      {324, n0(ModaleRow)},
      {325, n0(NormMinMax)},
      {326, n0(NormZeroMax)},
      {327, c0(Dist1)},
      {328, c0(Dist2)},
      {329, c0(Dist3)},
      {330, c0(Dist4)},
      {331, c0(Dist5)},
      {332, c0(Dist6)},
      {333, n0(AccSempl)},
      {334, n0(AccSemplNetta)},
      {335, n0(InfSempl)},
      {336, n0(InfSemplNetta)},
      {337, n1(Indipendenza)},
      {338, n1(IndipendenzaNetta)},
      {339, n0(PotenzFruiz)},
      {340, n0(PotenzProd)},
      {341, n0(Efficacia)},
      {342, n0(Trasp1)},
      {343, n0(Trasp2)},
      {344, n0(Trasp3)},
      {345, n0(Trasp4)},
      {346, n0(Trasp5)},
      {347, n0(Trasp6)},
      {348, n0(Trasp7)},
      {349, n0(Trasp8)},
      {350, n0(Trasp9)},
      {351, n0(Trasp10)},
      {352, n0(Trasp11)},
      {353, n0(Trasp12)},
      {354, Call([](Blocks& m, int z, const Kab& k) { SurpAtt(m, z, k.operands[1].numArt, k.coefficients); })},
      {355, c0(SurpPro)},
      {356, n0(RicavoPotTot)},
      {357, n0(RicavoPotArt)},
      {368, n0(TraspInt1)},
      {369, n0(TraspInt2)},
      {370, n0(TraspInt3)},
      {371, n0(TraspInt4)},
      {372, n0(TraspInt5)},
      {373, n0(TraspInt6)},
      {374, n0(TraspTot1)},
      {375, n0(TraspTot2)},
      {376, n0(PotenzFruizTot)},
      {377, n0(TassoFruiz1)},
      {378, n0(TassoFruiz2)},
      {379, n1(EfficaciaDistr)},
      {380, n0(TassoUtilizzo1)},
      {381, n0(TassoUtilizzo2)},
      {382, n1(EfficienzaDistr)},
      {383, n0(RicavoTot)},
      {384, n0(RicavoAtt)},
      {385, n0(SpesaTotArt)},
      {386, n0(UtOffEsist)},
      {387, n1(CostoUnitFruitEff)},
      {388, c0(AutoSoddisfTot)},
      {389, c0(AutoSoddisfArt)},
      {390, c0(AutoContTotForn)},
      {391, c0(AutoContArtForn)},
      {392, n0(RicavoUnit)},
      {393, Call([](Blocks& m, int z, const Kab& k) { SurpTot(m, z, k.operands[1].numArt, k.coefficients); })},
      {394, n0(SurpServ)},
      {396, sw(TotMatRow)},
      {397, sw(TotMatCol)},
      {398, sw(MedMatRow)},
      {399, sw(MedMatCol)},
      {401,
       Call([](Blocks& m, int z, const Kab& k) { ProdVettCost(m, z, k.operands[0].numArt, double(k.theConstant)); })},
      {402,
       Call([](Blocks& m, int z, const Kab& k) { ProdMatrCost(m, z, k.operands[0].numArt, double(k.theConstant)); })},
      {403, n0(ProdMatrVett1)},
      {404, n0(ProdMatrVett2)},
      {405, Call([](Blocks& m, int z, const Kab& k) { Redistr(m, z, k.theCounter); })},
  };
  // at() throws for a command that has no entry, so a new command needs a line above or a place in
  // kNoResult.
  return calls.at(c);
}

// The length of the string is also the number of operands the command needs, and each letter gives
// the type for the slot at that position.
std::string inputsOf(int c) {
  for (const auto& [types, commands] : kInputs)
    for (int command : commands)
      if (command == c) return types;
  // The caller asserts on an empty string, so a command left out of kInputs fails the test rather
  // than being passed over.
  return "";
}

// Articulation counts to try, the richest first; the first the menu offers is used.
const std::vector<std::vector<int>> kArticulationChoices = {{3, 3, 3}, {3, 3, 1}, {3, 1, 1}, {1, 3, 3},
                                                            {3, 2, 2}, {1, 1, 1}, {10, 1, 1}};

}  // namespace

// Every command of the operator table with a result, through the menu.
TEST(IndicatorDispatch, EveryCommandMakesItsReadOnlyResult) {
  for (int c = 300; c <= 405; ++c) {
    if (kNoResult.count(c)) continue;
    SCOPED_TRACE(c);
    const std::string types = inputsOf(c);
    ASSERT_FALSE(types.empty());
    const int n = static_cast<int>(types.size());
    std::unique_ptr<Session> run;
    // Each try starts from a fresh session, since the operands of a refused one would still occupy
    // the slots. A refused session is reset, so a null pointer after the loop means that no choice
    // was offered.
    for (const auto& arts : kArticulationChoices) {
      run = std::make_unique<Session>(4);
      // 309 takes its row count from the filter zoning, which therefore has to be in place before
      // the menu is asked.
      if (c == 309) run->filterZoning();
      for (int s = 0; s < n; ++s) run->add(types[s] == 'R' ? R : P, arts[s]);
      if (run->offered(c)) break;
      run.reset();
    }
    ASSERT_TRUE(run) << "never offered";
    Session& t = *run;
    // The queued answers must match the constant 2.5 and the counter 3 set in `prompted` below, or
    // the two calculations part ways.
    if (c == 401 || c == 402) t.ui.nameAnswers = {"2.5"};
    if (c == 405) t.ui.nameAnswers = {"3"};

    // What the routine makes of copies of the inputs, with the values the
    // prompts give.
    const int z = c == 309 ? t.kab.numFilter : t.kab.numZon;
    // The counts are taken before the command runs, because 309 replaces operand 1 with its
    // result.
    const int a0 = t.kab.operands[0].numArt, a1 = n > 1 ? t.kab.operands[1].numArt : 0;
    // The expected shape starts as a Puntuale with the articulations of operand 1, and the sets
    // then override it. They are tested in turn, so a command listed in two of them would take the
    // last setting.
    int type = P, arts = a0;
    if (kOneColumn.count(c)) arts = 1;
    if (kOneMatrix.count(c)) type = R, arts = 1;
    if (kArticulatedMatrix.count(c)) type = R;
    if (kColumnsOfOperand2.count(c)) arts = a1;
    // 322 yields one column fewer than its input, so 3 articulations give 2.
    if (c == 322) arts = a0 - 1;
    const int columns = type == R ? arts * z : arts;
    // The prompted values go into a copy only. The session still holds 1 for both, so a command
    // that ignored its prompt would give a different result.
    kab::Kab prompted = t.kab;
    prompted.theConstant = 2.5f;
    prompted.theCounter = 3;
    // The inputs fill slots 0 to n - 1, so the result goes into slot n, where the command puts it
    // too except for 309.
    kab::Blocks expected = t.copies(n, static_cast<std::size_t>(z) * columns);
    routineOf(c)(expected, z, prompted);
    const kab::Block input1 = t.values(0);
    const std::array<std::string, 10> names1 = t.kab.operands[0].dataNames;

    t.command(c);

    const int s = c == 309 ? 0 : n;  // 309 removes its per-comune input
    ASSERT_EQ(t.kab.numOp(), s + 1);
    EXPECT_EQ(t.kab.operands[s].dataType, type);
    EXPECT_EQ(t.kab.operands[s].numRows, z);
    EXPECT_EQ(t.kab.operands[s].numArt, arts);
    // The comparison is exact, as both sides come from the same routine on the same values. A NaN
    // would fail here even if both had it, since a NaN is unequal to itself.
    EXPECT_EQ(t.values(s), expected[n]);
    if (c != 309) {
      EXPECT_EQ(t.values(0), input1);  // the inputs came back whole
    }
    EXPECT_EQ(t.kab.operands[s].dataReadOnly, 1);
    EXPECT_EQ(t.kab.operands[s].dataTouched, 1);
    // The title numbers operands from 1. A result with one articulation counts as unnamed, one
    // with more shows "(articolato)".
    EXPECT_EQ(t.ui.title(s), "(" + std::to_string(s + 1) + (arts == 1 ? ") <senza nome>" : ") (articolato)"));
    const testing_support::FakeWindow& window = t.ui.windows.at(t.kab.operands[s].dataWindow);
    EXPECT_TRUE(window.spread.readOnly);
    EXPECT_EQ(window.spread.numColumns, columns);
    EXPECT_EQ(window.spread.values, t.kab.operands[s].dataMatrix);
    // A single-column result does not inherit the name of the first articulation, even when
    // operand 1 has one.
    for (int a = 0; a < arts; ++a) EXPECT_EQ(t.kab.operands[s].dataNames[a], arts == 1 ? "" : names1[a]);
    EXPECT_EQ(t.ui.waitDepth, 0);
    EXPECT_GT(t.ui.tilings, 0);
    EXPECT_TRUE(t.ui.boxes.empty());
  }
}

TEST(IndicatorDispatch, ResultTakesTheNamesOfOperandOne) {
  Session run(3);
  run.add(P, 3, "A");
  run.add(P, 3, "D");
  run.command(318);  // "&Somma"
  ASSERT_EQ(run.kab.numOp(), 3);
  EXPECT_EQ(run.ui.title(2), "(3) (articolato)");
  // The names come from the "A" operand alone; "D" is given a different prefix so that a mix-up
  // would show.
  EXPECT_EQ(*run.kab.operands[2].columnNames, (kab::NameList{"A1", "A2", "A3"}));
  const kab::Block a = run.values(0), b = run.values(1), sum = run.values(2);
  // The sum is formed in double and rounded to float once, and the expectation has to follow the
  // same steps to be equal to the last bit.
  for (std::size_t k = 0; k < sum.size(); ++k) EXPECT_EQ(sum[k], static_cast<float>(double(a[k]) + b[k]));
}

// 337, 338, 379 and 393 have one column per articulation of operand 2, while
// the names come from operand 1, which has one: the slot's further names are
// left over from an operand that has gone and are never shown.
TEST(IndicatorDispatch, ResultNamesBeyondOperandOneAreEmpty) {
  // An operand named OLD1 to OLD3 is made and destroyed first, so that slot 0 has been used before
  // the unnamed operand moves in.
  for (const int c : {337, 338, 379, 393}) {
    SCOPED_TRACE(c);
    Session run(3);
    run.add(P, 3, "OLD");
    run.ui.destroyWindow(run.kab.operands[0].dataWindow);
    // The dialog's answers lie one above the type numbers: 2 makes the Relazionale operand that
    // 337 and 338 need first, 1 the Puntuale one for 379 and 393.
    run.ui.dataTypeAnswers = {c == 337 || c == 338 ? 2 : 1};
    run.command(200);  // slot 0 again: an unnamed operand of one articulation
    ASSERT_EQ(run.kab.numOp(), 1);
    // Completes the inputs: 393 takes a Puntuale and two Relazionale operands, the others need one
    // Puntuale after slot 0. The 3 articulations here set the width of the result.
    run.add(c == 393 ? R : P, 3, "Q");
    if (c == 393) run.add(R, 3, "S");
    ASSERT_TRUE(run.offered(c));
    run.command(c);
    const int s = run.kab.numOp() - 1;
    ASSERT_EQ(run.kab.operands[s].numArt, 3);
    // All ten stored names are compared, not just the three in use, so a leftover "OLD2" would be
    // caught.
    EXPECT_EQ(run.kab.operands[s].dataNames, (std::array<std::string, 10>{}));
    EXPECT_EQ(*run.kab.operands[s].columnNames, (kab::NameList{"", "", ""}));
  }
}

TEST(IndicatorDispatch, SelectionAndRowVariationSizes) {
  Session run(3);
  run.add(P, 4, "A");
  run.command(359);  // "Seleziona &2^  Articolazione"
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.ui.title(1), "(2) <senza nome>");
  EXPECT_EQ(run.kab.operands[1].dataNames[0], "");
  // Rows are stored one after another with 4 cells each, so the second articulation of the three
  // zones lies in cells 1, 5 and 9.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run.values(1)[i], run.values(0)[i * 4 + 1]);
  // Removes the selection, so that 322 finds the four-column operand alone and its result lands in
  // slot 1 again.
  run.ui.destroyWindow(run.kab.operands[1].dataWindow);

  run.command(322);  // "&Variazione Percentuale di Riga"
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.kab.operands[1].numArt, 3);
  // Four columns give three variations, which carry the first three names; A4 is dropped.
  EXPECT_EQ(*run.kab.operands[1].columnNames, (kab::NameList{"A1", "A2", "A3"}));
}

TEST(IndicatorDispatch, RelazionaleResultOfFiftyZones) {
  Session run(50);
  run.add(R, 2);
  run.command(327);  // "Esponenziale &Articolata"
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.kab.operands[1].numArt, 2);
  // 2 articulations times 50 destinations are 100 columns, and 50 origins make 5000 values.
  EXPECT_EQ(run.ui.windows.at(run.kab.operands[1].dataWindow).spread.numColumns, 100);
  EXPECT_EQ(run.values(1).size(), 5000u);
}

TEST(IndicatorDispatch, IterationCountOfRedistribution) {
  const std::string limited = "Il valore del numero di iterazioni\ne' stato limitato a 100";
  // The answers are used in order, one for each prompt. When they run out the prompt is cancelled,
  // and the counter keeps its last accepted value, 1 in a new session.
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    int counter;
    std::vector<std::string> boxes;
  };
  // The limits are applied differently: 250 becomes 100 with a message, -5 becomes 0 without one.
  // Text that is not a whole number is refused and the prompt opens again.
  const Case cases[] = {
      {"above the limit", {"250"}, 100, {limited}},
      {"negative", {"-5"}, 0, {}},
      {"Annulla keeps the first count", {}, 1, {}},
      {"the offered count taken as it is", {"1"}, 1, {}},
      {"not a number is said and asked again", {"abc", " 7 "}, 7, {"Numero non valido: abc"}},
      {"not a whole number, then Annulla", {"2,5"}, 1, {"Numero non valido: 2,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session run(3);
    run.add(R, 1);
    run.add(P, 1);
    run.add(P, 1);
    run.ui.nameAnswers = {c.answers.begin(), c.answers.end()};
    // One articulation of 3 by 3 zones makes the 9 cells of the result, in slot 3 after the three
    // inputs.
    kab::Blocks expected = run.copies(3, 9);
    // Uses the count after limiting, not the one typed: for the answer 250 the routine runs with
    // 100.
    kab::Redistr(expected, 3, c.counter);
    run.command(405);
    ASSERT_GE(run.ui.namePrompts.size(), 1u);
    for (const auto& prompt : run.ui.namePrompts) {
      EXPECT_EQ(prompt.caption, "Redistribuzione Marginali");
      EXPECT_EQ(prompt.prompt, "Numero iterazioni:");
      EXPECT_EQ(prompt.editLen, 8);
    }
    EXPECT_EQ(run.ui.namePrompts[0].offered, "1");  // the last count
    if (run.ui.namePrompts.size() > 1) {
      EXPECT_EQ(run.ui.namePrompts[1].offered, c.answers[0]);
    }
    EXPECT_EQ(run.kab.theCounter, c.counter);
    ASSERT_EQ(run.ui.boxes.size(), c.boxes.size());
    for (std::size_t k = 0; k < c.boxes.size(); ++k) {
      EXPECT_EQ(run.ui.boxes[k].text, c.boxes[k]);
      EXPECT_EQ(run.ui.boxes[k].caption, "Redistribuzione Marginali");
      // The limit is reported as information because the command goes on; a refused entry gets the
      // exclamation mark.
      EXPECT_EQ(run.ui.boxes[k].flags,
                kab::MB_OK | (c.boxes[k] == limited ? kab::MB_ICONINFORMATION : kab::MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(run.ui.boxesUnderHourglass, 0);
    ASSERT_EQ(run.kab.numOp(), 4);
    EXPECT_EQ(run.values(3), expected[3]);
  }
  // The next run offers the count of the last one.
  Session again(3);
  again.add(R, 1);
  again.add(P, 1);
  again.add(P, 1);
  again.ui.nameAnswers = {"12"};
  again.command(405);
  // Takes the first result away, leaving the three inputs that 405 works on.
  again.ui.destroyWindow(again.kab.operands[3].dataWindow);
  // No answer is left for this run, so its prompt is cancelled; what counts is the value it
  // offered.
  again.command(405);
  ASSERT_EQ(again.ui.namePrompts.size(), 2u);
  EXPECT_EQ(again.ui.namePrompts[1].offered, "12");
}

TEST(IndicatorDispatch, ConstantPromptKeepsTheLastValueOnAnnulla) {
  Session run(3);
  run.add(P, 2);
  run.command(401);  // "Annulla": times 1.0
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.ui.namePrompts.at(0).caption, "Prodotto Vettore x Costante");
  EXPECT_EQ(run.ui.namePrompts.at(0).prompt, "Costante:");
  // The constant is 1 in a new session, so cancelling the prompt still makes a result, equal to
  // the input.
  EXPECT_EQ(run.values(1), run.values(0));
  run.ui.destroyWindow(run.kab.operands[1].dataWindow);

  run.ui.nameAnswers = {"0.1"};
  run.command(401);
  EXPECT_EQ(run.kab.theConstant, 0.1f);
  run.ui.destroyWindow(run.kab.operands[1].dataWindow);
  run.command(401);  // "Annulla" again: still 0.1
  EXPECT_EQ(run.kab.theConstant, 0.1f);
  // The constant is kept as a float and widened for the product, so the factor is double(0.1f),
  // slightly more than the double 0.1. Writing 0.1 here could change the last bit.
  EXPECT_EQ(run.values(1)[0], static_cast<float>(double(run.values(0)[0]) * double(0.1f)));
}

// The accessibility measures ask their limit in the name box, under their own caption.
TEST(IndicatorDispatch, LimitPromptTakesTheDistanceOfTheMeasure) {
  Session run(2);
  testing_support::addOperand(run.kab, run.ui, R, 1, {0, 10, 10, 0});
  testing_support::addOperand(run.kab, run.ui, P, 1, {100, 5});
  run.ui.nameAnswers = {"10"};
  run.command(kab::CMD_OPP_CUMULATIVE);
  ASSERT_EQ(run.kab.numOp(), 3);
  EXPECT_EQ(run.ui.namePrompts.at(0).caption, "Opportunità Cumulative");
  EXPECT_EQ(run.ui.namePrompts.at(0).prompt, "Limite:");
  EXPECT_EQ(run.kab.theLimit, 10.0f);
  // The limit is inclusive: the other zone is exactly 10 away and still counts, so both zones
  // reach 100 + 5.
  EXPECT_EQ(run.values(2), (std::vector<float>{105, 105}));
  run.ui.destroyWindow(run.kab.operands[2].dataWindow);
  run.ui.nameAnswers = {"9,5"};
  run.command(kab::CMD_OPP_CUMULATIVE);
  // With 9.5, typed with a comma, the zone at distance 10 drops out and each keeps only its own
  // value at distance 0.
  EXPECT_EQ(run.values(2), (std::vector<float>{100, 5}));
}

// The calibration of the power decay asks the cost to add before its list.
TEST(IndicatorDispatch, CostAddedPromptComesBeforeTheCalibrationsList) {
  Session run(2);
  testing_support::addOperand(run.kab, run.ui, R, 1, {10, 5, 5, 10});
  testing_support::addOperand(run.kab, run.ui, R, 1, {0, 2, 2, 0});
  run.ui.nameAnswers = {"1"};
  run.command(kab::CMD_CALIBRATE_POWER);
  EXPECT_EQ(run.ui.namePrompts.at(0).prompt, "Costo aggiunto:");
  EXPECT_EQ(run.kab.theCostAdded, 1.0f);
  ASSERT_EQ(run.ui.listWindows.size(), 1u);
  // The last argument is the cost typed at the prompt. The calibration fills a list and leaves the
  // two operands as the only ones.
  EXPECT_EQ(run.ui.listWindows[0], kab::CalibraPotenza(run.values(0), run.values(1), 2, 1));
  EXPECT_EQ(run.kab.numOp(), 2);
}

TEST(IndicatorDispatch, ConstantAsItaliansTypeIt) {
  // The whole text has to be a number: "1,5x" is refused although it starts with one, while an
  // exponent such as "1e2" is accepted as 100.
  const struct {
    const char* name;
    std::vector<std::string> answers;
    float constant;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a decimal comma", {"1,5"}, 1.5f, {}},
      {"a decimal point", {"-0.25"}, -0.25f, {}},
      {"blanks around the number", {" 2,0 "}, 2.0f, {}},
      {"no number: said, asked again", {"due", "3"}, 3.0f, {"Numero non valido: due"}},
      {"a number and more", {"1,5x", "1e2"}, 100.0f, {"Numero non valido: 1,5x"}},
      {"no number, then Annulla keeps the last", {"x"}, 1.0f, {"Numero non valido: x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session run(3);
    run.add(R, 1);
    run.ui.nameAnswers = {c.answers.begin(), c.answers.end()};
    run.command(402);
    EXPECT_EQ(run.kab.theConstant, c.constant);
    ASSERT_EQ(run.ui.boxes.size(), c.boxes.size());
    for (std::size_t k = 0; k < c.boxes.size(); ++k) {
      EXPECT_EQ(run.ui.boxes[k].text, c.boxes[k]);
      EXPECT_EQ(run.ui.boxes[k].caption, "Prodotto Matrice x Costante");
      EXPECT_EQ(run.ui.boxes[k].flags, kab::MB_OK | kab::MB_ICONEXCLAMATION);
    }
    // Asked again with the refused text in the field.
    if (!c.boxes.empty()) {
      // Even when no second answer is queued, as for "x", the prompt opens twice; the second is
      // then cancelled.
      ASSERT_EQ(run.ui.namePrompts.size(), 2u);
      EXPECT_EQ(run.ui.namePrompts[1].offered, c.answers[0]);
    }
    ASSERT_EQ(run.kab.numOp(), 2);
    // Cell 1 holds 5.75, so the constant 1.5 gives 8.625.
    EXPECT_EQ(run.values(1)[1], static_cast<float>(double(run.values(0)[1]) * double(c.constant)));
  }
}

TEST(IndicatorDispatch, SwitchesToggleWithTheirCheckMarks) {
  Session run(2);
  run.command(kab::CMD_IGNORE_DIAG);
  EXPECT_EQ(run.kab.ignoreDiag, 1);
  EXPECT_TRUE(run.ui.checks.at(10004));
  run.command(kab::CMD_IGNORE_DIAG);
  EXPECT_EQ(run.kab.ignoreDiag, 0);
  EXPECT_FALSE(run.ui.checks.at(10004));
  run.command(kab::CMD_IGNORE_NULL);
  EXPECT_EQ(run.kab.ignoreNull, 1);
  EXPECT_TRUE(run.ui.checks.at(10005));
  // Toggling one switch must leave the other as it was.
  EXPECT_EQ(run.kab.ignoreDiag, 0);
}

TEST(IndicatorDispatch, CoefficientsDialog) {
  Session run(2);
  kab::Coefficients typed;
  typed.beta[2] = 0.25f;
  typed.tLim = 30;
  run.ui.coefficientAnswers = {typed};
  run.command(kab::CMD_COEFFICIENTS);
  // Accepting the dialog replaces the coefficients with the typed set; the second run has no
  // answer queued and must leave them alone.
  EXPECT_EQ(run.kab.coefficients.beta[2], 0.25f);
  EXPECT_EQ(run.kab.coefficients.tLim, 30.0f);
  run.command(kab::CMD_COEFFICIENTS);  // "Annulla"
  EXPECT_EQ(run.kab.coefficients.tLim, 30.0f);
}

// A composite command leaves one operand with the chain's values: the first
// routine on its two inputs, then zero-max, row median and zero-max.
TEST(IndicatorDispatch, CompositeCommandsComputeTheirChain) {
  // a0 and a1 are the articulation counts of the two inputs. 10003 is the odd one out: its first
  // routine takes the count of operand 2, so its matrix has one articulation and its vector three.
  const struct {
    int command;
    void (*first)(kab::Blocks&, int, int);
    int a0, a1;
  } cases[] = {{10001, kab::AccSempl, 2, 1}, {10002, kab::InfSempl, 2, 1}, {10003, kab::Indipendenza, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Session run(4);
    run.add(R, c.a0);
    run.add(P, c.a1);
    kab::Blocks m = run.copies(2, 0);
    const int arts = c.command == 10003 ? c.a1 : c.a0;
    // Runs one single-input routine from slot 0 to slot 1 and moves the result back to slot 0 for
    // the next. This overwrites the second input, so the first routine must have run before.
    auto step = [&](void (*f)(kab::Blocks&, int, int), int inArts, int outArts) {
      m[1].assign(4 * static_cast<std::size_t>(outArts), 0.0f);
      f(m, 4, inArts);
      m[0] = m[1];
    };
    m[2].assign(4 * static_cast<std::size_t>(arts), 0.0f);
    c.first(m, 4, c.command == 10003 ? c.a1 : c.a0);
    m[0] = m[2];
    step(kab::NormZeroMax, arts, arts);
    // The median folds the articulations into one column: 4 zones by 2 articulations go from 8
    // values to 4, and the last step works on that single column.
    step(kab::Mediano, arts, 1);
    step(kab::NormZeroMax, 1, 1);

    run.command(c.command);
    // Neither the inputs nor the results in between may remain, in the table or as windows.
    ASSERT_EQ(run.kab.numOp(), 1);
    EXPECT_EQ(run.values(0), m[0]);
    EXPECT_EQ(run.kab.operands[0].numArt, 1);
    EXPECT_EQ(run.ui.title(0), "(1) <senza nome>");
    EXPECT_EQ(run.ui.windows.size(), 1u);
  }
}

TEST(IndicatorDispatch, SimpleHomogeneitySwitchesToTheFilterZoning) {
  Session run(5);
  run.filterZoning();
  run.add(P, 2);
  run.command(309);
  // The five-row operand is gone and the result, with one row per filter zone, stands in slot 0.
  ASSERT_EQ(run.kab.numOp(), 1);
  EXPECT_EQ(run.kab.zonType, 1);
  EXPECT_EQ(run.kab.numZon, 2);
  EXPECT_EQ(run.kab.currExt, "ZN2");
  EXPECT_EQ(*run.kab.operands[0].rowNames, (kab::NameList{"Nord", "Sud"}));
  // The whole map is compared: exactly these three marks are set, and only 111 is on, in step with
  // zonType 1.
  EXPECT_EQ(run.ui.checks, (std::map<int, bool>{{110, false}, {111, true}, {112, false}}));
  EXPECT_EQ(run.ui.title(0), "(1) (articolato)");
}

// A zone of the filter zoning may hold no comune: an operand filtered on it
// has no rows, and a Relazionale result of it keeps its articulations.
TEST(IndicatorDispatch, RelazionaleResultOfAnOperandFilteredOnAnEmptyZone) {
  Session run(4);
  run.filterZoning();
  // Has to follow filterZoning(), which sets two zones. The index of the comuni still holds only 0
  // and 1, so zone 2 stays empty.
  run.kab.numFilter = 3;
  run.kab.zonNames.push_back("Vuota");
  run.add(R, 2, "T");
  run.ui.filterAnswers = {2 + 2};  // the third zone, which holds no comune
  run.command(230);
  ASSERT_EQ(run.kab.operands[0].numRows, 0);
  for (const int c : {327, 306, 402}) {
    SCOPED_TRACE(c);
    ASSERT_TRUE(run.offered(c));
    run.command(c);
    ASSERT_EQ(run.kab.numOp(), 2);
    EXPECT_EQ(run.kab.operands[1].dataType, R);
    EXPECT_EQ(run.kab.operands[1].numRows, 0);
    // With no rows there are no cells to work the articulation count out from, so it has to be
    // carried over from the input.
    EXPECT_EQ(run.kab.operands[1].numArt, 2);
    EXPECT_EQ(run.kab.operands[1].zonFilter, 2);
    EXPECT_EQ(run.ui.title(1), "(2) (articolato)");
    run.ui.destroyWindow(run.kab.operands[1].dataWindow);
  }
  run.command(400);
  ASSERT_EQ(run.ui.listWindows.size(), 1u);
  // A mean over no values is reported as 0, not as the result of a division by zero.
  EXPECT_EQ(run.ui.listWindows[0],
            (std::vector<std::string>{"<T1>", "   Media: 0.000000", "<T2>", "   Media: 0.000000"}));
}

TEST(IndicatorDispatch, CompositeHomogeneity) {
  Session run(5);
  run.filterZoning();
  run.add(P, 3);
  kab::Blocks m = run.copies(1, 2 * 3);
  // The first step reads five comuni and writes 2 zones by 3 articulations. The min-max
  // normalisation and the row median follow, and unlike in the chains above nothing is normalised
  // after the median.
  kab::OmSemp(m, 2, std::vector<int>(run.kab.zonIndex.begin(), run.kab.zonIndex.begin() + 5), 3);
  m[0] = m[1];
  m[1].assign(6, 0.0f);
  kab::NormMinMax(m, 2, 3);
  m[0] = m[1];
  m[1].assign(2, 0.0f);
  kab::Mediano(m, 2, 3);

  run.command(310);
  ASSERT_EQ(run.kab.numOp(), 1);
  EXPECT_EQ(run.kab.zonType, 1);
  EXPECT_EQ(run.values(0), m[1]);
  EXPECT_EQ(run.ui.title(0), "(1) <senza nome>");
}

TEST(IndicatorDispatch, CommandsTheMenuWouldNotOfferDoNothing) {
  // In each case the command must leave operands and windows as they were, and do so without a
  // message box.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> operands;
    int command;
  } cases[] = {
      {"no operand", {}, 300},
      {"unequal articulations", {{P, 2}, {P, 3}}, 318},
      {"mobility on a matrix of two articulations", {{R, 2}, {P, 1}}, 302},
      {"a fourth operand has no slot", {{R, 1}, {P, 1}, {P, 1}}, 300},
      {"homogeneity outside mode 2", {{P, 1}}, 310},
      {"composite on a Puntuale first operand", {{P, 1}, {P, 1}}, 10001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session run(3);
    for (const auto& [type, arts] : c.operands) run.add(type, arts);
    run.command(c.command);
    EXPECT_EQ(run.kab.numOp(), static_cast<int>(c.operands.size()));
    EXPECT_EQ(run.ui.windows.size(), c.operands.size());
    EXPECT_TRUE(run.ui.boxes.empty());
  }
}

TEST(IndicatorDispatch, ListStatisticsLeaveTheTableUnchanged) {
  Session run(3);
  run.add(P, 2, "A");
  const kab::Block before = run.values(0);
  // Taken after the operand was added, so that only a tiling caused by the list commands would
  // change it.
  const int tilings = run.ui.tilings;
  run.command(315);
  EXPECT_EQ(run.kab.numOp(), 1);
  EXPECT_EQ(run.values(0), before);
  ASSERT_EQ(run.ui.listWindows.size(), 1u);
  EXPECT_EQ(run.ui.listWindows[0], kab::MedVarDev(before, 3, 2,
                                                  std::vector<std::string>(run.kab.operands[0].dataNames.begin(),
                                                                           run.kab.operands[0].dataNames.end())));
  run.command(316);
  ASSERT_EQ(run.ui.listWindows.size(), 2u);
  EXPECT_EQ(run.ui.listWindows[1].at(0), "<A1>");
  EXPECT_EQ(run.ui.tilings, tilings);
  EXPECT_EQ(run.ui.waitDepth, 0);
}

TEST(IndicatorDispatch, GlobalMatrixMeanPerArticulation) {
  Session run(2);
  run.add(R, 2, "T");
  // Origin 0: art 1 {1, 2}, art 2 {10, 20}; origin 1: art 1 {3, 4}, art 2 {30, 0.5}.
  *run.kab.operands[0].dataMatrix = {1, 2, 10, 20, 3, 4, 30, 0.5f};
  run.command(400);
  EXPECT_EQ(run.kab.numOp(), 1);
  ASSERT_EQ(run.ui.listWindows.size(), 1u);
  // Each mean runs over both origins: (1 + 2 + 3 + 4) / 4 = 2.5 and (10 + 20 + 30 + 0.5) / 4 =
  // 15.125. Reading the cells as one matrix after another would mix the articulations.
  EXPECT_EQ(run.ui.listWindows[0],
            (std::vector<std::string>{"<T1>", "   Media: 2.500000", "<T2>", "   Media: 15.125000"}));
}

TEST(IndicatorDispatch, GlobalMatrixMeanHonoursTheSwitches) {
  // Origin 0: art 1 {0, 4}, art 2 {2, 0}; origin 1: art 1 {2, 6}, art 2 {0, 0}.
  const struct {
    const char* name;
    int diag, null;
    std::vector<std::string> lines;
  } cases[] = {
      {"both off", 0, 0, {"<T1>", "   Media: 3.000000", "<T2>", "   Media: 0.500000"}},
      {"without the diagonal", 1, 0, {"<T1>", "   Media: 3.000000", "<T2>", "   Media: 0.000000"}},
      {"without the zeros", 0, 1, {"<T1>", "   Media: 4.000000", "<T2>", "   Media: 2.000000"}},
      {"without both: no value left gives 0", 1, 1, {"<T1>", "   Media: 3.000000", "<T2>", "   Media: 0.000000"}},
  };
  // A skipped cell leaves the divisor as well as the sum. The first articulation holds 0, 4, 2, 6:
  // all cells give 12 / 4 = 3, without zeros 12 / 3 = 4, without the diagonal (4 + 2) / 2 = 3. The
  // second holds a single 2 on the diagonal, so with both switches on nothing is left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session run(2);
    run.add(R, 2, "T");
    *run.kab.operands[0].dataMatrix = {0, 4, 2, 0, 2, 6, 0, 0};
    if (c.diag) run.command(kab::CMD_IGNORE_DIAG);
    if (c.null) run.command(kab::CMD_IGNORE_NULL);
    run.command(400);
    ASSERT_EQ(run.ui.listWindows.size(), 1u);
    EXPECT_EQ(run.ui.listWindows[0], c.lines);
  }
}

namespace {

// Bytes of memory and swap, when the system refuses a single allocation
// larger than that (overcommit modes 0 and 2); 0 otherwise.
long long refusedAbove() {
  std::FILE* mode = std::fopen("/proc/sys/vm/overcommit_memory", "r");
  // Mode 1 is assumed when the setting cannot be read; the function then returns 0 and the caller
  // skips its test.
  int overcommit = 1;
  if (mode) {
    if (std::fscanf(mode, "%d", &overcommit) != 1) overcommit = 1;
    std::fclose(mode);
  }
  std::FILE* info = std::fopen("/proc/meminfo", "r");
  if (overcommit == 1 || !info) {
    if (info) std::fclose(info);
    return 0;
  }
  long long total = 0, kb = 0;
  char key[64];
  // Lines without a unit also count as read, since a mismatch on "kB" comes after both
  // conversions. The loop ends at the end of the file or at the first line of another form.
  while (std::fscanf(info, "%63s %lld kB", key, &kb) == 2)
    if (std::string(key) == "MemTotal:" || std::string(key) == "SwapTotal:") total += kb * 1024;
  std::fclose(info);
  return total;
}

}  // namespace

TEST(IndicatorDispatch, ResultThatCannotBeAllocatedAddsNothing) {
  // 309 sizes its result by the filter zoning: 2^31 - 1 zones of 10
  // articulations ask for 80 GiB at once.
  const long long asked = 2147483647LL * 10 * 4;
  const long long limit = refusedAbove();
  if (limit == 0 || limit >= asked) GTEST_SKIP() << "the system would not refuse the block";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer ends the program on a failed new instead of throwing";
#endif
  Session run(3);
  run.filterZoning();
  run.add(P, 10);
  // Set after the operand is added and directly in the session, so only the size of the result is
  // huge; the input keeps its 3 rows.
  run.kab.numFilter = 2147483647;
  run.command(309);
  EXPECT_EQ(run.kab.numOp(), 1);
  EXPECT_EQ(run.ui.windows.size(), 1u);
  // The zoning must not switch until the result has its memory: mode, extension, check marks and
  // input are all as before the command.
  EXPECT_EQ(run.kab.zonType, 2);
  EXPECT_EQ(run.kab.currExt, "DAT");
  EXPECT_TRUE(run.ui.checks.empty());
  ASSERT_EQ(run.ui.boxes.size(), 1u);
  EXPECT_EQ(run.ui.boxes[0].text, "Memoria insufficiente");
  EXPECT_EQ(run.ui.boxes[0].caption, "Omogeneità Semplice");
  EXPECT_EQ(run.ui.boxes[0].flags, kab::MB_OK | kab::MB_ICONHAND);
  EXPECT_EQ(run.ui.boxesUnderHourglass, 0);
  EXPECT_EQ(run.ui.waitDepth, 0);
}
