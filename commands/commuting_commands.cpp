/*
 * Turns a commuting matrix file into a new Relazionale operand, and writes an operand of several
 * articulations out as one file for each. The interactive command gathers a path and options, then
 * goes through the same import function that takes them ready-made. That import opens the files,
 * reads the values on the rows of the current zoning, refuses an empty result and only then adds
 * the operand, so a refusal leaves the operand table alone. Refusals travel back as an Outcome
 * holding the box to show, and an empty Outcome means success. The summary filled while reading
 * supplies both the emptiness check and the report lines.
 */
#include "commands/commuting_commands.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "commands/operand_commands.h"
#include "formats/operand_file.h"
#include "model/operand_table.h"
#include "platform/path_checks.h"
#include "zoning/zoning_conversion.h"

namespace kab {

namespace {

constexpr const char* kCaption = "Importa Pendolarismo";

Outcome refuseFull(const Kab& kab) {
  if (kab.numOp() < kMaxInputs) return std::nullopt;
  return Box{"Raggiunto numero max di operandi", "", MB_OK | MB_ICONEXCLAMATION};
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The file at `path`, or null with the refusal that names it and why.
File openInput(const std::string& path, Outcome& refused) {
  // The path is checked before fopen, so a path with a known problem is never opened. In both
  // cases the caller gets a null file and a filled refusal; the reason in brackets appears only
  // when the check gave one.
  const std::string problem = platform::inputPathProblem(path);
  File file(problem.empty() ? std::fopen(path.c_str(), "rb") : nullptr,
            [](std::FILE* f) { return f ? std::fclose(f) : 0; });
  if (!file)
    refused = Box{"Impossibile aprire il file: " + path + (problem.empty() ? "" : " (" + problem + ")"), kCaption,
                  MB_OK | MB_ICONHAND};
  return file;
}

// Person counts are doubles, since estimates can be fractional, and are shown rounded to a whole
// number: 1234.6 gives "1235".
std::string persons(double p) {
  char text[40];
  std::snprintf(text, sizeof text, "%.0f", p);
  return text;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Nothing kept to make an operand of: the file is refused, saying what it held.
Outcome refuseEmpty(const std::string& path, const CommutingSummary& s) {
  // Only the record type the options asked for counts: with estimates chosen, a file holding S
  // records alone is still refused.
  if (s.estimates ? s.recordsL > 0 : s.recordsS > 0) return std::nullopt;
  std::string text = "Il file " + path + " non ha record " + (s.estimates ? "L" : "S") +
                     " della matrice del pendolarismo" +
                     (s.estimates ? " (le stime per mezzo, orario e durata)" : " (i conteggi esatti)");
  if (s.malformedLines > 0)
    text += "\nRighe malformate: " + std::to_string(s.malformedLines) + ", la prima alla riga " +
            std::to_string(s.firstMalformedLine);
  return Box{text, kCaption, MB_OK | MB_ICONEXCLAMATION};
}

// The values on the rows of the zoning mode in use: the zones' rows read
// directly for a sum, the comuni's converted for a mean.
void readValues(const Kab& kab, std::FILE* file, const CommutingOptions& options, const CodeChanges& changes,
                Block& values, CommutingSummary& summary) {
  const bool zones = kab.zonType == kPerMacrozone;
  const bool direct = zones && kab.convType == kBySum;
  const CommutingRows rows = commutingRows(kab, direct ? &kab.zonIndex : nullptr, kab.numZon, changes);
  summary = readCommutingMatrix(file, options, rows, values);
  // Zones by mean need the full matrix between comuni first, because a mean cannot be built up by
  // adding records straight into the zone rows. In comune mode neither branch applies and the
  // values stay as read.
  if (zones && !direct)
    values = convertRelazionale(values, kab.numCom, commutingArticulationCount(options.split), kab.zonIndex, kab.numZon,
                                kab.convType);
}

void addMatrix(Kab& kab, Ui& ui, Block&& values, CommutingSplit split) {
  Operand op;
  op.dataType = kRelazionale;
  op.numRows = kab.numZon;
  const std::vector<std::string> names = commutingArticulationNames(split);
  op.numArt = static_cast<int>(names.size());
  // The copy overwrites elements already in dataNames, so the split must not give more names than
  // it has room for.
  std::copy(names.begin(), names.end(), op.dataNames.begin());
  op.dataReadOnly = op.numArt != 1;  // as a load of several files: it cannot be saved as one
  markChanged(op);
  op.dataMatrix = std::make_shared<Block>(std::move(values));
  addOperand(kab, ui, std::move(op));
}

}  // namespace

Outcome ImportCommutingMatrix(Kab& kab, Ui& ui, const std::string& path, const CommutingOptions& options,
                              CommutingSummary& summary) {
  if (Outcome full = refuseFull(kab)) return full;
  Outcome refused;
  CodeChanges changes;
  if (!options.changesPath.empty()) {
    const File list = openInput(options.changesPath, refused);
    if (!list) return refused;
    // readCodeChanges returns its complaint as text, and an empty string means the list was
    // accepted. A bad list stops the import before the matrix is opened.
    if (const std::string wrong = readCodeChanges(list.get(), changes); !wrong.empty())
      return Box{"Variazioni dei comuni " + options.changesPath + ", " + wrong, kCaption, MB_OK | MB_ICONEXCLAMATION};
  }
  const File file = openInput(path, refused);
  if (!file) return refused;
  try {
    WaitCursor wait(ui);
    Block values;
    readValues(kab, file.get(), options, changes, values, summary);
    // By now the summary is filled, so the caller can still read the counts when the import is
    // refused here.
    if (Outcome empty = refuseEmpty(path, summary)) return empty;
    addMatrix(kab, ui, std::move(values), options.split);
  } catch (const std::bad_alloc&) {
    return noMemory(kCaption);
  }
  return std::nullopt;
}

void ImportCommuting(Kab& kab, Ui& ui) {
  // Asked before the file dialog, so that nobody picks a file and options for an operand that has
  // no slot. The import repeats the check because it can be called without this command.
  if (!show(ui, refuseFull(kab))) return;
  std::string path;
  int type = 0;
  if (!ui.ChooseFile(kCaption, false, {"Matrice del pendolarismo (*.txt *.TXT)", "Tutti i file (*)"}, path, type))
    return;
  CommutingOptions options;
  if (!ui.CommutingImport(baseName(path), options)) return;
  CommutingSummary summary;
  if (show(ui, ImportCommutingMatrix(kab, ui, path, options, summary)))
    ui.ScrollBox(commutingSummaryLines(baseName(path), summary));
}

std::vector<std::string> commutingSummaryLines(const std::string& fileName, const CommutingSummary& s) {
  // Short lines, as the list window shows them: the persons read, then
  // where they went, each kind indented below.
  std::vector<std::string> lines = {
      "Matrice: " + fileName,
      "Record S (conteggi): " + std::to_string(s.recordsS),
      "Record L (stime): " + std::to_string(s.recordsL),
      std::string("Persone lette (record ") + (s.estimates ? "L" : "S") + "): " + persons(s.personsRead),
  };
  if (s.personsNotChosen > 0) lines.push_back("  di altro motivo o residenza: " + persons(s.personsNotChosen));
  lines.push_back("  all'estero, escluse: " + persons(s.personsAbroad));
  lines.push_back("  di comuni non nel registro: " + persons(s.personsUnknown));
  for (const auto& [code, p] : s.unknownCodes)
    lines.push_back("    codice " + commutingCodeText(code) + ": " + persons(p));
  // The code list may be only part of those found. The closing line gives the total, not the
  // remainder: with 20 listed out of 50 it says 50.
  if (s.unknownCodeCount > static_cast<long long>(s.unknownCodes.size()))
    lines.push_back("    ... " + std::to_string(s.unknownCodeCount) + " codici in tutto");
  if (s.personsMoved > 0) lines.push_back("  di comuni variati, ai successori: " + persons(s.personsMoved));
  if (s.personsOutsideZones > 0) lines.push_back("  di comuni fuori dalle zone: " + persons(s.personsOutsideZones));
  lines.push_back("  nell'operando: " + persons(s.personsInOperand));
  lines.push_back("Righe malformate: " + std::to_string(s.malformedLines) +
                  (s.malformedLines ? " (la prima: " + std::to_string(s.firstMalformedLine) + ")" : ""));
  return lines;
}

std::vector<std::string> articulationFileNames(const Kab& kab, int i, const std::string& name) {
  const int n = kab.operands[static_cast<std::size_t>(i)].numArt;
  if (n == 1) return {name};
  std::vector<std::string> names;
  for (int a = 1; a <= n; ++a) names.push_back(name + std::to_string(a));
  return names;
}

// A single articulation goes through the ordinary save under the plain name. Otherwise each
// articulation is copied into a temporary one-operand state and written from there, stopping at
// the first failure.
Outcome SaveArticulationFiles(Kab& kab, Ui& ui, int i, const std::string& name, bool replace) {
  const Operand& op = kab.operands[static_cast<std::size_t>(i)];
  if (op.numArt == 1) return SaveOperandAs(kab, ui, i, name, replace);
  const std::vector<std::string> names = articulationFileNames(kab, i, name);
  // All the names are checked before any file is written. The number counts towards the length: a
  // base of 7 characters passes with "1" but not with "10".
  for (const std::string& file : names)
    if (!isOperandFileName(file))
      return Box{"Nome del file non valido: " + file + " (un file per articolazione, di al massimo 8 caratteri)",
                 "Salvataggio dati", MB_OK | MB_ICONEXCLAMATION};
  // Each articulation is written as the operand of one articulation it would be alone.
  Kab one;
  one.numZon = kab.numZon;
  one.currExt = kab.currExt;
  one.operands.resize(1);
  one.operands[0].dataType = op.dataType;
  const std::size_t row = static_cast<std::size_t>(op.numRows), arts = static_cast<std::size_t>(op.numArt);
  // Values held per row and articulation: one for a Puntuale operand, one for each destination row
  // otherwise.
  const std::size_t width = op.dataType == kPuntuale ? 1 : row;
  WaitCursor wait(ui);
  for (std::size_t a = 0; a < arts; ++a) {
    const std::string fileName = operandFileName(kab, names[a]);
    if (!replace && replaceQuestion(kab, names[a])) return notReplaced(fileName, "Salvataggio dati");
    auto block = std::make_shared<Block>(row * width);
    // Articulations are interleaved within each row, so one articulation's values are not
    // contiguous. With 4 rows, 2 articulations and width 4, row 1 of the second articulation
    // starts at (1 * 2 + 1) * 4 = 12, and its 4 values go to position 4 of the block.
    for (std::size_t r = 0; r < row; ++r)
      std::copy_n(op.dataMatrix->begin() + static_cast<std::ptrdiff_t>((r * arts + a) * width), width,
                  block->begin() + static_cast<std::ptrdiff_t>(r * width));
    one.operands[0].dataMatrix = block;
    int error = 0;
    if (!writeOperandFile(one, 0, names[a], &error)) return cannotCreate(fileName, error);
  }
  return std::nullopt;
}

}  // namespace kab
