#include "commands/indicator_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commands/routine_calls.h"
#include "commands/typed_numbers.h"
#include "core/thread_pool.h"

// Each descriptor names only the fields it sets; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace kab {

namespace {

constexpr int P = kPuntuale, R = kRelazionale;
constexpr IndicatorKind List = IndicatorKind::List, Composite = IndicatorKind::Composite,
                        Setting = IndicatorKind::Setting;
constexpr ResultRows FilterZones = ResultRows::FilterZones;
constexpr ResultArts One = ResultArts::One, FirstLessOne = ResultArts::FirstLessOne,
                     SecondOperand = ResultArts::SecondOperand;

using namespace routine_calls;

// Per articulation, the mean of the Z x Z values, in the style of MinMaxMat.
// The switches leave values out as they do for the matrix totals and means:
// the diagonal, the zeros; the mean of no value is 0.
std::vector<std::string> globalMatrixMean(const Kab& kab) {
  const Block& a = *kab.operands[0].dataMatrix;
  const int numRows = kab.operands[0].numRows, numArt = kab.operands[0].numArt;
  const bool ignoreDiag = kab.ignoreDiag, ignoreNull = kab.ignoreNull;
  std::vector<std::string> lines;
  char line[128];
  // One float sum per articulation, in storage order; the articulations run
  // side by side on the pool. A float sum of floats rounds once per addition, as
  // the double sum rounded to float does.
  std::vector<float> sums(numArt, 0.0f);
  std::vector<long long> counts(numArt, 0);
  // The sum waits on each addition: the rows further on of its articulation
  // are fetched ahead meanwhile, as the machine does not across its pages.
  constexpr int kAhead = 2;  // rows
  constexpr int kLine = 16;  // floats
  parallelFor(numArt, leastRows(static_cast<long long>(numRows) * numRows), [&](int first, int last) {
    for (int v = first; v < last; ++v) {
      float sum = 0;
      long long count = 0;
      for (int i = 0; i < numRows; ++i) {
        const float* row = &a[(static_cast<std::size_t>(i) * numArt + v) * numRows];
        const float* ahead = i + kAhead < numRows ? row + static_cast<std::size_t>(kAhead) * numArt * numRows : row;
        if (!ignoreDiag && !ignoreNull) {  // every value, nothing to test
          int j = 0;
          for (; j + kLine <= numRows; j += kLine) {
            __builtin_prefetch(ahead + j);
            for (int k = j; k < j + kLine; ++k) sum = sum + row[k];
          }
          for (; j < numRows; ++j) sum = sum + row[j];
          count += numRows;
          continue;
        }
        for (int j = 0; j < numRows; j += kLine) __builtin_prefetch(ahead + j);
        // A value left out adds +0, which leaves the sum (never -0) as it was.
        for (int j = 0; j < numRows; ++j) {
          const float x = row[j];
          const bool out = (ignoreDiag && i == j) || (ignoreNull && x == 0.0f);
          sum = sum + (out ? 0.0f : x);
          count += out ? 0 : 1;
        }
      }
      sums[v] = sum;
      counts[v] = count;
    }
  });
  for (int v = 0; v < numArt; ++v) {
    std::snprintf(line, sizeof line, "<%s>", kab.operands[0].dataNames[v].c_str());
    lines.push_back(line);
    const float mean = counts[v] == 0 ? 0.0f : static_cast<float>(double(sums[v]) / double(counts[v]));
    std::snprintf(line, sizeof line, "   Media: %f", double(mean));
    lines.push_back(line);
  }
  return lines;
}

// ---- Further conditions on the articulation counts A0, A1, A2 and the zoning mode ----

// Operand 1 of one articulation. The mobility commands and the
// redistribution read it as one Z x Z matrix: its first Z*Z values, which are
// one articulation only when there is one.
const Condition oneArticulation{[](const Kab& kab) { return kab.operands[0].numArt == 1; },
                                "il 1^ operando di una articolazione"};
const Condition severalArticulations{[](const Kab& kab) { return kab.operands[0].numArt > 1; },
                                     "il 1^ operando di piu' articolazioni"};
const Condition secondOfOne{[](const Kab& kab) { return kab.operands[1].numArt == 1; },
                            "il 2^ operando di una articolazione"};
const Condition sameArticulations{[](const Kab& kab) { return kab.operands[1].numArt == kab.operands[0].numArt; },
                                  "il 2^ operando con tante articolazioni quante il 1^"};
const Condition perHeadArticulations{
    [](const Kab& kab) { return kab.operands[1].numArt == kab.operands[0].numArt && kab.operands[2].numArt == 1; },
    "il 2^ operando con tante articolazioni quante il 1^ e il 3^ di una articolazione"};
const Condition secondAndThirdOfOne{
    [](const Kab& kab) { return kab.operands[1].numArt == 1 && kab.operands[2].numArt == 1; },
    "il 2^ e il 3^ operando di una articolazione"};
const Condition firstOfOneSecondAsThird{
    [](const Kab& kab) { return kab.operands[0].numArt == 1 && kab.operands[1].numArt == kab.operands[2].numArt; },
    "il 1^ operando di una articolazione e il 3^ con tante articolazioni quante il 2^"};
// Zoning mode 2 with operand 1 whole: its result is per zone of the filter zoning.
const Condition wholeInFilterMode{
    [](const Kab& kab) { return kab.zonType == kPerComuneFiltered && kab.operands[0].zonFilter == -1; },
    "il modo per comune filtrato su macrozone, con il 1^ operando non filtrato", true};

// "Seleziona m^ Articolazione": operand 1 has an articulation m.
template <int m>
bool hasArticulationTest(const Kab& kab) {
  return kab.operands[0].numArt >= m;
}
template <int m>
Condition hasArticulation() {
  return {hasArticulationTest<m>, "il 1^ operando di almeno " + std::to_string(m) + " articolazioni"};
}

// ---- The questions asked before a command runs ----

constexpr const char* kIterationsCaption = "Redistribuzione Marginali";

// ---- Settings ----

// The value of switch `command`: the diagonal's, or the zeros'.
int& switchOf(Kab& kab, int command) {
  return command == CMD_IGNORE_DIAG ? kab.ignoreDiag : kab.ignoreNull;
}

void editCoefficients(Kab& kab, Ui& ui, int) {
  ui.DistCoef(kab.coefficients);
}
// The menu item of a switch turns it over.
void toggle(Kab& kab, Ui& ui, int command) {
  SetSwitch(kab, ui, command, switchOf(kab, command) == 0);
}

// The composite commands after their first step: normalise, take the row
// median, normalise again, dropping each input once it is used.
std::vector<int> compositeAfter(int first) {
  return {first,       kDropFirst, kDropFirst,        CMD_NORM_ZERO_MAX, kDropFirst,
          CMD_MEDIANO, kDropFirst, CMD_NORM_ZERO_MAX, kDropFirst};
}

std::vector<IndicatorDescriptor> buildTable() {
  return {
      {.command = CMD_PERC_COL,
       .menuText = "Percentuale di &Colonna",
       .inputs = {P},
       .resultType = P,
       .routine = art0<PercCol>},
      {.command = CMD_PERC_ROW,
       .menuText = "Percentuale di &Riga",
       .inputs = {P},
       .resultType = P,
       .routine = art0<PercRow>},
      {.command = CMD_GENERAZIONE,
       .menuText = "Mobilità (Indice di &Generazione) ",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<Generazione>},
      {.command = CMD_ATTRAZIONE,
       .menuText = "Mobilità (Indice di &Attrazione) ",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<Attrazione>},
      {.command = CMD_AUTOCONT_DOM,
       .menuText = "&Autocontenimento Della Mobilità Attratta",
       .inputs = {R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<AutoContDom>},
      {.command = CMD_AUTOCONT_OFF,
       .menuText = "&Autocontenimento Della Mobilità Generata",
       .inputs = {R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<AutoContOff>},
      {.command = CMD_COMP_MOB_GEN,
       .menuText = "Composizione Mobilità &Generata",
       .inputs = {R},
       .resultType = R,
       .routine = art0<CompMobGen>},
      {.command = CMD_COMP_MOB_ATTR,
       .menuText = "Composizione Mobilità A&ttratta",
       .inputs = {R},
       .resultType = R,
       .routine = art0<CompMobAttr>},
      {.command = CMD_COMP_MOB_INT,
       .menuText = "Composizione Mobilità &Interna",
       .inputs = {R},
       .resultType = P,
       .routine = art0<CompMobInt>},
      {.command = CMD_OM_SEMP,
       .menuText = "Omogeneità &Semplice",
       .inputs = {P},
       .resultType = P,
       .rows = FilterZones,
       .further = wholeInFilterMode,
       .routine = perComune<OmSemp>},
      {.command = CMD_OM_COMP,
       .menuText = "Omogeneità &Composta",
       .kind = Composite,
       .inputs = {P},
       .resultType = P,
       .further = wholeInFilterMode,
       .steps = {CMD_OM_SEMP, CMD_NORM_MIN_MAX, kDropFirst, CMD_MEDIANO, kDropFirst}},
      {.command = CMD_SPEC_ZON,
       .menuText = "Specializzazione &Zonale",
       .inputs = {P},
       .resultType = P,
       .routine = art0<SpecZon>},
      {.command = CMD_SPEC_REL,
       .menuText = "Specializzazione &Relativa",
       .inputs = {P},
       .resultType = P,
       .routine = art0<SpecRel>},
      {.command = CMD_SPEC_ASS,
       .menuText = "Specializzazione &Assoluta",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<SpecAss>},
      {.command = CMD_PLURI_SPEC,
       .menuText = "&Plurispecializzazione",
       .inputs = {P},
       .resultType = P,
       .routine = art0<PluriSpec>},
      {.command = CMD_MED_VAR_DEV,
       .menuText = "&Media-Varianza-Dev. Std. di Colonna",
       .kind = List,
       .inputs = {P},
       .list = byArticulation<MedVarDev>},
      {.command = CMD_MIN_MAX_COL,
       .menuText = "&Valore Min-Max di Colonna",
       .kind = List,
       .inputs = {P},
       .list = byArticulationAndRow<MinMaxCol>},
      {.command = CMD_MEDIANO,
       .menuText = "Valore Me&diano di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<Mediano>},
      {.command = CMD_SOMMA,
       .menuText = "&Somma",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Somma>},
      {.command = CMD_DIFFERENZA,
       .menuText = "&Differenza",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Differenza>},
      {.command = CMD_PRODOTTO,
       .menuText = "&Prodotto",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Prodotto>},
      {.command = CMD_RAPPORTO,
       .menuText = "&Rapporto",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Rapporto>},
      {.command = CMD_VAR_PERC_ROW,
       .menuText = "&Variazione Percentuale di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = FirstLessOne,
       .further = severalArticulations,
       .routine = art0<VarPercRow>},
      {.command = CMD_MEDIO_ROW,
       .menuText = "Valore Med&io di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<MedioRow>},
      {.command = CMD_MODALE_ROW,
       .menuText = "Valore Moda&le di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<ModaleRow>},
      {.command = CMD_NORM_MIN_MAX,
       .menuText = "Normalizzazione Min-Ma&x",
       .inputs = {P},
       .resultType = P,
       .routine = art0<NormMinMax>},
      {.command = CMD_NORM_ZERO_MAX,
       .menuText = "Normalizzazione &Zero-Max",
       .inputs = {P},
       .resultType = P,
       .routine = art0<NormZeroMax>},
      {.command = CMD_DIST1,
       .menuText = "Esponenziale &Articolata",
       .inputs = {R},
       .resultType = R,
       .routine = art0Coef<Dist1>},
      {.command = CMD_DIST2,
       .menuText = "Esponenziale Totale (&1)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist2>},
      {.command = CMD_DIST3,
       .menuText = "Esponenziale Totale (&2)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist3>},
      {.command = CMD_DIST4,
       .menuText = "Di &Potenza Articolata",
       .inputs = {R},
       .resultType = R,
       .routine = art0Coef<Dist4>},
      {.command = CMD_DIST5,
       .menuText = "Di Potenza To&tale (1)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist5>},
      {.command = CMD_DIST6,
       .menuText = "Di Potenza Tota&le (2)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist6>},
      {.command = CMD_ACC_SEMPL,
       .menuText = "&Accessibilità Semplice",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<AccSempl>},
      {.command = CMD_ACC_SEMPL_NETTA,
       .menuText = "Accessibilità  Semplice &Netta",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<AccSemplNetta>},
      {.command = CMD_INF_SEMPL,
       .menuText = "&Influenza Semplice",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<InfSempl>},
      {.command = CMD_INF_SEMPL_NETTA,
       .menuText = "Influenza Semplice Ne&tta",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<InfSemplNetta>},
      {.command = CMD_INDIPENDENZA,
       .menuText = "Indipenden&za Semplice",
       .inputs = {R, P},
       .resultType = P,
       .arts = SecondOperand,
       .further = oneArticulation,
       .routine = art1<Indipendenza>},
      {.command = CMD_INDIPENDENZA_NETTA,
       .menuText = "Indipendenza N&etta",
       .inputs = {R, P},
       .resultType = P,
       .arts = SecondOperand,
       .further = oneArticulation,
       .routine = art1<IndipendenzaNetta>},
      {.command = CMD_POTENZ_FRUIZ,
       .menuText = "Livello Potenziale di &Fruizione",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<PotenzFruiz>},
      {.command = CMD_POTENZ_PROD,
       .menuText = "Livello Potenziale di &Produzione",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<PotenzProd>},
      {.command = CMD_EFFICACIA,
       .menuText = "E&fficacia-Efficienza",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Efficacia>},
      {.command = CMD_TRASP1,
       .menuText = "Costo di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp1>},
      {.command = CMD_TRASP2,
       .menuText = "Costo Gen. di Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp2>},
      {.command = CMD_TRASP3,
       .menuText = "Costo Medio di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp3>},
      {.command = CMD_TRASP4,
       .menuText = "Costo Medio Gen.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp4>},
      {.command = CMD_TRASP5,
       .menuText = "Costo Medio di Trasp. Procapite Art.",
       .inputs = {R, R, P},
       .resultType = P,
       .further = perHeadArticulations,
       .routine = art0<Trasp5>},
      {.command = CMD_TRASP6,
       .menuText = "Costo Medio Gen. di Trasp. Procapite",
       .inputs = {R, R, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<Trasp6>},
      {.command = CMD_TRASP7,
       .menuText = "Costo di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp7>},
      {.command = CMD_TRASP8,
       .menuText = "Costo Gen. di Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp8>},
      {.command = CMD_TRASP9,
       .menuText = "Costo Medio di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp9>},
      {.command = CMD_TRASP10,
       .menuText = "Costo Medio Gen.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp10>},
      {.command = CMD_TRASP11,
       .menuText = "Costo Medio di Trasp. Procapite Art.",
       .inputs = {R, R, P},
       .resultType = P,
       .further = perHeadArticulations,
       .routine = art0<Trasp11>},
      {.command = CMD_TRASP12,
       .menuText = "Costo Medio Gen. di Trasp. Procapite",
       .inputs = {R, R, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<Trasp12>},
      {.command = CMD_SURP_ATT,
       .menuText = "Surplus Atteso",
       .inputs = {P, R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = art1Coef<SurpAtt>},
      {.command = CMD_SURP_PRO,
       .menuText = "Surplus Procapite",
       .inputs = {P, R, P},
       .resultType = P,
       .further = secondAndThirdOfOne,
       .routine = art0Coef<SurpPro>},
      {.command = CMD_RICAVO_POT_TOT,
       .menuText = "Indice di Ricavo Potenziale Totale",
       .inputs = {P, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<RicavoPotTot>},
      {.command = CMD_RICAVO_POT_ART,
       .menuText = "Indice di Ricavo Potenziale Articolato",
       .inputs = {P, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<RicavoPotArt>},
      {.command = CMD_SEL_ART1,
       .menuText = "Seleziona &1^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<1>(),
       .routine = selArt<SelArt, 0>},
      {.command = CMD_SEL_ART2,
       .menuText = "Seleziona &2^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<2>(),
       .routine = selArt<SelArt, 1>},
      {.command = CMD_SEL_ART3,
       .menuText = "Seleziona &3^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<3>(),
       .routine = selArt<SelArt, 2>},
      {.command = CMD_SEL_ART4,
       .menuText = "Seleziona &4^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<4>(),
       .routine = selArt<SelArt, 3>},
      {.command = CMD_SEL_ART5,
       .menuText = "Seleziona &5^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<5>(),
       .routine = selArt<SelArt, 4>},
      {.command = CMD_SEL_ART6,
       .menuText = "Seleziona &6^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<6>(),
       .routine = selArt<SelArt, 5>},
      {.command = CMD_SEL_ART7,
       .menuText = "Seleziona &7^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<7>(),
       .routine = selArt<SelArt, 6>},
      {.command = CMD_SEL_ART8,
       .menuText = "Seleziona &8^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<8>(),
       .routine = selArt<SelArt, 7>},
      {.command = CMD_SEL_ART9,
       .menuText = "Seleziona &9^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<9>(),
       .routine = selArt<SelArt, 8>},
      {.command = CMD_SEL_ART10,
       .menuText = "Seleziona 1&0^ Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<10>(),
       .routine = selArt<SelArt, 9>},
      {.command = CMD_TRASP_INT1,
       .menuText = "Costo di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TraspInt1>},
      {.command = CMD_TRASP_INT2,
       .menuText = "Costo Gen. di Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TraspInt2>},
      {.command = CMD_TRASP_INT3,
       .menuText = "Costo Medio di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TraspInt3>},
      {.command = CMD_TRASP_INT4,
       .menuText = "Costo Medio Gen.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TraspInt4>},
      {.command = CMD_TRASP_INT5,
       .menuText = "Costo Medio di Trasp. Procapite Art.",
       .inputs = {R, R, P},
       .resultType = P,
       .further = perHeadArticulations,
       .routine = art0<TraspInt5>},
      {.command = CMD_TRASP_INT6,
       .menuText = "Costo Medio Gen. di Trasp. Procapite",
       .inputs = {R, R, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<TraspInt6>},
      {.command = CMD_TRASP_TOT1,
       .menuText = "Costo Medio Tot. Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TraspTot1>},
      {.command = CMD_TRASP_TOT2,
       .menuText = "Costo Medio Tot. Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TraspTot2>},
      {.command = CMD_POTENZ_FRUIZ_TOT,
       .menuText = "Livello &Potenziale di Offerta Tot.",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = secondOfOne,
       .routine = art0<PotenzFruizTot>},
      {.command = CMD_TASSO_FRUIZ1,
       .menuText = "Tasso &Articolato Di Fruizione Servizio",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TassoFruiz1>},
      {.command = CMD_TASSO_FRUIZ2,
       .menuText = "Tasso &Totale Di Fruizione Servizio",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TassoFruiz2>},
      {.command = CMD_EFFICACIA_DISTR,
       .menuText = "&Efficacia Distributiva",
       .inputs = {P, P},
       .resultType = P,
       .arts = SecondOperand,
       .further = oneArticulation,
       .routine = art1<EfficaciaDistr>},
      {.command = CMD_TASSO_UTILIZZO1,
       .menuText = "Tasso Articolato di &Utilizzo Servizio",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TassoUtilizzo1>},
      {.command = CMD_TASSO_UTILIZZO2,
       .menuText = "Tasso Totale di U&tilizzo Servizio",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TassoUtilizzo2>},
      {.command = CMD_EFFICIENZA_DISTR,
       .menuText = "Efficien&za Distributiva",
       .inputs = {P, P},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = art1<EfficienzaDistr>},
      {.command = CMD_RICAVO_TOT,
       .menuText = "Ricavo Tota&le",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<RicavoTot>},
      {.command = CMD_RICAVO_ATT,
       .menuText = "Ricavo Atte&so",
       .inputs = {P, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<RicavoAtt>},
      {.command = CMD_SPESA_TOT_ART,
       .menuText = "Spesa Totale &Articolata",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<SpesaTotArt>},
      {.command = CMD_UT_OFF_ESIST,
       .menuText = "Utilizzo &Offerta Esistente",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = secondOfOne,
       .routine = art0<UtOffEsist>},
      {.command = CMD_COSTO_UNIT_FRUIT_EFF,
       .menuText = "Costo Per Unita' di &Fruitori Effettivi",
       .inputs = {P, R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = art1<CostoUnitFruitEff>},
      {.command = CMD_AUTO_SODDISF_TOT,
       .menuText = "&Autosoddisfacimento Tot. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0Coef<AutoSoddisfTot>},
      {.command = CMD_AUTO_SODDISF_ART,
       .menuText = "Autosoddisfacimento A&rt. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0Coef<AutoSoddisfArt>},
      {.command = CMD_AUTO_CONT_TOT_FORN,
       .menuText = "Autoconten&imento Tot. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0Coef<AutoContTotForn>},
      {.command = CMD_AUTO_CONT_ART_FORN,
       .menuText = "Autocontenim&ento Ar&t. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0Coef<AutoContArtForn>},
      {.command = CMD_RICAVO_UNIT,
       .menuText = "Indice di Ricavo Per Unità di Servizio Offerto",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = secondOfOne,
       .routine = art0<RicavoUnit>},
      {.command = CMD_SURP_TOT,
       .menuText = "Surplus Totale",
       .inputs = {P, R, R},
       .resultType = P,
       .arts = SecondOperand,
       .further = firstOfOneSecondAsThird,
       .routine = art1Coef<SurpTot>},
      {.command = CMD_SURP_SERV,
       .menuText = "Surplus Dei Servizi",
       .inputs = {R, P, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<SurpServ>},
      {.command = CMD_MIN_MAX_MAT,
       .menuText = "Valore Min-Max Matricia&le",
       .kind = List,
       .inputs = {R},
       .list = byArticulationAndRow<MinMaxMat>},
      {.command = CMD_TOT_MAT_ROW,
       .menuText = "Totale matriciale di riga",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<TotMatRow>},
      {.command = CMD_TOT_MAT_COL,
       .menuText = "Totale matriciale di colonna",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<TotMatCol>},
      {.command = CMD_MED_MAT_ROW,
       .menuText = "Media matriciale di riga",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<MedMatRow>},
      {.command = CMD_MED_MAT_COL,
       .menuText = "Media matriciale di colonna",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<MedMatCol>},
      {.command = CMD_MED_MAT_GLOBAL,
       .menuText = "Media matriciale globale",
       .kind = List,
       .inputs = {R},
       .list = globalMatrixMean},
      {.command = CMD_PROD_VETT_COST,
       .menuText = "Prodotto Vettore x Costante",
       .inputs = {P},
       .resultType = P,
       .asks = Question::Constant,
       .routine = byConstant<ProdVettCost>},
      {.command = CMD_PROD_MATR_COST,
       .menuText = "Prodotto Matrice x Costante",
       .inputs = {R},
       .resultType = R,
       .asks = Question::Constant,
       .routine = byConstant<ProdMatrCost>},
      {.command = CMD_PROD_MATR_VETT1,
       .menuText = "Prodotto Matrice x Vettore (Per Righe)",
       .inputs = {R, P},
       .resultType = R,
       .routine = art0<ProdMatrVett1>},
      {.command = CMD_PROD_MATR_VETT2,
       .menuText = "Prodotto Matrice x Vettore (Per Colonne)",
       .inputs = {R, P},
       .resultType = R,
       .routine = art0<ProdMatrVett2>},
      {.command = CMD_REDISTR,
       .menuText = "Ridistribizione Marginali",
       .inputs = {R, P, P},
       .resultType = R,
       .further = oneArticulation,
       .asks = Question::Iterations,
       .routine = iterated<Redistr>},
      {.command = CMD_COEFFICIENTS, .menuText = "Coefficienti...", .kind = Setting, .setting = editCoefficients},
      // The composite commands take the inputs and the further condition of their first step.
      {.command = CMD_COMPOSITE_ACCESSIBILITY,
       .menuText = "Accessibilità &Composita",
       .kind = Composite,
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .steps = compositeAfter(CMD_ACC_SEMPL)},
      {.command = CMD_COMPOSITE_INFLUENCE,
       .menuText = "Influenza Com&posita",
       .kind = Composite,
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .steps = compositeAfter(CMD_INF_SEMPL)},
      {.command = CMD_COMPOSITE_INDEPENDENCE,
       .menuText = "Indipendenza Composi&ta",
       .kind = Composite,
       .inputs = {R, P},
       .resultType = P,
       .further = oneArticulation,
       .steps = compositeAfter(CMD_INDIPENDENZA)},
      {.command = CMD_IGNORE_DIAG,
       .menuText = "Al Netto Della Diagonale Principale",
       .kind = Setting,
       .setting = toggle},
      {.command = CMD_IGNORE_NULL, .menuText = "Al Netto Degli Elementi Nulli", .kind = Setting, .setting = toggle},
  };
}

}  // namespace

const std::vector<IndicatorDescriptor>& indicatorTable() {
  static const std::vector<IndicatorDescriptor> table = buildTable();
  return table;
}

const IndicatorDescriptor* findIndicator(int command) {
  const auto& table = indicatorTable();
  const auto it = std::find_if(table.begin(), table.end(), [command](const auto& d) { return d.command == command; });
  return it == table.end() ? nullptr : &*it;
}

bool operandsFit(const Kab& kab, const IndicatorDescriptor& command) {
  if (command.kind == IndicatorKind::Setting) return true;
  const int n = kab.numOp();
  if (n != static_cast<int>(command.inputs.size())) return false;
  for (int s = 0; s < n; ++s) {
    if (command.inputs[s] != kab.operands[s].dataType) return false;
    if (kab.zonType == kPerComuneFiltered && kab.operands[s].zonFilter != kab.operands[0].zonFilter) return false;
  }
  return !command.further.test || command.further.test(kab);
}

std::string questionCaption(const IndicatorDescriptor& command) {
  return command.asks == Question::Iterations ? kIterationsCaption : captionOf(command);
}

std::optional<double> readAnswer(Question question, const std::string& text) {
  if (question != Question::Iterations) return platform::typedNumber(text);
  const std::optional<int> count = platform::typedInteger(text);
  return count ? std::optional<double>(*count) : std::nullopt;
}

std::optional<double> askQuestion(const Kab& kab, Ui& ui, const IndicatorDescriptor& command) {
  if (command.asks == Question::None) return std::nullopt;
  const bool iterations = command.asks == Question::Iterations;
  const std::string caption = questionCaption(command);
  // The constant's box opens empty, the iterations' on the last count.
  std::string text = iterations ? std::to_string(kab.theCounter) : std::string();
  // Until the answer reads as a number, saying so when it does not and
  // offering the text again.
  for (;;) {
    if (!ui.GetName(caption, iterations ? "Numero iterazioni:" : "Costante:", 8, text)) return std::nullopt;
    if (const auto value = readAnswer(command.asks, text)) return value;
    ui.messageBox(platform::notANumberText(text), caption, MB_OK | MB_ICONEXCLAMATION);
  }
}

void takeAnswer(Kab& kab, Ui& ui, const IndicatorDescriptor& command, std::optional<double> answer) {
  if (command.asks == Question::Constant && answer) kab.theConstant = static_cast<float>(*answer);
  if (command.asks != Question::Iterations) return;
  if (answer) kab.theCounter = static_cast<int>(*answer);
  if (kab.theCounter < 0) kab.theCounter = 0;
  if (kab.theCounter > 100) {
    ui.messageBox("Il valore del numero di iterazioni\ne' stato limitato a 100", kIterationsCaption,
                  MB_OK | MB_ICONINFORMATION);
    kab.theCounter = 100;
  }
}

void SetSwitch(Kab& kab, Ui& ui, int command, bool on) {
  switchOf(kab, command) = on ? 1 : 0;
  ui.checkMenuItem(command, on);
}

const std::vector<std::string>& questionFlags(Question question) {
  static const std::vector<std::string> none, constant = {"costante"}, iterations = {"iterazioni", "contatore"};
  return question == Question::Constant ? constant : question == Question::Iterations ? iterations : none;
}

std::vector<int> commandsAsking(std::optional<Question> question) {
  std::vector<int> commands;
  for (const IndicatorDescriptor& d : indicatorTable())
    if (d.asks != Question::None && (!question || d.asks == *question)) commands.push_back(d.command);
  return commands;
}

std::string numbersInWords(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t k = 0; k < numbers.size(); ++k)
    text += (k == 0 ? "" : k + 1 == numbers.size() ? " e " : ", ") + std::to_string(numbers[k]);
  return text;
}

std::string captionOf(const IndicatorDescriptor& command) {
  std::string caption;
  for (const char* ch = command.menuText; *ch; ++ch)
    if (*ch != '&') caption += *ch;
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  return caption;
}

}  // namespace kab
