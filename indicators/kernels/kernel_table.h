// The one table of the indicator kernels: for each width of vectors, the
// routines that have kernels of that width, taken in place of their plain
// formulas (indicators/<family>.cpp). The width is chosen once per process
// (core/vector_width.h); the plain entry has no kernel, so every routine
// then runs its plain formula, the reference the kernels are tested against.
#pragma once

#include "core/vector_width.h"
#include "indicators/extremes.h"
#include "indicators/indicators.h"

// Every routine with kernels (indicators/kernels/<family>_kernels.cpp), by family.
// clang-format off
#define CORVANA_KERNEL_ROUTINES(X)                                                                       \
  X(AccSempl) X(AccSemplNetta) X(InfSempl) X(InfSemplNetta) X(Indipendenza) X(IndipendenzaNetta)         \
  X(ProdMatrCost) X(ProdMatrVett1) X(ProdMatrVett2)                                                      \
  X(matrixExtremes)                                                                                      \
  X(Dist1) X(Dist2) X(Dist3) X(Dist4) X(Dist5) X(Dist6)                                                  \
  X(Redistr)                                                                                             \
  X(Generazione) X(Attrazione) X(AutoContDom) X(AutoContOff) X(CompMobGen) X(CompMobAttr)                \
  X(TotMatRow) X(TotMatCol) X(MedMatRow) X(MedMatCol)                                                    \
  X(PotenzFruiz) X(PotenzProd)                                                                           \
  X(PotenzFruizTot) X(TassoFruiz1) X(TassoFruiz2) X(TassoUtilizzo1) X(TassoUtilizzo2) X(RicavoTot)       \
  X(SurpServ)                                                                                            \
  X(SpesaTotArt) X(UtOffEsist) X(CostoUnitFruitEff) X(AutoSoddisfTot) X(AutoSoddisfArt)                  \
  X(AutoContTotForn) X(AutoContArtForn)                                                                  \
  X(TraspTot1) X(TraspTot2)                                                                              \
  X(Trasp1) X(Trasp2) X(Trasp3) X(Trasp4) X(Trasp5) X(Trasp6)                                            \
  X(Trasp7) X(Trasp8) X(Trasp9) X(Trasp10) X(Trasp11) X(Trasp12)                                         \
  X(SurpAtt) X(SurpTot) X(SurpPro) X(RicavoPotTot) X(RicavoPotArt) X(RicavoUnit)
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
