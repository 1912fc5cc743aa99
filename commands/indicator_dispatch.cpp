#include "commands/indicator_dispatch.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

#include "commands/commands.h"
#include "commands/operand_commands.h"
#include "model/operand_table.h"
#include "commands/operator_table.h"
#include "resources/kab_menu.h"
#include "commands/zoning_modes.h"
#include "platform/typed_numbers.h"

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

// The menu text without its mnemonic, as the caption of a failure.
std::string captionOf(int command) {
  std::string caption;
  for (char ch : indicatorMenuText(command))
    if (ch != '&') caption += ch;
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  return caption;
}

// Runs the name box until the answer reads as a number, saying so when it
// does not and offering the text again; nullopt for "Annulla". `text` is the
// text the box opens with.
template <typename Read>
auto askNumber(Ui& ui, const std::string& caption, const std::string& prompt, std::string text, Read read)
    -> decltype(read(text)) {
  for (;;) {
    if (!ui.GetName(caption, prompt, 8, text)) return std::nullopt;
    if (const auto value = read(text)) return value;
    ui.messageBox(platform::notANumberText(text), caption, MB_OK | MB_ICONEXCLAMATION);
  }
}

// The prompts of 401, 402 and 405, before the hourglass. "Annulla" keeps
// the last value, and the command still runs with it.
void promptFor(Kab& kab, Ui& ui, int c) {
  if (c == 401 || c == 402) {
    const char* caption = c == 401 ? "Prodotto Vettore x Costante" : "Prodotto Matrice x Costante";
    if (const auto value = askNumber(ui, caption, "Costante:", {}, platform::typedNumber))
      kab.theConstant = static_cast<float>(*value);
  } else if (c == 405) {
    // The box offers the last count.
    if (const auto value = askNumber(ui, "Redistribuzione Marginali", "Numero iterazioni:",
                                     std::to_string(kab.theCounter), platform::typedInteger))
      kab.theCounter = *value;
    if (kab.theCounter < 0) kab.theCounter = 0;
    if (kab.theCounter > 100) {
      ui.messageBox("Il valore del numero di iterazioni\ne' stato limitato a 100", "Redistribuzione Marginali",
                    MB_OK | MB_ICONINFORMATION);
      kab.theCounter = 100;
    }
  }
}

