// Every routine of the indicator table, and the conversion to macrozones and
// the filtering, on random operands of the given size.
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/table/measure.h"
#include "commands/indicator_table.h"
#include "core/thread_pool.h"
#include "core/value_blocks.h"
#include "model/kab_state.h"
#include "zoning/operand_filtering.h"
#include "zoning/zoning_conversion.h"

namespace bench {

namespace {

std::string sizeText(int zones, int arts) {
  return std::to_string(zones) + "x" + std::to_string(arts);
}

// Random blocks kept for the whole size: slot, type and articulations.
class Operands {
 public:
  explicit Operands(int zones) : zones_(zones) {}
  kab::Block& block(int slot, int type, int arts) {
    kab::Block& b = blocks_[{slot, type, arts}];
    if (b.empty() && zones_ > 0)
      b = randomBlock(std::size_t(zones_) * arts * (type == 1 ? zones_ : 1), 17 * slot + 3 * type + arts);
    return b;
  }

 private:
  int zones_;
  std::map<std::tuple<int, int, int>, kab::Block> blocks_;
};

// A run on `zones` zones with the settings the routines read; filtered on a
// zoning of 20 zones for the command that needs it.
void setUp(kab::Kab& kab, int zones, const kab::IndicatorDescriptor& c, const std::vector<int>& arts) {
  kab.numCom = kab.numZon = zones;
  for (int v = 0; v < 10; ++v) {
    kab.coefficients.beta[v] = 0.05f + 0.1f * v;
    kab.coefficients.mu[v] = 1.0f / (v + 1);
  }
  kab.coefficients.alfabeta = 0.7f;
  kab.coefficients.tLim = 50;
  kab.theCounter = 1;
  kab.theLimit = 30;
  kab.operands.resize(c.inputs.size());
  for (std::size_t s = 0; s < c.inputs.size(); ++s) {
    kab.operands[s].dataType = c.inputs[s];
    kab.operands[s].numArt = arts[s];
    kab.operands[s].numRows = zones;
  }
  if (c.rows == kab::ResultRows::FilterZones) {
    kab.zonType = 2;
    kab.numFilter = 20;
    kab.zonNames.assign(20, "Zona");
    for (int k = 0; k < zones; ++k) kab.zonIndex[k] = k % 20;
  }
}

// The articulations of the inputs: `arts` where the command takes them, else
// 1, else 10; none when the command takes none of these.
bool inputArts(int zones, int arts, const kab::IndicatorDescriptor& c, std::vector<int>& chosen) {
  const int choices[3] = {arts, 1, 10};
  const int inputs = static_cast<int>(c.inputs.size());
  int combos = 1;
  for (int s = 0; s < inputs; ++s) combos *= 3;
  for (int k = 0; k < combos; ++k) {
    chosen.clear();
    for (int s = 0, rest = k; s < inputs; ++s, rest /= 3) chosen.push_back(choices[rest % 3]);
    kab::Kab kab;
    setUp(kab, zones, c, chosen);
    if (kab::operandsFit(kab, c)) return true;
  }
  return false;
}

int resultRows(const kab::Kab& kab, const kab::IndicatorDescriptor& c) {
  return c.rows == kab::ResultRows::FilterZones ? kab.numFilter : kab.operands[0].numRows;
}

std::size_t resultSize(const kab::Kab& kab, const kab::IndicatorDescriptor& c) {
  const std::size_t rows = resultRows(kab, c);
  std::size_t arts = kab.operands[0].numArt;
  if (c.arts == kab::ResultArts::One) arts = 1;
  if (c.arts == kab::ResultArts::FirstLessOne) arts = kab.operands[0].numArt - 1;
  if (c.arts == kab::ResultArts::SecondOperand) arts = kab.operands[1].numArt;
  return rows * arts * (c.resultType == 1 ? rows : 1);
}

// The exp and pow calls of the distance-decay routines.
void transcendentalCalls(int command, double cells, double cellsByArt, Row& row) {
  switch (command) {
    case 327:
    case 329:
    case 409:  // the gaussian and logistic accessibility
    case 410:
      row.expCalls = cellsByArt;
      break;
    case 328:
      row.expCalls = cells;
      break;
    case 330:
    case 331:
    case 332:
      row.powCalls = cellsByArt;
      break;
    default:
      break;
  }
}

// The additions of the longest sum of the routines whose result waits on one
// accumulator over every pair: its terms come in an order the formula fixes,
// so no core can take a part of it.
double chainAdditions(int command, double zones, double arts) {
  switch (command) {
    case 394:  // Q over every service zone, residence zone and articulation
      return zones * zones * arts;
    case 400:  // one sum per articulation over its Z x Z values, side by side
      return zones * zones;
    default:
      return 0;
  }
}

// The rounded terms of the routines that make many per value of their
// Relazionale input (Z x Z) for each column of a Puntuale one: the
// independence sums S1 = Σ A[i][j] B[i][v] and S2 = Σ A[j][i] B[j][v] take
// one product per pair and column of B, S3 = Σ A[j][j] B[j][v] over the
// zones past each zone half as many; the surplus per capita one difference
// per pair and column of A.
double roundedTerms(int command, double zones, const std::vector<int>& arts) {
  switch (command) {
    case 337:
    case 338:
      return 2.5 * zones * zones * arts[1];
    case 355:
      return zones * zones * arts[0];
    default:
      return 0;
  }
}

// The passes over its input that a routine's formula makes. The balancing
// of one iteration reads A and writes the matrix, reads it for the column
// totals, then reads and writes it for the column correction. A routine
// whose every term divides by a total over all the origins reads A for the
// totals, then again for the terms: an operand of either size is far beyond
// the caches. So do the composition of attracted mobility (307), the
// potential use (339), the total expense (385), the floating catchments
// (407, 408), whose every ratio divides by the demand over all the origins,
// and the total potential supply with one articulation (376), whose shares
// of several are summed in the walk that makes the totals.
int formulaPasses(int command, int arts) {
  switch (command) {
    case 405:
      return 5;
    case 307:
    case 339:
    case 385:
    case 407:
    case 408:
      return 2;
    case 376:
      return arts == 1 ? 2 : 1;
    default:
      return 1;
  }
}

// The work of the calibrations, from runs of their own on the same flows
// and costs: the models each makes, with one exp or pow call a pair, and the
// passes over the flows matrix of their balancing, five an iteration, as
// the balancing (405) is judged.
void calibrationWork(int command, const kab::Kab& kab, Row& row) {
  using kab::DecayForm;
  std::vector<std::pair<DecayForm, bool>> calibrations;  // the form, and whether it matches ln(cost)
  if (command == 412) calibrations = {{DecayForm::Exponential, false}};
  if (command == 413) calibrations = {{DecayForm::Power, false}, {DecayForm::Power, true}};
  const int zones = kab.operands[0].numRows;
  const double cells = double(zones) * zones;
  for (const auto& [form, logCost] : calibrations) {
    const kab::DecayCalibration c = kab::calibrateDecay(*kab.operands[0].dataMatrix, *kab.operands[1].dataMatrix, zones,
                                                        form, logCost, double(kab.theCostAdded));
    row.models += c.iterations;
    row.balancingBytes += 5 * 4 * cells * c.allBalancing;
    (form == DecayForm::Exponential ? row.expCalls : row.powCalls) += c.iterations * cells;
  }
}

}  // namespace

void routineRows(Table& table, int zones, int arts, const std::vector<int>& commands) {
  Operands operands(zones);
  table.section("Indicator routines at " + sizeText(zones, arts));
  for (const kab::IndicatorDescriptor& c : kab::indicatorTable()) {
    if (c.kind != kab::IndicatorKind::Result && c.kind != kab::IndicatorKind::List) continue;
    if (!commands.empty() && std::find(commands.begin(), commands.end(), c.command) == commands.end()) continue;
    std::vector<int> chosen;
    if (!inputArts(zones, arts, c, chosen)) continue;
    kab::Kab kab;
    setUp(kab, zones, c, chosen);
    kab::Blocks m;
    Row row;
    bool puntualeOnly = true;
    const int inputs = kab.numOp();
    for (int s = 0; s < inputs; ++s) {
      m[s] = std::move(operands.block(s, c.inputs[s], chosen[s]));
      row.bytes += 4.0 * m[s].size();
      puntualeOnly = puntualeOnly && c.inputs[s] == 0;
    }
    row.what = std::to_string(c.command) + " " + kab::captionOf(c);
    row.size = sizeText(zones, chosen[0]);
    if (c.kind == kab::IndicatorKind::Result) {
      m[inputs] = kab::makeBlock(resultSize(kab, c));  // as the dispatcher makes it
      row.seconds = bestTime([&] {
        kab::clearVectorState();  // as the dispatcher does
        c.routine(kab, m, resultRows(kab, c));
      });
    } else {
      for (int s = 0; s < inputs; ++s) kab.operands[s].dataMatrix = std::make_shared<kab::Block>(std::move(m[s]));
      kab.operands[0].rowNames = std::make_shared<kab::NameList>(zones, "Comune");
      row.seconds = bestTime([&] {
        kab::clearVectorState();
        c.list(kab);
      });
      calibrationWork(c.command, kab, row);
      for (int s = 0; s < inputs; ++s) m[s] = std::move(*kab.operands[s].dataMatrix);
    }
    for (int s = 0; s < inputs; ++s) operands.block(s, c.inputs[s], chosen[s]) = std::move(m[s]);
    transcendentalCalls(c.command, double(zones) * zones, double(zones) * zones * chosen[0], row);
    row.chainAdds = chainAdditions(c.command, zones, chosen[0]);
    row.terms = roundedTerms(c.command, zones, chosen);
    row.passes = formulaPasses(c.command, chosen[0]);
    row.target = puntualeOnly                      ? Target::puntuale
                 : row.models > 0                  ? Target::models
                 : row.expCalls + row.powCalls > 0 ? Target::calls
                 : row.chainAdds > 0               ? Target::chain
                 : row.terms > 0                   ? Target::terms
                                                   : Target::memory;
    table.add(row);
  }
}

void zoningRows(Table& table, int zones, int arts) {
  table.section("Conversion to macrozones and filtering at " + sizeText(zones, arts));
  const kab::Block relazionale = randomBlock(std::size_t(zones) * arts * zones, 5);
  const kab::Block puntuale = randomBlock(std::size_t(zones) * arts, 6);
  const double relBytes = 4.0 * relazionale.size(), puntBytes = 4.0 * puntuale.size();
  for (const int macrozones : {20, 107, zones})
    for (const int convType : {0, 1}) {
      // Comuni in runs of their zone, as the register lists them by
      // province; one in fifty without a zone.
      std::vector<int> index(zones);
      for (int k = 0; k < zones; ++k) index[k] = k % 50 == 49 ? -1 : static_cast<int>(1LL * k * macrozones / zones);
      const char* how = convType == 0 ? "sum" : "mean";
      table.add({"Relazionale to " + std::to_string(macrozones) + " zones by " + how, sizeText(zones, arts),
                 bestTime([&] { kab::convertRelazionale(relazionale, zones, arts, index, macrozones, convType); }),
                 relBytes});
      if (macrozones == 107)
        table.add({"Puntuale to 107 zones by " + std::string(how), sizeText(zones, arts),
                   bestTime([&] { kab::convertPuntuale(puntuale, zones, arts, index, macrozones, convType); }),
                   puntBytes, Target::puntuale});
    }
  // A filter zone of half the comuni: narrowed, then widened back. Both are
  // judged by the operand of every comune, which the narrowing reads and the
  // widening writes: the widened block is four times the narrowed one, and
  // writing it is the widening's work.
  std::vector<int> index(zones);
  for (int k = 0; k < zones; ++k) index[k] = k % 2;
  const std::vector<int> members = kab::zoneMembers(index, zones, 0);
  kab::Block part;
  table.add({"Filtering: narrowed to half the comuni", sizeText(zones, arts),
             bestTime([&] { part = kab::narrowOperand(relazionale, 1, zones, arts, members); }), relBytes});
  table.add({"Filtering: widened back to every comune", sizeText(zones, arts),
             bestTime([&] { kab::widenOperand(part, 1, zones, arts, members); }), relBytes});
}

}  // namespace bench
