// The commands that exchange operand 1 with other programs: the text and
// ASCII imports, which write its values in place, the text and ASCII
// exports, and the multi-criteria file of all operands in R/MULTI.
#pragma once

#include <optional>
#include <string>

#include "commands/operation.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// ---- The operations ----

// The imports read into operand 1 in place; once a file was read, even in
// part, its values are no longer those of any file and it counts as
// changed, also when a fault in the file then refuses the import.
// Each takes the name of a file of R/KAB, or the absolute path of a file anywhere.
// Command 238: the census (Puntuale) or flow (Relazionale) file NAME.TXT.
Outcome ImportTextFile(Kab& kab, Ui& ui, const std::string& name);
// Command 241: the coded ASCII file NAME.ASC.
Outcome ImportAsciiFile(Kab& kab, Ui& ui, const std::string& name);

// The exports write the file of `name` (a plain name of at most 8
// characters, or the absolute path of a file anywhere for the .OUT and .ASC
// exports) whole or not at all, replacing an existing one only when
// `replace`.
// Command 239: operand 1 into NAME.OUT, the name as typed.
Outcome ExportOutFile(Kab& kab, Ui& ui, const std::string& name, bool replace);
// Command 240: operand 1 into NAME.ASC, upper case, with its comune codes.
Outcome ExportAsciiFile(Kab& kab, Ui& ui, const std::string& name, bool replace);
// Command 242: every operand into R/MULTI/NAME.MCR, upper case.
Outcome SaveMultiFile(Kab& kab, Ui& ui, const std::string& name, bool replace);

// Whether operand 1 can be exported as ASCII: one row per comune, codes the
// format holds; else why not.
Outcome asciiExportable(const Kab& kab);

// The question before export `command` (239, 240 or 242) replaces the file of
// `name`; nullopt when there is no such file.
std::optional<std::string> exportQuestion(int command, const std::string& name);

// ---- The commands of the window: they ask, then run the operation ----

void ImportData(Kab& kab, Ui& ui);   // command 238: LOADBOX over "*.TXT"
void ImportAscii(Kab& kab, Ui& ui);  // command 241: LOADBOX over "*.ASC"
void ExportData(Kab& kab, Ui& ui);   // command 239: NAMEBOX
void ExportAscii(Kab& kab, Ui& ui);  // command 240: NAMEBOX
void SaveMulti(Kab& kab, Ui& ui);    // command 242: NAMEBOX

}  // namespace kab