// The routine of command c's row; rows is the result's row count.
void callRoutine(const Kab& kab, int c, Blocks& m, int rows) {
  const int a0 = kab.numArt[0], a1 = kab.numArt[1];
  const Coefficients& coef = kab.coefficients;
  if (c >= 358 && c <= 367) return SelArt(m, rows, a0, c - 358);
  switch (c) {
    case 300: return PercCol(m, rows, a0);
    case 301: return PercRow(m, rows, a0);
    case 302: return Generazione(m, rows);
    case 303: return Attrazione(m, rows);
    case 304: return AutoContDom(m, rows);
    case 305: return AutoContOff(m, rows);
    case 306: return CompMobGen(m, rows, a0);
    case 307: return CompMobAttr(m, rows, a0);
    case 308: return CompMobInt(m, rows, a0);
    case 309: {
      // The routine counts the comuni by the length of the table: one entry
      // per row of operand 1.
      const std::vector<int> perComune(kab.zonIndex.begin(), kab.zonIndex.begin() + kab.numRows[0]);
      return OmSemp(m, rows, perComune, a0);
    }
    case 311: return SpecZon(m, rows, a0);
    case 312: return SpecRel(m, rows, a0);
    case 313: return SpecAss(m, rows, a0);
    case 314: return PluriSpec(m, rows, a0);
    case 317: return Mediano(m, rows, a0);
    case 318: return Somma(m, rows, a0);
    case 319: return Differenza(m, rows, a0);
    case 320: return Prodotto(m, rows, a0);
    case 321: return Rapporto(m, rows, a0);
    case 322: return VarPercRow(m, rows, a0);
    case 323: return MedioRow(m, rows, a0);
    case 324: return ModaleRow(m, rows, a0);
    case 325: return NormMinMax(m, rows, a0);
    case 326: return NormZeroMax(m, rows, a0);
    case 327: return Dist1(m, rows, a0, coef);
    case 328: return Dist2(m, rows, a0, coef);
    case 329: return Dist3(m, rows, a0, coef);
    case 330: return Dist4(m, rows, a0, coef);
    case 331: return Dist5(m, rows, a0, coef);
    case 332: return Dist6(m, rows, a0, coef);
    case 333: return AccSempl(m, rows, a0);
    case 334: return AccSemplNetta(m, rows, a0);
    case 335: return InfSempl(m, rows, a0);
    case 336: return InfSemplNetta(m, rows, a0);
    case 337: return Indipendenza(m, rows, a1);
    case 338: return IndipendenzaNetta(m, rows, a1);
    case 339: return PotenzFruiz(m, rows, a0);
    case 340: return PotenzProd(m, rows, a0);
    case 341: return Efficacia(m, rows, a0);
    case 342: return Trasp1(m, rows, a0);
    case 343: return Trasp2(m, rows, a0);
    case 344: return Trasp3(m, rows, a0);
    case 345: return Trasp4(m, rows, a0);
    case 346: return Trasp5(m, rows, a0);
    case 347: return Trasp6(m, rows, a0);
    case 348: return Trasp7(m, rows, a0);
    case 349: return Trasp8(m, rows, a0);
    case 350: return Trasp9(m, rows, a0);
    case 351: return Trasp10(m, rows, a0);
    case 352: return Trasp11(m, rows, a0);
    case 353: return Trasp12(m, rows, a0);
    case 354: return SurpAtt(m, rows, a1, coef);
    case 355: return SurpPro(m, rows, a0, coef);
    case 356: return RicavoPotTot(m, rows, a0);
    case 357: return RicavoPotArt(m, rows, a0);
    case 368: return TraspInt1(m, rows, a0);
    case 369: return TraspInt2(m, rows, a0);
    case 370: return TraspInt3(m, rows, a0);
    case 371: return TraspInt4(m, rows, a0);
    case 372: return TraspInt5(m, rows, a0);
    case 373: return TraspInt6(m, rows, a0);
    case 374: return TraspTot1(m, rows, a0);
    case 375: return TraspTot2(m, rows, a0);
    case 376: return PotenzFruizTot(m, rows, a0);
    case 377: return TassoFruiz1(m, rows, a0);
    case 378: return TassoFruiz2(m, rows, a0);
    case 379: return EfficaciaDistr(m, rows, a1);
    case 380: return TassoUtilizzo1(m, rows, a0);
    case 381: return TassoUtilizzo2(m, rows, a0);
    case 382: return EfficienzaDistr(m, rows, a1);
    case 383: return RicavoTot(m, rows, a0);
    case 384: return RicavoAtt(m, rows, a0);
    case 385: return SpesaTotArt(m, rows, a0);
    case 386: return UtOffEsist(m, rows, a0);
    case 387: return CostoUnitFruitEff(m, rows, a1);
    case 388: return AutoSoddisfTot(m, rows, a0, coef);
    case 389: return AutoSoddisfArt(m, rows, a0, coef);
    case 390: return AutoContTotForn(m, rows, a0, coef);
    case 391: return AutoContArtForn(m, rows, a0, coef);
    case 392: return RicavoUnit(m, rows, a0);
    case 393: return SurpTot(m, rows, a1, coef);
    case 394: return SurpServ(m, rows, a0);
    case 396: return TotMatRow(m, rows, a0, kab.ignoreDiag, kab.ignoreNull);
    case 397: return TotMatCol(m, rows, a0, kab.ignoreDiag, kab.ignoreNull);
    case 398: return MedMatRow(m, rows, a0, kab.ignoreDiag, kab.ignoreNull);
    case 399: return MedMatCol(m, rows, a0, kab.ignoreDiag, kab.ignoreNull);
    case 401: return ProdVettCost(m, rows, a0, double(kab.theConstant));
    case 402: return ProdMatrCost(m, rows, a0, double(kab.theConstant));
    case 403: return ProdMatrVett1(m, rows, a0);
    case 404: return ProdMatrVett2(m, rows, a0);
    case 405: return Redistr(m, rows, kab.theCounter);
    default: return;
  }
}

