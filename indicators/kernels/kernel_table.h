// The one table of the indicator kernels: for each width of vectors, the
// routines that have kernels of that width, taken in place of their plain
// formulas (indicators/<family>.cpp). The width is chosen once per process
// (core/vector_width.h); the plain entry has no kernel, so every routine
// then runs its plain formula, the reference the kernels are tested against.
#pragma once

#include "core/vector_width.h"
#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"

// Every routine, or helper of routines (kernel_entries.h), with kernels
// (indicators/kernels/<family>_kernels.cpp), by family.
// clang-format off
#define CORVANA_KERNEL_ROUTINES(X)                                                                       \
  X(weightedRowSums) X(independence)                                                                     \
  X(ProdMatrCost) X(ProdMatrVett1) X(ProdMatrVett2)                                                      \
  X(matrixExtremes)                                                                                      \
  X(Dist1) X(Dist2) X(Dist3) X(Dist4) X(Dist5) X(Dist6)                                                  \
  X(Redistr)                                                                                             \
  X(Generazione) X(Attrazione) X(AutoContDom) X(AutoContOff) X(CompMobGen) X(CompMobAttr)                \
  X(matrixTotals)                                                                                        \
  X(PotenzFruiz) X(PotenzProd)                                                                           \
  X(PotenzFruizTot) X(TassoFruiz1) X(TassoFruiz2) X(TassoUtilizzo1) X(TassoUtilizzo2) X(RicavoTot)       \
  X(SurpServ)                                                                                            \
  X(SpesaTotArt) X(UtOffEsist) X(CostoUnitFruitEff) X(AutoSoddisfTot) X(AutoSoddisfArt)                  \
  X(AutoContTotForn) X(AutoContArtForn)                                                                  \
  X(totalMean)                                                                                           \
  X(transportCost)                                                                                       \
  X(SurpAtt) X(SurpTot) X(SurpPro) X(RicavoPotTot) X(RicavoPotArt) X(RicavoUnit)                       \
  X(OppCumulative) X(AccGaussian) X(AccLogistic) X(AccLinear) X(Catchment2SFCA) X(CatchmentE2SFCA)
// clang-format on

namespace kab {

// The kernels of one width, each with the signature of its routine; none
// (nullptr) where the plain formula runs.
struct KernelTable {
  vectors::Width width = vectors::Width::plain;
#define CORVANA_KERNEL_ENTRY(name) decltype(&kab::name) name = nullptr;
  CORVANA_KERNEL_ROUTINES(CORVANA_KERNEL_ENTRY)
#undef CORVANA_KERNEL_ENTRY
};

// The entry of vectors::chosen(). A routine reads it once, when it starts.
const KernelTable& kernels();

}  // namespace kab
