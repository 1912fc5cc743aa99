// The routines of the operator table as plainly read: each sum in one
// accumulator, in the order of its formula, on one thread, as the library
// was first written. Every command's result is compared with these, bit for
// bit. They are called with the sizes and settings the operator table passes.
#include "tests/plain/plain_table.h"

#include <cstdio>

#include "commands/routine_calls.h"
#include "resources/command_ids.h"
#include "tests/plain/plain_indicators.h"

namespace plain {

namespace {

using kab::Kab;
using namespace kab::routine_calls;

// Per articulation, the mean of the values the switches leave in.
std::vector<std::string> globalMatrixMean(const Kab& kab) {
  // Bound by reference, so the matrix is read in place. The operand must have its dataMatrix set,
  // since the pointer is dereferenced unchecked.
  const Block& a = *kab.operands[0].dataMatrix;
  const int numRows = kab.operands[0].numRows, numArt = kab.operands[0].numArt;
  std::vector<std::string> lines;
  // Holds 127 characters plus the terminator, so with the two brackets a name of up to 125
  // characters fits; snprintf cuts a longer one instead of overrunning.
  char line[128];
  for (int v = 0; v < numArt; ++v) {
    float sum = 0;
    long long count = 0;
    for (int i = 0; i < numRows; ++i)
      for (int j = 0; j < numRows; ++j) {
        // Articulations are interleaved by row: with 4 zones and 3 articulations, i = 2, v = 1, j
        // = 3 reads (2 * 3 + 1) * 4 + 3 = 31. The cast comes first so that the whole product is
        // computed in std::size_t rather than int.
        const float x = a[(static_cast<std::size_t>(i) * numArt + v) * numRows + j];
        // The two switches act independently, and a skipped cell must miss the count as well as
        // the sum, or the mean would be too low.
        if ((kab.ignoreDiag && i == j) || (kab.ignoreNull && x == 0.0f)) continue;
        // Rounded back to float after every addition, which makes the result depend on the order
        // of i and j: 16777216 + 1 stays 16777216. Keeping the sum in double would change the last
        // bits.
        sum = static_cast<float>(double(sum) + x);
        ++count;
      }
    std::snprintf(line, sizeof line, "<%s>", kab.operands[0].dataNames[v].c_str());
    lines.push_back(line);
    // With every cell left out the mean is 0, not a division by zero. The quotient is taken in
    // double and rounded to float before printing, so the text shows the float's digits.
    const float mean = count == 0 ? 0.0f : static_cast<float>(double(sum) / double(count));
    std::snprintf(line, sizeof line, "   Media: %f", double(mean));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// Pairs each command with a plain routine wrapped in a call adapter. The unqualified routine names
// resolve to those of namespace plain. Many routines share the signature (Blocks&, int, int) while
// their last int means different things, so a wrong adapter can still compile.
kab::ResultRoutine routine(int command) {
  switch (command) {
    case kab::CMD_PERC_COL:
      return art0<PercCol>;
    case kab::CMD_PERC_ROW:
      return art0<PercRow>;
    case kab::CMD_GENERAZIONE:
      return zones<Generazione>;
    case kab::CMD_ATTRAZIONE:
      return zones<Attrazione>;
    // Both self-containment commands divide the same diagonal cell; they differ only in whether
    // the column's or the row's external flows join it in the denominator.
    case kab::CMD_AUTOCONT_DOM:
      return zones<AutoContDom>;
    case kab::CMD_AUTOCONT_OFF:
      return zones<AutoContOff>;
    // The denominator leaves out internal flows but the numerator keeps them, so a share can
    // exceed 1: 30 internal against 10 external gives 3.
    case kab::CMD_COMP_MOB_GEN:
      return art0<CompMobGen>;
    case kab::CMD_COMP_MOB_ATTR:
      return art0<CompMobAttr>;
    case kab::CMD_COMP_MOB_INT:
      return art0<CompMobInt>;
    case kab::CMD_OM_SEMP:
      return perComune<OmSemp>;
    case kab::CMD_SPEC_ZON:
      return art0<SpecZon>;
    case kab::CMD_SPEC_REL:
      return art0<SpecRel>;
    case kab::CMD_SPEC_ASS:
      return art0<SpecAss>;
    case kab::CMD_PLURI_SPEC:
      return art0<PluriSpec>;
    // Each row is sorted in a buffer of ten entries, so at most ten columns fit. For 8, 6, 3, 1
    // the middle pair is 6 and 3, giving 4.5.
    case kab::CMD_MEDIANO:
      return art0<Mediano>;
    case kab::CMD_SOMMA:
      return art0<Somma>;
    case kab::CMD_DIFFERENZA:
      return art0<Differenza>;
    case kab::CMD_PRODOTTO:
      return art0<Prodotto>;
    case kab::CMD_RAPPORTO:
      return art0<Rapporto>;
    // The result has one column fewer than the operand, and is a ratio despite the name: 50
    // followed by 60 gives 0.2.
    case kab::CMD_VAR_PERC_ROW:
      return art0<VarPercRow>;
    case kab::CMD_MEDIO_ROW:
      return art0<MedioRow>;
    case kab::CMD_MODALE_ROW:
      return art0<ModaleRow>;
    // A column of 2, 4, 6 becomes 0, 0.5, 1; the next command divides by the maximum alone, so 2,
    // 4, 8 becomes 0.25, 0.5, 1.
    case kab::CMD_NORM_MIN_MAX:
      return art0<NormMinMax>;
    case kab::CMD_NORM_ZERO_MAX:
      return art0<NormZeroMax>;
    case kab::CMD_DIST1:
      return art0Coef<Dist1>;
    case kab::CMD_DIST2:
      return art0Coef<Dist2>;
    case kab::CMD_DIST3:
      return art0Coef<Dist3>;
    case kab::CMD_DIST4:
      return art0Coef<Dist4>;
    case kab::CMD_DIST5:
      return art0Coef<Dist5>;
    case kab::CMD_DIST6:
      return art0Coef<Dist6>;
    case kab::CMD_ACC_SEMPL:
      return art0<AccSempl>;
    case kab::CMD_ACC_SEMPL_NETTA:
      return art0<AccSemplNetta>;
    case kab::CMD_INF_SEMPL:
      return art0<InfSempl>;
    case kab::CMD_INF_SEMPL_NETTA:
      return art0<InfSemplNetta>;
    case kab::CMD_INDIPENDENZA:
      return art1<Indipendenza>;
    case kab::CMD_INDIPENDENZA_NETTA:
      return art1<IndipendenzaNetta>;
    // Shares are taken of the flows reaching each destination: 30 of 120 with B = 8 there adds 2.
    // PotenzProd instead takes shares of the flows leaving each origin and weights them by the
    // origin's B.
    case kab::CMD_POTENZ_FRUIZ:
      return art0<PotenzFruiz>;
    case kab::CMD_POTENZ_PROD:
      return art0<PotenzProd>;
    case kab::CMD_EFFICACIA:
      return art0<Efficacia>;
    case kab::CMD_TRASP1:
      return art0<Trasp1>;
    case kab::CMD_TRASP2:
      return art0<Trasp2>;
    case kab::CMD_TRASP3:
      return art0<Trasp3>;
    case kab::CMD_TRASP4:
      return art0<Trasp4>;
    case kab::CMD_TRASP5:
      return art0<Trasp5>;
    case kab::CMD_TRASP6:
      return art0<Trasp6>;
    case kab::CMD_TRASP7:
      return art0<Trasp7>;
    case kab::CMD_TRASP8:
      return art0<Trasp8>;
    case kab::CMD_TRASP9:
      return art0<Trasp9>;
    case kab::CMD_TRASP10:
      return art0<Trasp10>;
    case kab::CMD_TRASP11:
      return art0<Trasp11>;
    case kab::CMD_TRASP12:
      return art0<Trasp12>;
    case kab::CMD_SURP_ATT:
      return art1Coef<SurpAtt>;
    case kab::CMD_SURP_PRO:
      return art0Coef<SurpPro>;
    case kab::CMD_RICAVO_POT_TOT:
      return art0<RicavoPotTot>;
    case kab::CMD_RICAVO_POT_ART:
      return art0<RicavoPotArt>;
    case kab::CMD_SEL_ART1:
      // The template argument is the zero-based articulation, one less than the number in the
      // command.
      return selArt<SelArt, 0>;
    case kab::CMD_SEL_ART2:
      return selArt<SelArt, 1>;
    case kab::CMD_SEL_ART3:
      return selArt<SelArt, 2>;
    case kab::CMD_SEL_ART4:
      return selArt<SelArt, 3>;
    case kab::CMD_SEL_ART5:
      return selArt<SelArt, 4>;
    case kab::CMD_SEL_ART6:
      return selArt<SelArt, 5>;
    case kab::CMD_SEL_ART7:
      return selArt<SelArt, 6>;
    case kab::CMD_SEL_ART8:
      return selArt<SelArt, 7>;
    case kab::CMD_SEL_ART9:
      return selArt<SelArt, 8>;
    case kab::CMD_SEL_ART10:
      return selArt<SelArt, 9>;
    case kab::CMD_TRASP_INT1:
      return art0<TraspInt1>;
    case kab::CMD_TRASP_INT2:
      return art0<TraspInt2>;
    case kab::CMD_TRASP_INT3:
      return art0<TraspInt3>;
    case kab::CMD_TRASP_INT4:
      return art0<TraspInt4>;
    case kab::CMD_TRASP_INT5:
      return art0<TraspInt5>;
    case kab::CMD_TRASP_INT6:
      return art0<TraspInt6>;
    case kab::CMD_TRASP_TOT1:
      return art0<TraspTot1>;
    case kab::CMD_TRASP_TOT2:
      return art0<TraspTot2>;
    case kab::CMD_POTENZ_FRUIZ_TOT:
      return art0<PotenzFruizTot>;
    case kab::CMD_TASSO_FRUIZ1:
      return art0<TassoFruiz1>;
    case kab::CMD_TASSO_FRUIZ2:
      return art0<TassoFruiz2>;
    // A has one value per zone here, so the count passed must be the columns of B; hence art1
    // rather than art0. EfficienzaDistr below needs the same.
    case kab::CMD_EFFICACIA_DISTR:
      return art1<EfficaciaDistr>;
    case kab::CMD_TASSO_UTILIZZO1:
      return art0<TassoUtilizzo1>;
    case kab::CMD_TASSO_UTILIZZO2:
      return art0<TassoUtilizzo2>;
    case kab::CMD_EFFICIENZA_DISTR:
      return art1<EfficienzaDistr>;
    case kab::CMD_RICAVO_TOT:
      return art0<RicavoTot>;
    // Uses each category's price averaged over all zones, unlike RicavoTot, which prices each flow
    // by its residence zone: a quantity of 10 with prices 2 and 4 in two zones gives 10 * 6 / 2 =
    // 30.
    case kab::CMD_RICAVO_ATT:
      return art0<RicavoAtt>;
    case kab::CMD_SPESA_TOT_ART:
      return art0<SpesaTotArt>;
    case kab::CMD_UT_OFF_ESIST:
      return art0<UtOffEsist>;
    case kab::CMD_COSTO_UNIT_FRUIT_EFF:
      return art1<CostoUnitFruitEff>;
    case kab::CMD_AUTO_SODDISF_TOT:
      return art0Coef<AutoSoddisfTot>;
    case kab::CMD_AUTO_SODDISF_ART:
      return art0Coef<AutoSoddisfArt>;
    case kab::CMD_AUTO_CONT_TOT_FORN:
      return art0Coef<AutoContTotForn>;
    case kab::CMD_AUTO_CONT_ART_FORN:
      return art0Coef<AutoContArtForn>;
    case kab::CMD_RICAVO_UNIT:
      return art0<RicavoUnit>;
    case kab::CMD_SURP_TOT:
      return art1Coef<SurpTot>;
    // Reads three blocks and writes the fourth. With V = 50, Q = 4, C[j] = 10 and two zones, the
    // result is 50 - 4 * 10 / 2 = 30.
    case kab::CMD_SURP_SERV:
      return art0<SurpServ>;
    case kab::CMD_TOT_MAT_ROW:
      // These four share one summing loop and need both ignore switches passed on. The means
      // divide by the number of values kept, not by the number of zones.
      return matrixTotal<TotMatRow>;
    case kab::CMD_TOT_MAT_COL:
      return matrixTotal<TotMatCol>;
    case kab::CMD_MED_MAT_ROW:
      return matrixTotal<MedMatRow>;
    case kab::CMD_MED_MAT_COL:
      return matrixTotal<MedMatCol>;
    case kab::CMD_PROD_VETT_COST:
      return byConstant<ProdVettCost>;
    case kab::CMD_PROD_MATR_COST:
      return byConstant<ProdMatrCost>;
    case kab::CMD_PROD_MATR_VETT1:
      return art0<ProdMatrVett1>;
    case kab::CMD_PROD_MATR_VETT2:
      return art0<ProdMatrVett2>;
    case kab::CMD_REDISTR:
      // The last argument of Redistr is a number of passes, not an articulation count. Each pass
      // ends on the columns, so the row totals may be slightly off their targets.
      return iterated<Redistr>;
    default:
      return nullptr;
  }
}

// Counterpart of routine for commands that yield lines of text; a command handled there gets null
// here, and the reverse.
kab::ListRoutine list(int command) {
  switch (command) {
    case kab::CMD_MED_VAR_DEV:
      return byArticulation<MedVarDev>;
    case kab::CMD_MIN_MAX_COL:
      return byArticulationAndRow<MinMaxCol>;
    case kab::CMD_MIN_MAX_MAT:
      return byArticulationAndRow<MinMaxMat>;
    // Needs no adapter, because it takes the Kab itself and reads its operand and switches
    // directly.
    case kab::CMD_MED_MAT_GLOBAL:
      return globalMatrixMean;
    default:
      return nullptr;
  }
}

}  // namespace plain
