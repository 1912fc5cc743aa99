#include "commands/exchange_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "formats/export_formats.h"
#include "formats/import_formats.h"
#include "model/operand_table.h"
#include "platform/atomic_write.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/line_reader.h"
#include "platform/path_checks.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

constexpr int kNameLength = 8;

// The import file of `name` in R/KAB, or why it cannot be read.
Outcome openImport(const std::string& name, const std::string& extension, std::string& fileName) {
  platform::ChangePath();
  fileName = name + extension;
  if (!platform::isPlainFileName(name)) return Box{"Nome del file non valido.", "Errore", MB_OK | MB_ICONEXCLAMATION};
  if (!platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read))
    return Box{"Il file specificato non esiste", "Errore", MB_OK | MB_ICONEXCLAMATION};
  return std::nullopt;
}

// Runs LOADBOX until the chosen file opens; nullopt when cancelled.
std::optional<std::string> chooseImportFile(Ui& ui, const std::string& pattern, const std::string& extension) {
  for (;;) {
    platform::ChangePath();
    std::string name, fileName;
    if (!ui.DoLoad(name, pattern)) return std::nullopt;
    if (show(ui, openImport(name, extension, fileName))) return fileName;
  }
}

// An import file: one of R/KAB, held exclusively, or a file the user named
// by its absolute path, wherever it lies, read as it is.
class ImportFile {
 public:
  explicit ImportFile(const std::string& fileName) {
    if (!fileName.starts_with('/'))
      held_ = platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read);
    else if (platform::inputPathProblem(fileName).empty())
      own_.reset(std::fopen(fileName.c_str(), "rb"));
  }
  std::FILE* get() const { return own_ ? own_.get() : held_.get(); }

 private:
  platform::ExclusiveFile held_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> own_{nullptr, std::fclose};
};

std::string firstLine(const std::string& fileName) {
  const ImportFile file(fileName);
  std::string line;
  if (file.get()) platform::LineReader(file.get()).next(line);
  return line;
}

using Importer = ImportResult (*)(std::FILE*, const Kab&, int, Block&);

// Reads the values under the hourglass; the file was there a moment ago,
// so one that has gone since reads as an empty file.
ImportResult importFile(Kab& kab, Ui& ui, const std::string& fileName, Importer importer, int dataType, Block& block) {
  WaitCursor wait(ui);
  const ImportFile file(fileName);
  if (!file.get()) return {};
  return importer(file.get(), kab, dataType, block);
}

std::string unknownComuneText(const std::vector<int>& c) {
  char text[300];
  if (c.size() == 3)
    std::snprintf(text, sizeof text, "Dati non validi: \nRegione=%d Provincia=%d Comune=%d", c[0], c[1], c[2]);
  else
    std::snprintf(text, sizeof text,
                  "Dati non validi: \nRegione1=%d Provincia1=%d Comune1=%d\nRegione2=%d Provincia2=%d Comune2=%d", c[0],
                  c[1], c[2], c[3], c[4], c[5]);
  return text;
}

// How each export names its file: its caption, extension, case and folder.
struct ExportKind {
  const char* caption;
  const char* extension;
  bool upperCase;
  bool (*enterDirectory)();
};

// The export file of `name` in the current directory, once in the export's folder.
std::string exportFile(const ExportKind& kind, std::string name) {
  kind.enterDirectory();
  if (kind.upperCase) name = platform::upper(name);
  return name + kind.extension;
}

// The question before the export file of `name` is replaced, if it exists.
std::optional<std::string> replaceQuestion(const ExportKind& kind, const std::string& name) {
  const std::string fileName = exportFile(kind, name);
  const bool exists = platform::fileExists(fileName);
  platform::ChangePath();  // back from R/MULTI
  if (!exists) return std::nullopt;
  return replaceQuestionOf(fileName);
}

