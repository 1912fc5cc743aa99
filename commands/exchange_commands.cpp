#include "commands/exchange_commands.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

#include "formats/export_formats.h"
#include "formats/import_formats.h"
#include "platform/atomic_write.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/line_reader.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

constexpr int kNameLength = 8;
constexpr const char* kExistsQuestion = "Il file %s esiste gia'.\nRicoprire ?";

std::string withName(const char* pattern, const std::string& name) {
  char text[300];
  std::snprintf(text, sizeof text, pattern, name.c_str());
  return text;
}

void cannotCreate(Ui& ui) {
  ui.messageBox("Impossibile creare il file", "Errore", MB_OK | MB_ICONEXCLAMATION);
}

// Runs LOADBOX until the chosen file opens; nullopt when cancelled.
std::optional<std::string> chooseImportFile(Ui& ui, const std::string& pattern, const std::string& extension) {
  for (;;) {
    platform::ChangePath();
    std::string name;
    if (!ui.DoLoad(name, pattern)) return std::nullopt;
    const std::string fileName = name + extension;
    if (!platform::isPlainFileName(name))
      ui.messageBox("Nome del file non valido.", "Errore", MB_OK | MB_ICONEXCLAMATION);
    else if (platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read))
      return fileName;
    else
      ui.messageBox("Il file specificato non esiste", "Errore", MB_OK | MB_ICONEXCLAMATION);
  }
}

std::string firstLine(const std::string& fileName) {
  platform::ExclusiveFile file = platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read);
  std::string line;
  if (file) platform::LineReader(file.get()).next(line);
  return line;
}

using Importer = ImportResult (*)(std::FILE*, const Kab&, int, Block&);

// Reads the values under the hourglass; the file was there a moment ago,
// so one that has gone since reads as an empty file.
ImportResult importFile(Kab& kab, Ui& ui, const std::string& fileName, Importer importer, int dataType, Block& block) {
  WaitCursor wait(ui);
  platform::ExclusiveFile file = platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read);
  if (!file) return {};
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

