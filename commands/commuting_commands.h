// Command 246 of the "Operando" menu: a new Relazionale operand from the
// national commuting matrix as it is published (formats/commuting_matrix.h),
// its file and options asked in the window, given on the command line.
#pragma once

#include <string>
#include <vector>

#include "commands/operation.h"
#include "formats/commuting_matrix.h"
#include "model/commuting_options.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

void ImportCommuting(Kab& kab, Ui& ui);  // command 246

// Adds the operand of the file at `path` as command 246 does once its box is
// answered: on the zones of the zoning in use in macrozone mode, else on the
// comuni. `summary` receives what was read; refused with the reason, and
// nothing added.
Outcome ImportCommutingMatrix(Kab& kab, Ui& ui, const std::string& path, const CommutingOptions& options,
                              CommutingSummary& summary);

// The summary's lines, as the list window and the command line show them.
std::vector<std::string> commutingSummaryLines(const std::string& fileName, const CommutingSummary& summary);

// The operand files slot i saves into under `name`: the name itself for one
// articulation, else NAME1, NAME2... one per articulation.
std::vector<std::string> articulationFileNames(const Kab& kab, int i, const std::string& name);
// Saves slot i into those files, replacing existing ones only when `replace`.
Outcome SaveArticulationFiles(Kab& kab, Ui& ui, int i, const std::string& name, bool replace);

}  // namespace kab