// Asks the name of an export file and whether an existing one may go; a
// name that is no plain file name is refused and asked again. nullopt when
// the command ends (cancelled or answered No).
std::optional<std::string> askExportName(Ui& ui, const ExportKind& kind) {
  std::string name;
  for (;;) {
    if (!ui.GetName(kind.caption, "Nome file:", kNameLength, name)) return std::nullopt;
    name = platform::leftCharacters(name, kNameLength);
    if (platform::isPlainFileName(name)) break;
    ui.messageBox("Nome del file non valido.", "Esportazione dati", MB_OK | MB_ICONEXCLAMATION);
  }
  if (const auto question = replaceQuestion(kind, name);
      question && ui.messageBox(*question, "Esportazione dati", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return std::nullopt;
  return name;
}

// Writes the export file of `name` whole or not at all under the hourglass;
// a name that begins with '/' is the absolute path of a file anywhere.
Outcome writeExport(Ui& ui, const ExportKind& kind, const std::string& name, bool replace,
                    const std::function<bool(std::FILE*)>& write) {
  const bool anywhere = name.starts_with('/');
  if (!anywhere && (!platform::isPlainFileName(name) || platform::characterCount(name) > kNameLength))
    return Box{"Nome del file non valido.", "Esportazione dati", MB_OK | MB_ICONEXCLAMATION};
  const std::string fileName = anywhere ? name : exportFile(kind, name);
  struct stat st;
  if (!replace && (anywhere ? lstat(name.c_str(), &st) == 0 : platform::fileExists(fileName)))
    return notReplaced(fileName, "Esportazione dati");
  if (const std::string problem = anywhere ? platform::outputPathProblem(name) : ""; !problem.empty())
    return Box{"Impossibile creare il file " + name + ": " + problem, "Errore", MB_OK | MB_ICONEXCLAMATION};
  bool written;
  int error = 0;
  {
    WaitCursor wait(ui);
    written = anywhere ? platform::writeFileAtomically(name, write, &error)
                       : platform::writeAtomically(fileName, write, &error);
  }
  if (!written) return cannotCreate(fileName, error);
  return std::nullopt;
}

// The imports and the ASCII export take the rows for the comuni of the
// register in order. An operand converted to zones, or filtered, keeps its
// rows when the mode goes back per comune: its rows are no comuni, and a
// comune's value would land in, or be labelled as, another row.
bool holdsEveryComune(const Kab& kab, const Block& block, int dataType) {
  const auto n = static_cast<std::size_t>(kab.numCom);
  return block.size() == (dataType == kPuntuale ? n : n * n);
}

Box refuseType(const char* caption) {
  return {"Tipo di dati non valido", caption, MB_OK | MB_ICONEXCLAMATION};
}

// The ASCII files hold two digits of region and province and three of
// comune; a register with wider codes is told and refused.
Outcome asciiCodesFit(const Kab& kab, const char* caption) {
  const int k = comuneOutsideAsciiCodes(kab);
  if (k < 0) return std::nullopt;
  char text[600];
  std::snprintf(text, sizeof text,
                "Il formato ASCII non rappresenta il codice del comune %s:\n"
                "Regione=%d Provincia=%d Comune=%d\n(due cifre per regione e provincia, tre per il comune)\n"
                "Per questi codici usare Operando > Esporta CSV... e Importa CSV...",
                kab.comNames[k].c_str(), kab.comReg[k], kab.comProv[k], kab.comCodes[k]);
  return Box{text, caption, MB_OK | MB_ICONEXCLAMATION};
}

// A value no indicator could use, named by its line.
std::string notFiniteText(int line) {
  return "Formato file non valido: alla riga " + std::to_string(line) +
         " un valore non e' un numero finito (nan, inf o fuori dell'intervallo dei valori)";
}

bool enterKab() {
  return platform::ChangePath();
}

// The multi-criteria files go to R/MULTI; without it, the data directory.
bool enterMulti() {
  return chdir(platform::multiDirectory().c_str()) == 0 || platform::ChangePath();
}

const ExportKind kOut{"Esportazione operando", ".OUT", false, enterKab};  // the name as typed
const ExportKind kAscii{"Esportazione ASCII", ".ASC", true, enterKab};
const ExportKind kMulti{"Esportazione Multicriteri", ".MCR", true, enterMulti};

// How each import reads and what it refuses.
struct ImportKind {
  const char* caption;  // of its refusals
  const char* pattern;  // of LOADBOX
  const char* extension;
  bool ascii;
};
const ImportKind kText{"Importa Operando...", "*.TXT", ".TXT", false};
const ImportKind kAsciiImport{"Importa ASCII", "*.ASC", ".ASC", true};

// What an import checks before its file is chosen.
Outcome importable(const Kab& kab, const ImportKind& kind) {
  if (kab.numOp() < 1) return std::nullopt;
  const Operand& first = kab.operands[0];
  if (!holdsEveryComune(kab, *first.dataMatrix, first.dataType)) return refuseType(kind.caption);
  if (kind.ascii) return asciiCodesFit(kab, kind.caption);
  return std::nullopt;
}

// Reads the chosen file into operand 1; the window shows it again.
Outcome importFrom(Kab& kab, Ui& ui, const ImportKind& kind, const std::string& fileName) {
  Operand& first = kab.operands[0];
  const std::string line = firstLine(fileName);
  if (!(kind.ascii ? asciiFirstLineFits(line, first.dataType) : textFirstLineFits(line, first.dataType))) {
    ui.refreshSpread(first.dataWindow);
    return refuseType(kind.caption);
  }
  const ImportResult result = importFile(kab, ui, fileName, kind.ascii ? importAsciiValues : importTextValues,
                                         first.dataType, *first.dataMatrix);
  markChanged(first);
  ui.refreshSpread(first.dataWindow);
  // The text import tells every fault as a format's; the ASCII one names
  // the comune it does not know.
  const char* caption = kind.ascii ? "Importa ASCII" : "Importa Operando";
  if (result.status == ImportResult::Status::Ok) return std::nullopt;
  if (kind.ascii && result.status == ImportResult::Status::UnknownComune)
    return Box{unknownComuneText(result.codes), caption, MB_OK | MB_ICONHAND};
  if (result.status == ImportResult::Status::NotFinite)
    return Box{notFiniteText(result.line), caption, MB_OK | MB_ICONEXCLAMATION};
  return Box{"Formato file non valido", caption, MB_OK | MB_ICONEXCLAMATION};
}

// Imports the file of `name` in R/KAB, or the file at the absolute path `name`.
Outcome importNamed(Kab& kab, Ui& ui, const ImportKind& kind, const std::string& name) {
  if (kab.numOp() < 1) return std::nullopt;
  if (Outcome refused = importable(kab, kind)) return refused;
  std::string fileName = name;
  if (!name.starts_with('/')) {
    if (Outcome refused = openImport(name, kind.extension, fileName)) return refused;
  } else if (const std::string problem = platform::inputPathProblem(name); !problem.empty()) {
    return Box{"Impossibile aprire il file: " + name + " (" + problem + ")", "Errore", MB_OK | MB_ICONEXCLAMATION};
  }
  return importFrom(kab, ui, kind, fileName);
}

// The window's import: its checks, then LOADBOX until a file opens.
void importAsked(Kab& kab, Ui& ui, const ImportKind& kind) {
  if (kab.numOp() < 1) return;
  if (!show(ui, importable(kab, kind))) return ui.refreshSpread(kab.operands[0].dataWindow);
  const std::optional<std::string> fileName = chooseImportFile(ui, kind.pattern, kind.extension);
  if (!fileName) return ui.refreshSpread(kab.operands[0].dataWindow);
  show(ui, importFrom(kab, ui, kind, *fileName));
}

bool writeOut(const Kab& kab, std::FILE* f) {
  const Operand& first = kab.operands[0];
  return writeExportFile(f, *first.dataMatrix, first.dataType, first.numRows, *first.rowNames);
}

bool writeAscii(const Kab& kab, std::FILE* f) {
  const Operand& first = kab.operands[0];
  return writeAsciiFile(f, kab, *first.dataMatrix, first.dataType, first.numRows);
}

}  // namespace

Outcome ImportTextFile(Kab& kab, Ui& ui, const std::string& name) {
  return importNamed(kab, ui, kText, name);
}

Outcome ImportAsciiFile(Kab& kab, Ui& ui, const std::string& name) {
  return importNamed(kab, ui, kAsciiImport, name);
}

void ImportData(Kab& kab, Ui& ui) {
  importAsked(kab, ui, kText);
}

void ImportAscii(Kab& kab, Ui& ui) {
  importAsked(kab, ui, kAsciiImport);
}

Outcome asciiExportable(const Kab& kab) {
  if (kab.numOp() < 1) return std::nullopt;
  const Operand& first = kab.operands[0];
  if (first.numRows != kab.numCom || !holdsEveryComune(kab, *first.dataMatrix, first.dataType))
    return refuseType("Esportazione ASCII");
  return asciiCodesFit(kab, "Esportazione ASCII");
}

std::optional<std::string> exportQuestion(int command, const std::string& name) {
  return replaceQuestion(command == CMD_EXPORT ? kOut : command == CMD_EXPORT_ASCII ? kAscii : kMulti, name);
}

Outcome ExportOutFile(Kab& kab, Ui& ui, const std::string& name, bool replace) {
  if (kab.numOp() < 1) return std::nullopt;
  return writeExport(ui, kOut, name, replace, [&](std::FILE* f) { return writeOut(kab, f); });
}

Outcome ExportAsciiFile(Kab& kab, Ui& ui, const std::string& name, bool replace) {
  if (kab.numOp() < 1) return std::nullopt;
  if (Outcome refused = asciiExportable(kab)) return refused;
  return writeExport(ui, kAscii, name, replace, [&](std::FILE* f) { return writeAscii(kab, f); });
}

Outcome SaveMultiFile(Kab& kab, Ui& ui, const std::string& name, bool replace) {
  if (kab.numOp() < 1) return std::nullopt;
  const Outcome outcome =
      writeExport(ui, kMulti, name, replace, [&](std::FILE* f) { return writeMultiCriteriaFile(f, kab); });
  // Back to the data directory, where the other commands write their files.
  platform::ChangePath();
  return outcome;
}

void ExportData(Kab& kab, Ui& ui) {
  if (kab.numOp() < 1) return;
  if (const auto name = askExportName(ui, kOut)) show(ui, ExportOutFile(kab, ui, *name, true));
}

void ExportAscii(Kab& kab, Ui& ui) {
  if (kab.numOp() < 1 || !show(ui, asciiExportable(kab))) return;
  if (const auto name = askExportName(ui, kAscii)) show(ui, ExportAsciiFile(kab, ui, *name, true));
}

void SaveMulti(Kab& kab, Ui& ui) {
  if (kab.numOp() < 1) return;
  if (const auto name = askExportName(ui, kMulti)) show(ui, SaveMultiFile(kab, ui, *name, true));
  platform::ChangePath();
}

}  // namespace kab
