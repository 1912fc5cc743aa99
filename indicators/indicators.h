// The indicator library: every calculation routine of the menu's indicator
// commands, in one header.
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

namespace kab {

using Block = std::vector<float>;
using Blocks = std::array<Block, 4>;

// The distance-decay and service coefficients, one beta and mu per articulation.
struct Coefficients {
  float beta[10] = {};
  float mu[10] = {};
  float alfabeta = 0;
  float tLim = 0;
};

// x / y rounded to float; 1.0e8 when only y is zero; 0 when both are.
float safeDiv(float x, float y);

// Percentage constant: a percentage is safeDiv(part, total) * kPercent.
inline constexpr double kPercent = 100.0;

// ---- Arithmetic and selection operators ----

// ---- Percentages, row statistics and normalisation ----

// ---- Column and matrix statistics ----

// ---- Mobility interrelations ----

// ---- Homogeneity and specialisation ----

// ---- Distance-decay indicators ----

// ---- Marginal redistribution ----

// ---- Accessibility, influence and independence ----

// ---- Potentials and efficacy ----

// ---- Transport costs by origin and destination ----

// ---- Internal and total transport costs ----

// ---- Urban indicators ----

// ---- Private-service indicators ----

// ---- Public-service indicators ----

}  // namespace kab
