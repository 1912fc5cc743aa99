// The indicator library: every calculation routine of the menu's indicator
// commands, in one header.
//
// Each family's file (indicators/<family>.cpp) holds the plain formulas of
// its routines, the portable code and the reference; a routine with kernels
// (indicators/kernels/) runs, in their place, the kernel of the width of
// vectors chosen for the process, which gives the same bits.
//
// Conventions shared by all routines:
//  - dataMatrix holds the value blocks of the operand slots in order; entries
//    0..n-1 are the inputs (A, B, C), entry n the result R, sized and filled
//    with 0.0 by the caller. A routine writes only R and checks nothing.
//  - Puntuale block: zone i, articulation v at i*numArt + v.
//    Relazionale block: origin i, articulation v, destination j at
//    (i*numArt + v)*numRows + j.
//  - Every expression is evaluated in double from float operands and rounded
//    to float only when stored in a block, assigned to a float accumulator or
//    passed to safeDiv.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/value_blocks.h"

namespace kab {

// The distance-decay and service coefficients, one beta and mu per articulation.
struct Coefficients {
  float beta[10] = {};
  float mu[10] = {};
  float alfabeta = 0;
  float tLim = 0;
};

// x / y rounded to float; 1.0e8 when only y is zero; 0 when both are.
// Inline: the routines call it once per cell.
inline float safeDiv(float x, float y) {
  if (y != 0.0f) return x / y;
  if (x != 0.0f) return static_cast<float>(99999999.0);
  return 0.0f;
}

// Percentage constant: a percentage is safeDiv(part, total) * kPercent.
inline constexpr double kPercent = 100.0;

// part as a percentage of total, rounded to float.
inline float percent(float part, float total) {
  return static_cast<float>(safeDiv(part, total) * kPercent);
}

// ---- Arithmetic and selection operators ----
// Inputs A (and B) Puntuale, Z x N; result in dataMatrix[2] (dataMatrix[1]
// for the one-input routines).

void Somma(Blocks& dataMatrix, int numRows, int numArt);                   // A + B
void Differenza(Blocks& dataMatrix, int numRows, int numArt);              // A - B
void Prodotto(Blocks& dataMatrix, int numRows, int numArt);                // A * B
void Rapporto(Blocks& dataMatrix, int numRows, int numArt);                // safeDiv(A, B)
void ProdVettCost(Blocks& dataMatrix, int numRows, int numArt, double x);  // Puntuale A * x
void ProdMatrCost(Blocks& dataMatrix, int numRows, int numArt, double x);  // Relazionale A * x
void ProdMatrVett1(Blocks& dataMatrix, int numRows, int numArt);           // A[i][v][j] * B[i]
void ProdMatrVett2(Blocks& dataMatrix, int numRows, int numArt);           // A[i][v][j] * B[j]
void SelArt(Blocks& dataMatrix, int numRows, int numArt, int whichArt);    // column whichArt of A

// ---- Percentages, row statistics and normalisation ----

void PercCol(Blocks& dataMatrix, int numRows, int numColumns);
void PercRow(Blocks& dataMatrix, int numRows, int numColumns);
void VarPercRow(Blocks& dataMatrix, int numRows, int numColumns);  // Z x (N - 1)
void MedioRow(Blocks& dataMatrix, int numRows, int numColumns);    // Z x 1
void Mediano(Blocks& dataMatrix, int numRows, int numColumns);     // Z x 1
void ModaleRow(Blocks& dataMatrix, int numRows, int numColumns);   // Z x 1
void NormMinMax(Blocks& dataMatrix, int numRows, int numColumns);
void NormZeroMax(Blocks& dataMatrix, int numRows, int numColumns);
// Relazionale A reduced to Puntuale Z x N; ignoreDiag and ignoreNull are 0 or 1.
void TotMatRow(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull);
void TotMatCol(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull);
void MedMatRow(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull);
void MedMatCol(Blocks& dataMatrix, int numRows, int numArt, int ignoreDiag, int ignoreNull);

// The sort record of Mediano: a value and its column index.
struct sortType {
  float value;
  unsigned short name;
};
// qsort comparison: 0 when equal, -1 when the first value is larger, +1 when
// smaller, so qsort orders values descending.
int compareSortType(const void* a, const void* b);

// ---- Column and matrix statistics ----
// The lines of the list window, per articulation in order; a is the first
// operand's block, dataNames its articulation names, rowNames its row names.

std::vector<std::string> MedVarDev(const Block& a, int numRows, int numColumns,
                                   const std::vector<std::string>& dataNames);
std::vector<std::string> MinMaxCol(const Block& a, int numRows, int numColumns,
                                   const std::vector<std::string>& dataNames, const std::vector<std::string>& rowNames);
std::vector<std::string> MinMaxMat(const Block& a, int numRows, int numArt, const std::vector<std::string>& dataNames,
                                   const std::vector<std::string>& rowNames);

// ---- Mobility interrelations ----
// The first four read A as one numZon x numZon matrix and B as a vector.

void Generazione(Blocks& dataMatrix, int numZon);              // Z x 1
void Attrazione(Blocks& dataMatrix, int numZon);               // Z x 1
void AutoContDom(Blocks& dataMatrix, int numZon);              // Z x 1
void AutoContOff(Blocks& dataMatrix, int numZon);              // Z x 1
void CompMobGen(Blocks& dataMatrix, int numZon, int numArt);   // Relazionale Z x Z x N
void CompMobAttr(Blocks& dataMatrix, int numZon, int numArt);  // Relazionale Z x Z x N
void CompMobInt(Blocks& dataMatrix, int numZon, int numArt);   // Puntuale Z x N

// ---- Homogeneity and specialisation ----

// A has one row per comune (zonIndex.size() rows); the result one row per
// macrozone (numZon rows).
void OmSemp(Blocks& dataMatrix, int numZon, const std::vector<int>& zonIndex, int numArt);
void SpecZon(Blocks& dataMatrix, int numZon, int numArt);
void SpecRel(Blocks& dataMatrix, int numZon, int numArt);
void SpecAss(Blocks& dataMatrix, int numZon, int numArt);  // Z x 1
void PluriSpec(Blocks& dataMatrix, int numZon, int numArt);

// ---- Distance-decay indicators ----
// A Relazionale of distances; Dist1 and Dist4 give Z x Z x N, the others Z x Z.

void Dist1(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
void Dist2(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
void Dist3(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
void Dist4(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
void Dist5(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
void Dist6(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);

// ---- Marginal redistribution ----

// Balances the Z x Z matrix A to the row totals B and column totals C, maxCnt
// times; the result goes to dataMatrix[3].
void Redistr(Blocks& dataMatrix, int numRows, int maxCnt);

// ---- Accessibility, influence and independence ----
// A Relazionale of weights, B Puntuale of quantities; result Puntuale Z x N in
// dataMatrix[2]. The first four take N = numArt[0] and a one-column B; the
// independence routines a one-articulation A and N = numArt[1] columns of B.

void AccSempl(Blocks& dataMatrix, int numRows, int numArt);       // Σ j A[i][v][j] B[j]
void AccSemplNetta(Blocks& dataMatrix, int numRows, int numArt);  // Σ j≠i A[i][v][j] B[j]
void InfSempl(Blocks& dataMatrix, int numRows, int numArt);       // Σ j A[i][v][j] B[i]
void InfSemplNetta(Blocks& dataMatrix, int numRows, int numArt);  // Σ j≠i A[i][v][j] B[i]
void Indipendenza(Blocks& dataMatrix, int numRows, int numArt);
void IndipendenzaNetta(Blocks& dataMatrix, int numRows, int numArt);  // same as Indipendenza

// ---- Potentials and efficacy ----
// A Relazionale (flows) or, for Efficacia, Puntuale; B Puntuale; both with N
// articulations; result Puntuale Z x N in dataMatrix[2].

void PotenzFruiz(Blocks& dataMatrix, int numRows, int numArt);  // shares of the inflows of j
void PotenzProd(Blocks& dataMatrix, int numRows, int numArt);   // shares of the outflows of i
void Efficacia(Blocks& dataMatrix, int numRows, int numArt);    // safeDiv(A, B)

// ---- Transport costs by origin and destination ----
// A flows and B unit costs, Relazionale with N articulations; the per-capita
// members take C, one column of population, and write dataMatrix[3], the
// others dataMatrix[2]. "Art." results are Z x N, "Gen." results Z x 1.
// T = Σ A × B and F = Σ A over the destinations (by origin, Trasp1-6) or
// over the origins (by destination, Trasp7-12) of each zone.

void Trasp1(Blocks& dataMatrix, int numRows, int numArt);   // T
void Trasp2(Blocks& dataMatrix, int numRows, int numArt);   // T over all v
void Trasp3(Blocks& dataMatrix, int numRows, int numArt);   // safeDiv(T, F)
void Trasp4(Blocks& dataMatrix, int numRows, int numArt);   // safeDiv(T, F) over all v
void Trasp5(Blocks& dataMatrix, int numRows, int numArt);   // safeDiv(T, C)
void Trasp6(Blocks& dataMatrix, int numRows, int numArt);   // safeDiv(T, C) over all v
void Trasp7(Blocks& dataMatrix, int numRows, int numArt);   // as Trasp1 by destination
void Trasp8(Blocks& dataMatrix, int numRows, int numArt);   // as Trasp2 by destination
void Trasp9(Blocks& dataMatrix, int numRows, int numArt);   // as Trasp3 by destination
void Trasp10(Blocks& dataMatrix, int numRows, int numArt);  // as Trasp4 by destination
void Trasp11(Blocks& dataMatrix, int numRows, int numArt);  // as Trasp5 by destination
void Trasp12(Blocks& dataMatrix, int numRows, int numArt);  // as Trasp6 by destination

// ---- Internal and total transport costs ----
// Inputs as for Trasp1-12. Internal flow a = A[i][v][i], cost t = a × B[i][v][i].
// A zero divisor stores a sentinel: 1.0e8, or 1.0e9 for TraspInt6, or
// 9999999 for the total means.

void TraspInt1(Blocks& dataMatrix, int numRows, int numArt);  // t, Z x N
void TraspInt2(Blocks& dataMatrix, int numRows, int numArt);  // Σ v t, Z x 1
void TraspInt3(Blocks& dataMatrix, int numRows, int numArt);  // t / a, Z x N
void TraspInt4(Blocks& dataMatrix, int numRows, int numArt);  // Σ v t / Σ v a, Z x 1
void TraspInt5(Blocks& dataMatrix, int numRows, int numArt);  // t / C, Z x N
void TraspInt6(Blocks& dataMatrix, int numRows, int numArt);  // Σ v t / C, Z x 1
void TraspTot1(Blocks& dataMatrix, int numRows, int numArt);  // out and in costs over flows, Z x N
void TraspTot2(Blocks& dataMatrix, int numRows, int numArt);  // the same over all v, Z x 1

// ---- Urban indicators ----
// The surplus routines read alfabeta and mu; a logarithm term counts only for
// a value above 0. SurpAtt and SurpTot take N = numArt[1]; SurpPro and
// SurpTot write dataMatrix[3], the others dataMatrix[2].

// A one column, B Relazionale costs: Z x 1.
void SurpAtt(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
// A Z x N, B one-articulation costs, C one column: Z x N.
void SurpPro(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
// A one column, B costs and C weights Relazionale: Z x N.
void SurpTot(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);
void RicavoPotTot(Blocks& dataMatrix, int numRows, int numArt);  // Σ v A[j] over inflows of j, Z x 1
void RicavoPotArt(Blocks& dataMatrix, int numRows, int numArt);  // A[j][v] over inflows, Z x N
void RicavoUnit(Blocks& dataMatrix, int numRows, int numArt);    // inflows of j over B[j], Z x 1

// ---- Private-service indicators ----
// A Relazionale flows from residence zone i to service zone j, or Puntuale;
// B Puntuale. EfficaciaDistr and EfficienzaDistr take N = numArt[1], the
// columns of B. Result in dataMatrix[2]; SurpServ reads C there and writes
// dataMatrix[3].

void PotenzFruizTot(Blocks& dataMatrix, int numRows, int numArt);   // B[j] by shares of inflows, Z x 1
void TassoFruiz1(Blocks& dataMatrix, int numRows, int numArt);      // outflows / B[i][v], Z x N
void TassoFruiz2(Blocks& dataMatrix, int numRows, int numArt);      // the same over all v, Z x 1
void EfficaciaDistr(Blocks& dataMatrix, int numRows, int numArt);   // A[i] / B[i][v], Z x N
void TassoUtilizzo1(Blocks& dataMatrix, int numRows, int numArt);   // inflows / B[j][v], Z x N
void TassoUtilizzo2(Blocks& dataMatrix, int numRows, int numArt);   // the same over all v, Z x 1
void EfficienzaDistr(Blocks& dataMatrix, int numRows, int numArt);  // A[j] / Σ v B[j][v], Z x 1
void RicavoTot(Blocks& dataMatrix, int numRows, int numArt);        // priced inflows, Z x 1
void RicavoAtt(Blocks& dataMatrix, int numRows, int numArt);        // Σ v A[j][v] M(v) / Z, Z x 1
void SurpServ(Blocks& dataMatrix, int numRows, int numArt);         // priced inflows less Q C[j] / Z, Z x 1

// ---- Public-service indicators ----
// A Relazionale flows from residence zone i to service zone j (Puntuale for
// CostoUnitFruitEff, which takes N = numArt[1]); result in dataMatrix[2]. The
// conditioned routines read tLim: B holds the times, a flow counts when its
// time is at most tLim.

void SpesaTotArt(Blocks& dataMatrix, int numRows, int numArt);        // spending B[j] by flow shares, Z x N
void UtOffEsist(Blocks& dataMatrix, int numRows, int numArt);         // inflows / B[j], Z x 1
void CostoUnitFruitEff(Blocks& dataMatrix, int numRows, int numArt);  // A[j] / inflows of B, Z x 1
void AutoSoddisfTot(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);   // Z x 1
void AutoSoddisfArt(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);   // Z x N
void AutoContTotForn(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);  // Z x 1
void AutoContArtForn(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef);  // Z x N

// ---- Accessibility measures of today's planning ----
// A Relazionale of distances or times, B Puntuale of one column. The limit is
// a distance or a time in the units of A.

// Gravity sums R[i][v] = Σ j f(A[i][v][j]) × B[j], Puntuale Z x N in
// dataMatrix[2], with the decay f rounded to float (the decay matrix that
// AccSempl would sum):
void OppCumulative(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef,
                   double limit);  // 1 when d ≤ limit, else 0 (the step)
void AccGaussian(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef,
                 double limit);  // exp(−β(v) d²)
void AccLogistic(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef,
                 double limit);  // 1 / (1 + exp(β(v) (d − limit)))
void AccLinear(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef,
               double limit);  // 1 − d / limit below the limit, else 0
// Floating catchments: A one Z x Z matrix, B the supply, C the demand, both
// one column; R Z x 1 in dataMatrix[3]. Each supply zone j is shared by the
// demand it reaches, r[j] = B[j] / Σ k w(A[k][j]) C[k] (0 when it reaches
// none), and R[i] = Σ j w(A[i][j]) r[j]. 2SFCA: w = 1 within the limit;
// E2SFCA: w = 1, 0.68, 0.22 in the three thirds of the limit.
void Catchment2SFCA(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit);
void CatchmentE2SFCA(Blocks& dataMatrix, int numRows, int numArt, const Coefficients& coef, double limit);

// The inequality of a value of access over the zones, weighted by their
// population: the zones with residents and a value of at least 0, in
// ascending order of the value.
struct AccessInequality {
  double mean = 0;   // Σ P x / Σ P
  double gini = 0;   // 1 − Σ P/ΣP × (L(k−1) + L(k)), L the Lorenz curve
  double theil = 0;  // Σ P/ΣP × x/mean × ln(x/mean)
  int zones = 0;     // the zones counted
};
// values[i * stride] and population[i] for the numRows zones.
AccessInequality accessInequality(const float* values, int stride, const float* population, int numRows);
// The list window's lines: per articulation of A, its weighted mean, Gini
// and Theil with the population B (one column).
std::vector<std::string> AccessInequalityLines(const Block& a, const Block& population, int numRows, int numArt,
                                               const std::vector<std::string>& dataNames);

// ---- Calibration of a distance decay ----
// Observed flows and costs, each one Z x Z matrix. The model is doubly
// constrained: the decay of every pair balanced by Redistr to the observed
// origin and destination totals, in rounds of kBalancingRound iterations
// until the rows meet their totals within kBalancingTolerance of their sum,
// at most kBalancingIterations. β is sought until the model's mean is within
// kCalibrationTolerance of the observed one, relatively, in at most
// kCalibrationIterations models. `added` is added to every cost (a cost
// within the comune for the zero distances of the diagonal); the power decay
// holds only the pairs of a positive cost.

enum class DecayForm { Exponential, Power };  // exp(−β c), c^−β
inline constexpr int kBalancingRound = 10, kBalancingIterations = 100, kCalibrationIterations = 30;
inline constexpr double kBalancingTolerance = 1e-5, kCalibrationTolerance = 1e-5;

struct DecayCalibration {
  double beta = 0;
  double observedMean = 0, modelMean = 0;  // of the cost, or of ln(cost)
  double srmse = 0;                        // √(Σ (T − T̂)² / n) / (Σ T / n), over the n pairs the decay holds
  double r2 = 0;                           // 1 − Σ (T − T̂)² / Σ (T − mean T)²
  int iterations = 0;                      // models made
  double tolerance = 0;
  bool converged = false;
  int balancing = 0;       // iterations of the last balancing
  int allBalancing = 0;    // and of the balancing of every model
  long long excluded = 0;  // pairs the decay does not hold
};
// logCost: match the mean of ln(cost), the maximum likelihood of the power
// decay (for the exponential it is the mean cost itself).
DecayCalibration calibrateDecay(const Block& flows, const Block& costs, int numRows, DecayForm form, bool logCost,
                                double added);
// The list window's lines of the exponential's calibration, and of the power's by both means.
std::vector<std::string> CalibraEsponenziale(const Block& flows, const Block& costs, int numRows);
std::vector<std::string> CalibraPotenza(const Block& flows, const Block& costs, int numRows, double added);

}  // namespace kab