// Command 309 leaves the program per macrozone of the filter zoning.
void switchToFilterZoning(Kab& kab) {
  kab.zonType = 1;
  kab.currExt = kab.filterExt;
  kab.numZon = kab.numFilter;
}

// The general command: the result of command c in the free slot after its
// inputs. False when its block could not be allocated.
bool makeResult(Kab& kab, Ui& ui, int c) {
  const OperatorRow& row = operatorRow(c);
  const int s = kab.numOp;
  int rows = row.resultSize[0] == -1 ? kab.numRows[0] : row.resultSize[0];
  int columns = row.resultSize[1] == -1 ? kab.numArt[0] : row.resultSize[1];
  // A Relazionale result has `columns` articulations of `rows` columns each.
  // Taken before the product, as columns / rows would be, but without
  // dividing by zero for an operand filtered on a zone of no comuni.
  int arts = columns;
  if (row.resultType == 1) columns *= rows;
  if (c == 309) rows = kab.numFilter;
  if (c == 322) columns = arts = kab.numArt[0] - 1;
  if (c == 337 || c == 338 || c == 379 || c == 393) columns = arts = kab.numArt[1];

  const int oldZonType = kab.zonType, oldNumZon = kab.numZon;
  const std::string oldExt = kab.currExt;
  try {
    auto block = std::make_shared<Block>(static_cast<std::size_t>(rows) * columns, 0.0f);
    {
      LentBlocks lent(kab, s, *block);
      callRoutine(kab, c, lent.blocks, rows);
    }
    kab.dataType[s] = row.resultType;
    kab.zonFilter[s] = kab.zonFilter[0];
    kab.numArt[s] = arts;
    kab.dataReadOnly[s] = 1;
    kab.dataTouched[s] = 1;
    kab.dataNames[s] = {};
    // Operand 1's names; where the result has more articulations than
    // operand 1 (337, 338, 379, 393) the further ones stay empty rather than
    // take names left in the slot by an operand that has gone.
    if (arts != 1)
      for (int a = 0; a < arts && a < kab.numArt[0] && a < kMaxArticulations; ++a)
        kab.dataNames[s][a] = kab.dataNames[0][a];
    kab.dataMatrix[s] = block;
    if (c == 309) switchToFilterZoning(kab);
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
  if (c == 309) {
    checkZoningMode(ui, CMD_PER_MACROZONE);
    ui.destroyWindow(kab.dataWindow[0]);  // the per-comune input goes; the result moves to slot 0
  }
  return true;
}

void generalCommand(Kab& kab, Ui& ui, int c) {
  promptFor(kab, ui, c);
  bool made;
  {
    WaitCursor wait(ui);
    made = makeResult(kab, ui, c);
    ui.resizeOps();
  }
  if (!made) reportNoMemory(ui, captionOf(c));
}

// 400: per articulation, the mean of the Z x Z values, in the style of 395.
// The switches leave out values as they do for 396 to 399: the diagonal,
// the zeros; the mean of no value is 0.
std::vector<std::string> globalMatrixMean(const Block& a, int numRows, int numArt,
                                          const std::array<std::string, kMaxArticulations>& names, int ignoreDiag,
                                          int ignoreNull) {
  std::vector<std::string> lines;
  char line[128];
  for (int v = 0; v < numArt; ++v) {
    std::snprintf(line, sizeof line, "<%s>", names[v].c_str());
    lines.push_back(line);
    float sum = 0;
    long count = 0;
    for (int i = 0; i < numRows; ++i)
      for (int j = 0; j < numRows; ++j) {
        const float x = a[(static_cast<std::size_t>(i) * numArt + v) * numRows + j];
        if ((ignoreDiag && i == j) || (ignoreNull && x == 0.0f)) continue;
        sum = static_cast<float>(double(sum) + x);
        ++count;
      }
    const float mean = safeDiv(sum, static_cast<float>(count));
    std::snprintf(line, sizeof line, "   Media: %f", double(mean));
    lines.push_back(line);
  }
  return lines;
}

// 315, 316, 395 and 400: lines in the list window; the table is unchanged.
void listStatistic(const Kab& kab, Ui& ui, int c) {
  const Block& a = *kab.dataMatrix[0];
  const int z = kab.numRows[0], n = kab.numArt[0];
  const std::vector<std::string> names(kab.dataNames[0].begin(), kab.dataNames[0].end());
  const NameList& rowNames = *kab.rowNames[0];
  switch (c) {
    case 315: return ui.ScrollBox(MedVarDev(a, z, n, names));
    case 316: return ui.ScrollBox(MinMaxCol(a, z, n, names, rowNames));
    case 395: return ui.ScrollBox(MinMaxMat(a, z, n, names, rowNames));
    case 400: return ui.ScrollBox(globalMatrixMean(a, z, n, kab.dataNames[0], kab.ignoreDiag, kab.ignoreNull));
    default: return;
  }
}

// A step of a composite command: run a command to its end, or drop
// operand 1 (command 0).
constexpr int kDrop = 0;

std::vector<int> compositeSteps(int c) {
  switch (c) {
    case 310: return {309, 325, kDrop, 317, kDrop};
    case 10001: return {333, kDrop, kDrop, 326, kDrop, 317, kDrop, 326, kDrop};
    case 10002: return {335, kDrop, kDrop, 326, kDrop, 317, kDrop, 326, kDrop};
    case 10003: return {337, kDrop, kDrop, 326, kDrop, 317, kDrop, 326, kDrop};
    default: return {};
  }
}

// Runs the steps in order. The chain stops when a step finds fewer
// operands than it needs or a run made no result, rather than acting on
// missing operands or dropping inputs that were not used.
void compositeCommand(Kab& kab, Ui& ui, int c) {
  for (const int step : compositeSteps(c)) {
    const int needs = step == kDrop ? 1 : operatorRow(step).reqOp;
    if (kab.numOp < needs) return;
    if (step == kDrop) {
      ui.destroyWindow(kab.dataWindow[0]);
      continue;
    }
    const std::set<WindowId> before(kab.dataWindow.begin(), kab.dataWindow.begin() + kab.numOp);
    MainCommand(kab, ui, step);
    // A result is always the last operand, in a window that is new.
    if (kab.numOp == 0 || before.count(kab.dataWindow[kab.numOp - 1])) return;
  }
}

void toggleSwitch(int& value, Ui& ui, int command) {
  value = 1 - value;
  ui.checkMenuItem(command, value == 1);
}

}  // namespace

void IndicatorCommand(Kab& kab, Ui& ui, int command) {
  switch (command) {
    case CMD_COEFFICIENTS: return ui.DistCoef(kab.coefficients);
    case CMD_IGNORE_DIAG: return toggleSwitch(kab.ignoreDiag, ui, command);
    case CMD_IGNORE_NULL: return toggleSwitch(kab.ignoreNull, ui, command);
    default: break;
  }
  if (!operandsFit(kab, command)) return;
  switch (command) {
    case 310: case CMD_COMPOSITE_ACCESSIBILITY: case CMD_COMPOSITE_INFLUENCE: case CMD_COMPOSITE_INDEPENDENCE:
      return compositeCommand(kab, ui, command);
    case 315: case 316: case 395: case 400:
      return listStatistic(kab, ui, command);
    default:
      return generalCommand(kab, ui, command);
  }
}

}  // namespace kab
