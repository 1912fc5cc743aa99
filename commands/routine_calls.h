// How each indicator routine is called from the state of a run: the sizes
// and the settings it reads. The operator table binds every command to its
// routine through these; the tests bind the plain reading of each routine
// through the same ones.
#pragma once

#include <string>
#include <vector>

#include "indicators/indicators.h"
#include "model/kab_state.h"

namespace kab::routine_calls {

template <void (*F)(Blocks&, int)>
void zones(const Kab&, Blocks& m, int rows) {
  F(m, rows);
}
template <void (*F)(Blocks&, int, int)>
void art0(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[0].numArt);
}
template <void (*F)(Blocks&, int, int)>
void art1(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[1].numArt);
}
template <void (*F)(Blocks&, int, int, const Coefficients&)>
void art0Coef(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[0].numArt, kab.coefficients);
}
template <void (*F)(Blocks&, int, int, const Coefficients&)>
void art1Coef(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[1].numArt, kab.coefficients);
}
template <void (*F)(Blocks&, int, int, int, int)>
void matrixTotal(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[0].numArt, kab.ignoreDiag, kab.ignoreNull);
}
template <void (*F)(Blocks&, int, int, double)>
void byConstant(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[0].numArt, double(kab.theConstant));
}
template <void (*F)(Blocks&, int, int, const Coefficients&, double)>
void byLimit(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[0].numArt, kab.coefficients, double(kab.theLimit));
}
template <void (*F)(Blocks&, int, int, int), int whichArt>
void selArt(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.operands[0].numArt, whichArt);
}
// The routine counts the comuni by the length of the table: one entry per
// row of operand 1.
template <void (*F)(Blocks&, int, const std::vector<int>&, int)>
void perComune(const Kab& kab, Blocks& m, int rows) {
  const std::vector<int> perComune(kab.zonIndex.begin(), kab.zonIndex.begin() + kab.operands[0].numRows);
  F(m, rows, perComune, kab.operands[0].numArt);
}
template <void (*F)(Blocks&, int, int)>
void iterated(const Kab& kab, Blocks& m, int rows) {
  F(m, rows, kab.theCounter);
}

// ---- The list-window statistics of operand 1 ----

inline std::vector<std::string> firstNames(const Kab& kab) {
  return std::vector<std::string>(kab.operands[0].dataNames.begin(), kab.operands[0].dataNames.end());
}
template <std::vector<std::string> (*F)(const Block&, int, int, const std::vector<std::string>&)>
std::vector<std::string> byArticulation(const Kab& kab) {
  return F(*kab.operands[0].dataMatrix, kab.operands[0].numRows, kab.operands[0].numArt, firstNames(kab));
}
template <std::vector<std::string> (*F)(const Block&, int, int, const std::vector<std::string>&,
                                        const std::vector<std::string>&)>
std::vector<std::string> byArticulationAndRow(const Kab& kab) {
  return F(*kab.operands[0].dataMatrix, kab.operands[0].numRows, kab.operands[0].numArt, firstNames(kab),
           *kab.operands[0].rowNames);
}

// A statistic of operand 1 weighted by the one column of operand 2.
template <std::vector<std::string> (*F)(const Block&, const Block&, int, int, const std::vector<std::string>&)>
std::vector<std::string> weightedBySecond(const Kab& kab) {
  return F(*kab.operands[0].dataMatrix, *kab.operands[1].dataMatrix, kab.operands[0].numRows, kab.operands[0].numArt,
           firstNames(kab));
}
// A statistic of the two Z x Z matrices of operands 1 and 2.
template <std::vector<std::string> (*F)(const Block&, const Block&, int)>
std::vector<std::string> twoMatrices(const Kab& kab) {
  return F(*kab.operands[0].dataMatrix, *kab.operands[1].dataMatrix, kab.operands[0].numRows);
}
template <std::vector<std::string> (*F)(const Block&, const Block&, int, double)>
std::vector<std::string> twoMatricesAndCostAdded(const Kab& kab) {
  return F(*kab.operands[0].dataMatrix, *kab.operands[1].dataMatrix, kab.operands[0].numRows, double(kab.theCostAdded));
}

}  // namespace kab::routine_calls