// Asks the name of an export file and whether an existing one may go; a
// name that is no plain file name is refused and asked again. Returns the
// file name in the current directory, or nullopt when the command ends
// (cancelled or answered No).
std::optional<std::string> exportFileName(Ui& ui, const std::string& caption, const std::string& extension,
                                          bool upperCase, bool (*enterDirectory)()) {
  std::string name;
  for (;;) {
    if (!ui.GetName(caption, "Nome file:", kNameLength, name)) return std::nullopt;
    name = platform::leftCharacters(name, kNameLength);
    if (platform::isPlainFileName(name)) break;
    ui.messageBox("Nome del file non valido.", "Esportazione dati", MB_OK | MB_ICONEXCLAMATION);
  }
  enterDirectory();
  if (upperCase) name = platform::upper(name);
  const std::string fileName = name + extension;
  if (platform::fileExists(fileName) &&
      ui.messageBox(withName(kExistsQuestion, fileName), "Esportazione dati", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return std::nullopt;
  return fileName;
}

// Writes the file whole or not at all under the hourglass; the box comes after.
void writeExport(Ui& ui, const std::string& fileName, const std::function<bool(std::FILE*)>& write) {
  bool written;
  {
    WaitCursor wait(ui);
    written = platform::writeAtomically(fileName, write);
  }
  // A file that could not be written whole (a full disk) is not passed over in silence.
  if (!written) cannotCreate(ui);
}

// The imports and the ASCII export take the rows for the comuni of the
// register in order. An operand converted to zones, or filtered, keeps its
// rows when the mode goes back per comune: its rows are no comuni, and a
// comune's value would land in, or be labelled as, another row.
bool holdsEveryComune(const Kab& kab, const Block& block, int dataType) {
  const auto n = static_cast<std::size_t>(kab.numCom);
  return block.size() == (dataType == kPuntuale ? n : n * n);
}

void refuseType(Ui& ui, const char* caption) {
  ui.messageBox("Tipo di dati non valido", caption, MB_OK | MB_ICONEXCLAMATION);
}

// The ASCII files hold two digits of region and province and three of
// comune; a register with wider codes is told and refused.
bool asciiCodesFit(const Kab& kab, Ui& ui, const char* caption) {
  const int k = comuneOutsideAsciiCodes(kab);
  if (k < 0) return true;
  char text[600];
  std::snprintf(text, sizeof text,
                "Il formato ASCII non rappresenta il codice del comune %s:\n"
                "Regione=%d Provincia=%d Comune=%d\n(due cifre per regione e provincia, tre per il comune)\n"
                "Per questi codici usare Operando > Esporta CSV... e Importa CSV...",
                kab.comNames[k].c_str(), kab.comReg[k], kab.comProv[k], kab.comCodes[k]);
  ui.messageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
  return false;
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

}  // namespace

bool ImportData(Kab& kab, Ui& ui, Block& dataMatrix, int dataType) {
  if (!holdsEveryComune(kab, dataMatrix, dataType)) {
    refuseType(ui, "Importa Operando...");
    return false;
  }
  const std::optional<std::string> fileName = chooseImportFile(ui, "*.TXT", ".TXT");
  if (!fileName) return false;
  if (!textFirstLineFits(firstLine(*fileName), dataType)) {
    refuseType(ui, "Importa Operando...");
    return false;
  }
  const ImportResult result = importFile(kab, ui, *fileName, importTextValues, dataType, dataMatrix);
  if (result.status == ImportResult::Status::NotFinite)
    ui.messageBox(notFiniteText(result.line), "Importa Operando", MB_OK | MB_ICONEXCLAMATION);
  else if (result.status != ImportResult::Status::Ok)
    ui.messageBox("Formato file non valido", "Importa Operando", MB_OK | MB_ICONEXCLAMATION);
  return true;
}

bool ImportAscii(Kab& kab, Ui& ui, Block& dataMatrix, int dataType) {
  if (!holdsEveryComune(kab, dataMatrix, dataType)) {
    refuseType(ui, "Importa ASCII");
    return false;
  }
  if (!asciiCodesFit(kab, ui, "Importa ASCII")) return false;
  const std::optional<std::string> fileName = chooseImportFile(ui, "*.ASC", ".ASC");
  if (!fileName) return false;
  if (!asciiFirstLineFits(firstLine(*fileName), dataType)) {
    refuseType(ui, "Importa ASCII");
    return false;
  }
  const ImportResult result = importFile(kab, ui, *fileName, importAsciiValues, dataType, dataMatrix);
  if (result.status == ImportResult::Status::BadFormat)
    ui.messageBox("Formato file non valido", "Importa ASCII", MB_OK | MB_ICONEXCLAMATION);
  else if (result.status == ImportResult::Status::UnknownComune)
    ui.messageBox(unknownComuneText(result.codes), "Importa ASCII", MB_OK | MB_ICONHAND);
  else if (result.status == ImportResult::Status::NotFinite)
    ui.messageBox(notFiniteText(result.line), "Importa ASCII", MB_OK | MB_ICONEXCLAMATION);
  return true;
}

void ExportData(Ui& ui, const Block& dataMatrix, int dataType, int numRows, const NameList& rowNames) {
  // The name is taken as typed.
  const std::optional<std::string> fileName = exportFileName(ui, "Esportazione operando", ".OUT", false, enterKab);
  if (!fileName) return;
  writeExport(ui, *fileName, [&](std::FILE* f) { return writeExportFile(f, dataMatrix, dataType, numRows, rowNames); });
}

void ExportAscii(Kab& kab, Ui& ui, const Block& dataMatrix, int dataType, int numRows) {
  if (numRows != kab.numCom || !holdsEveryComune(kab, dataMatrix, dataType)) {
    refuseType(ui, "Esportazione ASCII");
    return;
  }
  if (!asciiCodesFit(kab, ui, "Esportazione ASCII")) return;
  const std::optional<std::string> fileName = exportFileName(ui, "Esportazione ASCII", ".ASC", true, enterKab);
  if (!fileName) return;
  writeExport(ui, *fileName, [&](std::FILE* f) { return writeAsciiFile(f, kab, dataMatrix, dataType, numRows); });
}

void SaveMulti(Kab& kab, Ui& ui) {
  const std::optional<std::string> fileName = exportFileName(ui, "Esportazione Multicriteri", ".MCR", true, enterMulti);
  if (fileName) writeExport(ui, *fileName, [&](std::FILE* f) { return writeMultiCriteriaFile(f, kab); });
  // Back to the data directory, where the other commands write their files.
  platform::ChangePath();
}

}  // namespace kab
