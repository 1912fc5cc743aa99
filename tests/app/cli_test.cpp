// corvana-cli through its port: a study run from a command file makes the
// same files as the same study through the window's port, and every refusal
// of the menu rules and of the commands ends with its message and status.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/cli/cli_run.h"
#include "commands/commands.h"
#include "commands/indicator_table.h"
#include "commands/main_menu.h"
#include "commands/startup.h"
#include "platform/drive_lock.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/float_assert.h"
#include "views/main_window.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDriveRoot;

// A drive root holding the sample region.
struct SampleRoot {
  // The files are copied so that a test can overwrite or remove them without touching the source
  // tree. copy_file does not take folders, so the sample has to stay flat. The drive member is
  // built before this body runs, though it is declared below.
  SampleRoot() {
    const fs::path sample = fs::path(CORVANA_SOURCE_DIR) / "data/sample/KAB";
    for (const auto& entry : fs::directory_iterator(sample))
      fs::copy_file(entry.path(), drive.kab() + "/" + entry.path().filename().string());
  }
  TempDriveRoot drive;
};

// What a run leaves to look at: its exit status and its two streams, kept apart because results go
// to one and messages to the other.
struct CliResult {
  int status;
  std::string out, err;
};

// The command runs inside the test's process, with string streams in place of the standard ones.
// The last field says whether the error stream is a terminal; false keeps the progress line out,
// so that err can be compared with an exact text.
CliResult runCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // The run is a statement of its own, so the streams are complete before their text is taken.
  const int status = cli::RunCli(args, {out, err, false});
  return {status, out.str(), err.str()};
}

// The name is fixed: a second call in the same test replaces the first script, and the messages
// that name a line are expected to say studio.txt. Binary mode writes the bytes as given, the
// byte-order mark included.
std::string writeScript(const TempDriveRoot& drive, const std::string& text) {
  const std::string path = drive.root() + "/studio.txt";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A missing file reads as an empty string, and two missing files would compare equal. The tests
// that compare files read this way therefore also check that one of them has content.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text has to be exactly one document: a second one behind it counts as an error for the
// parser. A document that is not an object gives an empty object, so the lookups that follow find
// nothing.
QJsonObject jsonDocument(const std::string& text) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return doc.object();
}

TEST(Cli, ScriptMakesTheFilesTheWindowMakes) {
  // The bytes are kept in memory, since the sample of the first half goes out of scope before the
  // window's half begins on a fresh copy.
  std::map<std::string, std::string> cliFiles;
  {
    SampleRoot sample;
    // Files named by a path, such as the CSV and the picture, get this absolute folder in front;
    // operands are named without any folder.
    const std::string dir = sample.drive.root();
    // Saved as a Windows editor saves it, with a byte-order mark.
    const std::string script = writeScript(sample.drive,
                                           "\xEF\xBB\xBF# Popolazione 2011 per provincia\n"
                                           "converti POP2011 --zonizzazione PROVINCE --somma --salva POPPRV\n"
                                           "\n"
                                           "calcola 300 POPPRV --zonizzazione PROVINCE --salva PERCPRV --csv " +
                                               dir +
                                               "/perc.csv\n"
                                               "esporta PERCPRV --zonizzazione PROVINCE --out PERCPRV\n"
                                               "mappa PERCPRV --zonizzazione PROVINCE --png \"" +
                                               dir +
                                               "/perc prv.png\"\n"
                                               "calcola 327 DISTANZE --beta 0.05 --salva DECAD\n"
                                               "esporta DECAD --csv " +
                                               dir + "/decad.csv --punto-decimale\n");
    const CliResult r = runCli({"esegui", script});
    ASSERT_EQ(r.status, 0) << r.err;
    // A study that goes well has nothing to say on the error stream, not even a notice.
    EXPECT_EQ(r.err, "");
    // The extension tells what was saved: .PRV for operands in the zones of PROVINCE, .DAT for one
    // per comune, .OUT for the export.
    for (const char* name : {"POPPRV.PRV", "PERCPRV.PRV", "PERCPRV.OUT", "DECAD.DAT"})
      cliFiles[name] = sample.drive.read(name);
    cliFiles["map"] = fileBytes(dir + "/perc prv.png");
    cliFiles["perc.csv"] = fileBytes(dir + "/perc.csv");
    cliFiles["decad.csv"] = fileBytes(dir + "/decad.csv");
  }

  // The same study in one session of the window, through its port.
  SampleRoot sample;
  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  // The session starts as the program does: the register of comuni is read here, and no command
  // can run before it.
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  auto run = [&](int command) { kab::MainCommand(kab, ui, command); };
  ui.opLoadAnswers = {{"POP2011"}};
  run(kab::CMD_OP_LOAD);
  // The way to convert is chosen first, then the switch to macrozones asks for the zoning and
  // applies it to the loaded operand. Together they stand for --zonizzazione PROVINCE --somma.
  run(kab::CMD_CONVERT_SUM);
  ui.loadAnswers = {"PROVINCE"};
  run(kab::CMD_PER_MACROZONE);
  run(kab::CMD_OP_SAVE);  // the converted operand keeps its name
  run(kab::CMD_PERC_COL);
  // Closing the data window takes the operand out of the session, so the result of the percentages
  // moves to the first place and the save and the exports below work on it.
  ui.destroyWindow(kab.operands[0].dataWindow);
  ui.nameAnswers = {"PERCPRV"};
  run(kab::CMD_OP_SAVE);
  const std::string dir = sample.drive.root();
  // The path is given without an extension and the file is read back as perc.csv. The number is
  // the choice of format: 0 here, and 1 for decad.csv, where the script has --punto-decimale.
  ui.fileAnswers = {{dir + "/perc", 0}};
  run(kab::CMD_EXPORT_CSV);
  ui.nameAnswers = {"PERCPRV"};
  run(kab::CMD_EXPORT);
  const std::string windowMap = sample.drive.root() + "/WINDOW.PNG";
  ui.mapNameAnswers = {windowMap};
  run(kab::CMD_EXPORT_MAP);
  ASSERT_EQ(ui.exports.size(), 1u);
  {
    // The picture as the window's port writes it.
    kab::MainWindow window(kab);
    // The real window draws the recorded map. The returned text is an error message, so an empty
    // one means that the picture was written.
    ASSERT_EQ(window.ExportMap(ui.exports[0].map, windowMap), "");
  }
  // The operand in macrozones is closed before the return to the mode per comune, where DISTANZE
  // belongs.
  ui.destroyWindow(kab.operands[0].dataWindow);
  run(kab::CMD_PER_COMUNE);
  ui.opLoadAnswers = {{"DISTANZE"}};
  run(kab::CMD_OP_LOAD);
  kab::Coefficients coefficients;
  // The first coefficient is the one the first articulation uses, and it must be set before 327
  // runs; it matches --beta 0.05 in the script.
  coefficients.beta[0] = 0.05f;
  ui.coefficientAnswers = {coefficients};
  run(kab::CMD_COEFFICIENTS);
  run(327);
  // With DISTANZE closed, the decayed matrix is the first operand and is what gets saved as DECAD
  // and exported.
  ui.destroyWindow(kab.operands[0].dataWindow);
  ui.nameAnswers = {"DECAD"};
  run(kab::CMD_OP_SAVE);
  ui.fileAnswers = {{dir + "/decad.csv", 1}};
  run(kab::CMD_EXPORT_CSV);
  // A message box here would mean that a command was refused or had something to ask. Its text is
  // read only if the assertion fails, so an empty list is not indexed.
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;

  // The names differ because the window saved the converted operand under the name it was loaded
  // with, while the script chose POPPRV; the bytes must not.
  EXPECT_EQ(cliFiles["POPPRV.PRV"], sample.drive.read("POP2011.PRV"));
  for (const char* name : {"PERCPRV.PRV", "PERCPRV.OUT", "DECAD.DAT"}) {
    EXPECT_FALSE(cliFiles[name].empty()) << name;
    EXPECT_EQ(cliFiles[name], sample.drive.read(name)) << name;
  }
  EXPECT_EQ(ui.exports[0].path, windowMap);
  EXPECT_FALSE(cliFiles["map"].empty());
  EXPECT_EQ(cliFiles["map"], fileBytes(windowMap));
  for (const char* name : {"perc.csv", "decad.csv"}) {
    // A comune's name shows that the table has its rows, so that the comparison below does not
    // pass on two empty files.
    EXPECT_NE(cliFiles[name].find("Perugia"), std::string::npos) << name;
    EXPECT_EQ(cliFiles[name], fileBytes(dir + "/" + name)) << name;
  }
}

// The imports and the other exports make the same files as the window's
// commands do; the file to import may be named with its extension.
TEST(Cli, ExchangeVerbsMakeTheFilesTheWindowMakes) {
  // The paths start from the root and not from KAB, because the multicriteria file goes into the
  // folder MULTI beside it.
  const std::vector<std::string> made = {"KAB/CENS.DAT", "KAB/FLUSSIA.DAT", "KAB/POPA.ASC", "MULTI/CRIT.MCR"};
  // Both halves read their results through this one function, so the two maps have the same keys
  // and differ only if the bytes do.
  auto readMade = [&](const TempDriveRoot& drive) {
    std::map<std::string, std::string> files;
    for (const std::string& name : made) files[name] = fileBytes(drive.root() + "/" + name);
    return files;
  };
  std::map<std::string, std::string> cliFiles;
  {
    SampleRoot sample;
    // The sample fills KAB alone, so the folder for the multicriteria file is made by hand, here
    // and again for the window.
    fs::create_directory(sample.drive.root() + "/MULTI");
    // The first line makes the CENS that the last one exports, so the order counts. The files to
    // import are named with an extension, once in small letters; the window is given the bare
    // names CENS2011 and FLUSSI.
    const std::string script = writeScript(sample.drive,
                                           "importa censimento CENS2011.TXT --salva CENS\n"
                                           "importa ascii FLUSSI.asc --relazionale --salva FLUSSIA\n"
                                           "esporta POP2011 --ascii POPA\n"
                                           "esporta POP2011 CENS --multicriteri CRIT\n");
    const CliResult r = runCli({"esegui", script});
    ASSERT_EQ(r.status, 0) << r.err;
    cliFiles = readMade(sample.drive);
  }

  SampleRoot sample;
  fs::create_directory(sample.drive.root() + "/MULTI");
  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  auto run = [&](int command) { kab::MainCommand(kab, ui, command); };
  // The operands move up as one is closed, so the first is closed again and again until none is
  // left.
  auto closeAll = [&] {
    while (kab.numOp() > 0) ui.destroyWindow(kab.operands[0].dataWindow);
  };
  // The number answers the question for the type of the new operand: 1 for the census values, one
  // per comune, and 2 for the flows, which the script imports with --relazionale.
  const std::vector<std::pair<int, std::string>> imports = {{1, "CENS2011"}, {2, "FLUSSI"}};
  for (const auto& [type, file] : imports) {
    ui.dataTypeAnswers = {type};
    // In the window an import fills an operand that is already there, so an empty one of the right
    // type is made first; the script's verb does both in one line.
    run(kab::CMD_OP_NEW);
    ui.loadAnswers = {file};
    run(type == 1 ? kab::CMD_IMPORT : kab::CMD_IMPORT_ASCII);
    ui.nameAnswers = {type == 1 ? "CENS" : "FLUSSIA"};
    run(kab::CMD_OP_SAVE);
    // The session is emptied after each import, so the next file again goes into the first
    // operand.
    closeAll();
  }
  ui.opLoadAnswers = {{"POP2011"}};
  run(kab::CMD_OP_LOAD);
  ui.nameAnswers = {"POPA"};
  run(kab::CMD_EXPORT_ASCII);
  ui.opLoadAnswers = {{"CENS"}};
  // CENS joins POP2011 as the second operand, which gives the multicriteria file the same two
  // columns in the same order as the script's line. The ASCII export came before, while POP2011
  // was alone.
  run(kab::CMD_OP_LOAD);
  ui.nameAnswers = {"CRIT"};
  run(kab::CMD_SAVE_MULTI);
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;

  const std::map<std::string, std::string> windowFiles = readMade(sample.drive);
  for (const std::string& name : made) {
    EXPECT_FALSE(cliFiles[name].empty()) << name;
    EXPECT_EQ(cliFiles[name], windowFiles.at(name)) << name;
  }
}

// One line that must not succeed quietly: its words, the status it ends with and what it says.
// Most cases leave out prepare, whose default is no function at all.
struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  // 1 is for a line that is well formed but refused by the menu rules or failed in its command, 2
  // for a line that is wrong in itself. One case expects 0: a map without its outlines is still
  // drawn, with the error told.
  int status;
  const char* message;                                          // a part of the error stream
  std::function<void(const TempDriveRoot&)> prepare = nullptr;  // changes to the sample region
};

// Files of the refusals: a second Puntuale operand, a file of another size,
// census, flow and ASCII files with faults.
void writeFaultyFiles(const TempDriveRoot& drive) {
  // Copies under a second name, so that POP2011+POPB and DISTANZE+DISTB load as operands of two
  // articulations.
  drive.write("POPB.DAT", drive.read("POP2011.DAT"));
  drive.write("DISTB.DAT", drive.read("DISTANZE.DAT"));
  // Two bytes of type and a single float, six bytes in all, where the sample's operands have a
  // value for every comune.
  drive.write("CORTO.DAT", testing_support::int16Bytes(0) + testing_support::floatBytes(1.0f));
  // A flow line of two pairs of codes and a value, under the extension the census import looks
  // for.
  drive.write("FLUSSI.TXT", "54,1,54,2,10\r\n");
  // An export that is already there, for the case that must not replace it without being asked.
  drive.write("POP2011.OUT", "\"Assisi\",1.0\r\n");
  drive.write("CENSBAD.TXT", "\"Assisi\",54,1,2\r\n");
  // The second line has a code and no value after it, so the import fails only after a good first
  // line.
  drive.write("ASCBAD.ASC", "1054001 1.5\r\n1054002\r\n");
  // The code is read in groups of two, two and three digits: 9999999 gives region 99, province 99
  // and comune 999, the numbers the message is expected to show. The same file serves the import
  // with --relazionale, which stops earlier, at the type of the data.
  drive.write("ASCNONE.ASC", "9999999 1.0\r\n");
}

// The refusals stand in one table, in three groups: rules of the menu, failures while a command
// runs, and lines that are not valid. A new rule needs a row here and, where the sample does not
// already provoke it, a file or a prepare step.
TEST(Cli, RefusalsEndWithTheirMessageAndStatus) {
  const std::vector<RefusalCase> cases = {
      // The menu rules.
      {"types",
       {"calcola", "318", "POP2011", "DISTANZE"},
       1,
       "Somma: Comando 318 non disponibile: il 2^ operando deve essere Puntuale"},
      {"articulations",
       {"calcola", "318", "POP2011", "POP2011+POPB"},
       1,
       "Comando 318 non disponibile: vuole il 2^ operando con tante articolazioni quante il 1^ (ci sono: 1^ "
       "Puntuale di 1 articolazione; 2^ Puntuale di 2 articolazioni)"},
      {"one articulation",
       {"calcola", "322", "POP2011"},
       1,
       "Comando 322 non disponibile: vuole il 1^ operando di piu' articolazioni"},
      {"no such articulation",
       {"calcola", "359", "POP2011"},
       1,
       "Comando 359 non disponibile: vuole il 1^ operando di almeno 2 articolazioni"},
      {"second of one",
       {"calcola", "333", "DISTANZE", "POP2011+POPB"},
       1,
       "Comando 333 non disponibile: vuole il 2^ operando di una articolazione"},
      {"homogeneity per comune",
       {"calcola", "309", "POP2011"},
       1,
       "Comando 309 non disponibile: vuole il modo per comune filtrato su macrozone, con il 1^ operando non "
       "filtrato (--filtro NOME senza --zona)"},
      {"homogeneity filtered",
       {"calcola", "310", "POP2011", "--filtro", "PROVINCE", "--zona", "Terni"},
       1,
       "Comando 310 non disponibile"},
      {"save when filtered",
       {"calcola", "300", "POP2011", "--filtro", "PROVINCE", "--salva", "X"},
       1,
       "Comando 202 non disponibile"},
      {"export of several", {"esporta", "POP2011+POPB", "--out", "X"}, 1, "Comando 239 non disponibile"},
      {"ascii per zone",
       {"esporta", "POP2011", "--zonizzazione", "PROVINCE", "--somma", "--ascii", "X"},
       1,
       "Comando 240 non disponibile"},
      {"multicriteria of a matrix", {"esporta", "DISTANZE", "--multicriteri", "X"}, 1, "Comando 242 non disponibile"},
      {"import into several",
       {"importa", "censimento", "X", "--su", "POP2011+POPB", "--salva", "Y"},
       1,
       "Comando 238 non disponibile"},
      {"save of several",
       {"calcola", "300", "POP2011+POPB", "--salva", "X"},
       1,
       "Salvataggio dati: Un operando di 2 articolazioni non si salva"},
      {"first of one",
       {"calcola", "304", "DISTANZE+DISTB"},
       1,
       "Comando 304 non disponibile: vuole il 1^ operando di una articolazione"},
      {"per head",
       {"calcola", "346", "DISTANZE", "DISTANZE", "POP2011+POPB"},
       1,
       "Comando 346 non disponibile: vuole il 2^ operando con tante articolazioni quante il 1^ e il 3^ di una "
       "articolazione"},
      {"second and third of one",
       {"calcola", "355", "POP2011", "DISTANZE", "POP2011+POPB"},
       1,
       "Comando 355 non disponibile: vuole il 2^ e il 3^ operando di una articolazione"},
      {"first of one, third as second",
       {"calcola", "393", "POP2011+POPB", "DISTANZE", "DISTANZE"},
       1,
       "Comando 393 non disponibile: vuole il 1^ operando di una articolazione e il 3^ con tante articolazioni "
       "quante il 2^"},
      {"ascii import into several",
       {"importa", "ascii", "X", "--su", "POP2011+POPB", "--salva", "Y"},
       1,
       "Comando 241 non disponibile: vuole il modo per comune e un 1^ operando di una articolazione"},
      // The failures of the commands.
      {"register without comuni",
       {"calcola", "300", "POP2011"},
       1,
       "Errore: File COM.DSC non valido: nessun comune definito",
       [](const TempDriveRoot& d) { d.write("COM.DSC", "senza virgolette\r\n"); }},
      {"no outlines for a map",
       {"mappa", "POP2011", "--png", "M.PNG"},
       0,
       "Errore: Impossibile aprire il file COMUNI.VEC",
       [](const TempDriveRoot& d) { fs::remove(d.kab() + "/COMUNI.VEC"); }},
      {"missing filter zoning",
       {"calcola", "300", "POP2011", "--filtro", "NESSUNA"},
       1,
       "Errore: Il file specificato non esiste"},
      {"export not created",
       {"esporta", "POP2011", "--out", "BLOCCO", "--sovrascrivi"},
       1,
       "Errore: Impossibile creare il file",
       [](const TempDriveRoot& d) { fs::create_directory(d.kab() + "/BLOCCO.OUT"); }},
      {"existing csv",
       {"esporta", "POP2011", "--csv", "POP.CSV"},
       1,
       "Esportazione dati: Il file",
       [](const TempDriveRoot& d) { d.write("POP.CSV", "x"); }},
      {"csv not created",
       {"calcola", "300", "POP2011", "--csv", "/nessuna-cartella/p.csv"},
       1,
       "Errore: Impossibile scrivere il file /nessuna-cartella/p.csv: la cartella o il file non esiste"},
      {"map not written",
       {"mappa", "POP2011", "--png", "/nessuna-cartella/m.png"},
       1,
       "Impossibile scrivere il file /nessuna-cartella/m.png: la cartella o il file non esiste"},
      {"existing print",
       {"stampa", "POP2011", "--pdf", "T.PDF"},
       1,
       "Stampa: Il file",
       [](const TempDriveRoot& d) { d.write("T.PDF", "x"); }},
      {"existing map",
       {"mappa", "POP2011", "--png", "M.PNG"},
       1,
       "Esporta Mappa: Il file M.PNG esiste gia'",
       [](const TempDriveRoot& d) { d.write("M.PNG", "x"); }},
      {"table not printed",
       {"stampa", "POP2011", "--pdf", "/nessuna-cartella/t.pdf"},
       1,
       "Stampa: Impossibile creare il file /nessuna-cartella/t.pdf"},
      {"decimal comma in a list",
       {"calcola", "327", "DISTANZE", "--beta", "0,05"},
       2,
       "calcola: --beta ha 2 valori per 1 articolazione: un valore per articolazione, separati da virgole, con il "
       "punto decimale (0.05)"},
      {"long print",
       {"stampa", "DISTANZE", "--pdf", "D.PDF"},
       1,
       // the count of pages follows the system's fixed font
       " pagine.\nContinuare ?\nNo: la tabella non si stampa (--continua la stampa tutta)."},
      {"mixed types",
       {"calcola", "300", "POP2011+DISTANZE"},
       1,
       "Caricamento Operando: Errore : i dati devono essere\ntutti dello stesso tipo"},
      {"missing file", {"calcola", "300", "NESSUNO"}, 1, "Errore: Impossibile aprire il file: NESSUNO.DAT"},
      // Every file not found is named with the folder looked in and the option that helps.
      {"macrozone operand without its zoning",
       {"mappa", "POPPRV", "--png", "m.png"},
       1,
       "/KAB; POPPRV.PRV e' un operando della zonizzazione PROVINCE (--zonizzazione PROVINCE)",
       [](const TempDriveRoot&) {
         // The operand has to come from a real conversion, because the message names the zoning it
         // belongs to. The status is not looked at here: if the conversion failed, the expected
         // hint would be missing from the message.
         runCli({"converti", "POP2011", "--zonizzazione", "PROVINCE", "--somma", "--salva", "POPPRV"});
       }},
      {"per comune operand in macrozones",
       {"calcola", "300", "POP2011", "--zonizzazione", "PROVINCE"},
       1,
       "POP2011.DAT e' un operando per comune (senza --zonizzazione, o con --somma o --media)"},
      {"zonings named",
       {"calcola", "300", "POP2011", "--filtro", "NESSUNA"},
       1,
       "(--filtro sceglie fra le zonizzazioni: AREE, PROVINCE)"},
      {"file of another size", {"calcola", "300", "CORTO"}, 1, "Caricamento Operando: File CORTO.DAT non valido"},
      {"existing operand file",
       {"calcola", "300", "POP2011", "--salva", "POPB"},
       1,
       "Salvataggio dati: Il file POPB.DAT esiste gia'.\nRicoprire ?"},
      {"existing export",
       {"esporta", "POP2011", "--out", "POP2011"},
       1,
       "Esportazione dati: Il file POP2011.OUT esiste gia'"},
      {"missing zoning",
       {"calcola", "300", "POP2011", "--zonizzazione", "NESSUNA", "--somma"},
       1,
       "Errore: Il file specificato non esiste"},
      {"missing zone",
       {"calcola", "300", "POP2011", "--filtro", "PROVINCE", "--zona", "Roma"},
       1,
       "Zona \"Roma\" non presente"},
      {"missing import",
       {"importa", "censimento", "NESSUNO", "--salva", "X"},
       1,
       "Errore: Il file specificato non esiste"},
      {"flow file as census",
       {"importa", "censimento", "FLUSSI", "--salva", "X"},
       1,
       "Importa Operando...: Tipo di dati non valido"},
      {"short census line",
       {"importa", "censimento", "CENSBAD", "--salva", "X"},
       1,
       "Importa Operando: Formato file non valido"},
      {"ascii of another type",
       {"importa", "ascii", "ASCNONE", "--relazionale", "--salva", "X"},
       1,
       "Importa ASCII: Tipo di dati non valido"},
      {"short ascii line", {"importa", "ascii", "ASCBAD", "--salva", "X"}, 1, "Importa ASCII: Formato file non valido"},
      {"comune not in the register",
       {"importa", "ascii", "ASCNONE", "--salva", "X"},
       1,
       "Importa ASCII: Dati non validi: \nRegione=99 Provincia=99 Comune=999"},
      // Uses that are not valid.
      {"unknown verb", {"somma"}, 2, "verbo sconosciuto: somma"},
      {"unknown option", {"calcola", "300", "POP2011", "--veloce"}, 2, "opzione sconosciuta --veloce"},
      {"operand count", {"calcola", "318", "POP2011"}, 2, "\"Somma\" vuole 2 operandi, ne sono dati 1"},
      {"no indicator", {"calcola", "10004", "POP2011"}, 2, "10004 non e' un indicatore del menu"},
      {"name with a path", {"calcola", "300", "../POP2011"}, 2, "nome non valido \"../POP2011\""},
      {"long name", {"calcola", "300", "POP2011", "--salva", "NOVELETTERE"}, 2, "nome non valido"},
      {"zoning with a path",
       {"converti", "POP2011", "--zonizzazione", "../PROVINCE", "--somma", "--salva", "X"},
       2,
       "--zonizzazione: nome non valido"},
      {"export name with an extension",
       {"esporta", "POP2011", "--out", "POP.TXT"},
       2,
       "esporta: il file di --out finisce in .OUT"},
      {"import from a missing path",
       {"importa", "censimento", "/tmp/nessuna-cartella/CENS", "--salva", "X"},
       1,
       "Errore: Il file specificato non esiste: /tmp/nessuna-cartella/CENS (FILE e' un nome della cartella o un "
       "percorso)"},
      {"name with a blank", {"calcola", "300", "POP2011", "--salva", "A B"}, 2, "--salva: nome non valido"},
      {"eleven files", {"calcola", "300", "A+B+C+D+E+F+G+H+I+J+K"}, 2, "al massimo 10 file"},
      {"constant not given", {"calcola", "402", "POP2011"}, 2, "calcola 402: vuole --costante X"},
      {"iterations not given",
       {"calcola", "405", "DISTANZE", "POP2011", "POP2011"},
       2,
       "calcola 405: vuole --iterazioni N"},
      {"constant not a number",
       {"calcola", "401", "POP2011", "--costante", "due"},
       1,
       "Prodotto Vettore x Costante: Numero non valido: due"},
      {"sum without zoning", {"calcola", "300", "POP2011", "--somma"}, 2, "--somma e --media vogliono --zonizzazione"},
      {"constant of another command",
       {"calcola", "300", "POP2011", "--costante", "2"},
       2,
       "--costante vale per 401 e 402"},
      {"missing value", {"mappa", "POP2011", "--png"}, 2, "--png vuole un valore"},
      {"limits of another scale",
       {"mappa", "POP2011", "--png", "m.png", "--limiti", "1,2"},
       2,
       "--limiti vale per la scala manuale"},
      {"resolution out of range", {"mappa", "POP2011", "--png", "m.png", "--dpi", "1200"}, 2, "--dpi va da 72 a 600"},
      {"labels neither yes nor no",
       {"mappa", "POP2011", "--png", "m.png", "--etichette", "forse"},
       2,
       "--etichette e' no o si, non forse"},
      {"a centre for a ramp without a middle",
       {"mappa", "POP2011", "--png", "m.png", "--colori", "Blu", "--centro", "media"},
       2,
       "--centro vale per i colori divergenti"},
      {"a row of a Puntuale operand",
       {"mappa", "POP2011", "--png", "m.png", "--riga", "054001"},
       2,
       "--riga vale per un operando Relazionale"},
      {"a row that is not there",
       {"mappa", "DISTANZE", "--png", "m.png", "--riga", "Atlantide"},
       2,
       "--riga: nessuna riga Atlantide"},
  };
  for (const RefusalCase& c : cases) {
    // A fresh copy for each case, so a file that one case writes or removes cannot change the
    // outcome of the next.
    SampleRoot sample;
    writeFaultyFiles(sample.drive);
    // This comes after the common files, so that a case may replace one of them, and before the
    // run, which must find the change in place.
    if (c.prepare) c.prepare(sample.drive);
    const CliResult r = runCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    // A part of the message is enough: some go on with folders of the temporary root or hold
    // numbers that depend on the system, such as the pages of a print.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    // Nothing may reach the output stream, where another program would take it for a result; this
    // holds as well for the map that ends with 0.
    EXPECT_EQ(r.out, "") << c.name;
  }
}

// The map for a report: its parts as the line names them, and the row or
// column of relations it draws, named.
TEST(Cli, TheReportMapCarriesItsPartsAndNamesItsRelations) {
  SampleRoot sample;
  // The picture is put in the KAB folder because the drive's read looks files up there by name.
  const std::string svg = sample.drive.kab() + "/m.svg";
  CliResult r = runCli({"mappa", "POP2011", "--svg", svg, "--unita", "abitanti", "--scala", "quantili", "--classi", "2",
                        "--sottotitolo", "Umbria, 2011"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = sample.drive.read("m.svg");
  // The signs > and < tie a part to the whole text of an element, so that "N" does not match
  // inside a word. The last part is open at its beginning, as a source may stand before it. With
  // two classes, 135 - 3.028 is the label of one, with a dot between the thousands.
  for (const char* part : {">(1) POP2011<", ">Umbria, 2011<", ">abitanti<", ">135 - 3.028<", ">20 km<", ">N<",
                           " - Elaborazione: Corvana<"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // Without an option the map shows the first row, from Assisi. A row may be named without regard
  // to capitals and a column by its code, 054039 for Perugia; the title says "Da" for a row and
  // "Verso" for a column.
  const struct {
    std::vector<std::string> options;
    const char* title;
  } relations[] = {{{}, ">(1) DISTANZE - Da Assisi<"},
                   {{"--riga", "perugia"}, ">(1) DISTANZE - Da Perugia<"},
                   {{"--colonna", "054039"}, ">(1) DISTANZE - Verso Perugia<"}};
  for (const auto& c : relations) {
    // All three runs write to the same file, which already exists from the map above, so they need
    // --sovrascrivi.
    std::vector<std::string> line{"mappa", "DISTANZE", "--svg", svg, "--sovrascrivi", "--etichette", "no"};
    line.insert(line.end(), c.options.begin(), c.options.end());
    r = runCli(line);
    ASSERT_EQ(r.status, 0) << r.err;
    // The three titles differ, so a picture left over from the turn before would not pass.
    EXPECT_NE(sample.drive.read("m.svg").find(c.title), std::string::npos) << c.title;
  }
}

TEST(Cli, QuestionsAreAnsweredByFlagsAndNoticesDoNotStop) {
  SampleRoot sample;
  // This is read before the run, because the result is saved over its own input.
  const std::string before = sample.drive.read("POP2011.DAT");
  CliResult r = runCli({"calcola", "401", "POP2011", "--costante", "2", "--salva", "POP2011", "--sovrascrivi"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The question still appears on the error stream with the answer the flag gave, so a log shows
  // that a file was replaced and why.
  EXPECT_NE(r.err.find("Ricoprire ?\nSi' (--sovrascrivi)."), std::string::npos) << r.err;
  const std::string after = sample.drive.read("POP2011.DAT");
  ASSERT_EQ(after.size(), before.size());
  float first, doubled;
  // The values begin after the two bytes of the type. At that offset a float is not aligned, hence
  // the copy instead of a cast.
  std::memcpy(&first, before.data() + 2, 4);
  std::memcpy(&doubled, after.data() + 2, 4);
  // Doubling a float is exact, so the comparison needs no tolerance.
  EXPECT_EQ(doubled, 2 * first);

  // The map's picture and the printed table are replaced only when asked.
  for (const std::vector<std::string>& line :
       std::vector<std::vector<std::string>>{{"mappa", "POP2011", "--png", "M.PNG", "--sovrascrivi"},
                                             {"stampa", "POP2011", "--pdf", "M.PDF", "--sovrascrivi"}}) {
    // The old file is one byte long, so anything longer must be the new picture or table. The
    // fourth word of the line is its name.
    sample.drive.write(line[3], "x");
    r = runCli(line);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(sample.drive.read(line[3]).size(), 1u) << line[0];
  }

  // A print of more than 20 pages goes on when asked.
  r = runCli({"stampa", "DISTANZE", "--pdf", "D.PDF", "--continua"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Continuare ?\nSi' (--continua)."), std::string::npos) << r.err;
  EXPECT_GT(sample.drive.read("D.PDF").size(), 1000u);

  // 405 with 250 iterations runs 100 of them after its notice.
  r = runCli({"calcola", "405", "DISTANZE", "POP2011", "POP2011", "--iterazioni", "250", "--salva", "RID"});
  EXPECT_EQ(r.status, 0) << r.err;
  // A number above the limit is a notice and not a refusal: the run goes on with 100 iterations,
  // ends with 0 and saves its result.
  EXPECT_NE(r.err.find("limitato a 100"), std::string::npos) << r.err;
  EXPECT_TRUE(sample.drive.exists("RID.DAT"));
}

TEST(Cli, ScriptStopsAtTheFailingLineAndChecksEveryLineFirst) {
  SampleRoot sample;
  // The three lines are all well formed, so the check before the run lets them through and the
  // missing file shows up only when the second one runs.
  std::string script = writeScript(sample.drive,
                                   "calcola 300 POP2011 --salva UNO\n"
                                   "calcola 300 NESSUNO --salva DUE\n"
                                   "calcola 300 POP2011 --salva TRE\n");
  CliResult r = runCli({"esegui", script});
  EXPECT_EQ(r.status, 1);
  // The sentence is kept by itself because it is expected twice: after the place and the title in
  // the plain message, and alone in the document for programs.
  const std::string missing = "Impossibile aprire il file: NESSUNO.DAT: non c'e' nella cartella " + sample.drive.kab() +
                              " (--radice sceglie un'altra cartella dati)";
  EXPECT_EQ(r.err, "corvana-cli: studio.txt, riga 2: Errore: " + missing + "\n");
  // What ran before the failure stays: the first line's file is not taken back, and the third line
  // is never reached.
  EXPECT_TRUE(sample.drive.exists("UNO.DAT"));
  EXPECT_FALSE(sample.drive.exists("TRE.DAT"));

  // For programs the failure is one document that names the line.
  script = writeScript(sample.drive, "calcola 300 POP2011\ncalcola 300 NESSUNO\n");
  r = runCli({"--json", "esegui", script});
  EXPECT_EQ(r.status, 1);
  const QJsonObject error = jsonDocument(r.err)["errore"].toObject();
  // The line, the file and the message come as separate fields, so a program need not take
  // "studio.txt, riga 2" apart.
  EXPECT_EQ(error["riga"].toInt(), 2);
  EXPECT_EQ(error["file"].toString().toStdString(), "studio.txt");
  EXPECT_EQ(error["messaggio"].toString().toStdString(), missing);

  script = writeScript(sample.drive, "calcola 300 POP2011 --salva QUATTRO\ncalcola 300 POP2011 --presto\n");
  r = runCli({"esegui", script});
  // The status tells the two kinds of stop apart: 2 for a script with a wrong line, which has not
  // begun, and 1 for one that failed on the way.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "corvana-cli: studio.txt, riga 2: calcola: opzione sconosciuta --presto\n");
  // The first line is good and comes first, yet its file is missing: the fault in the second was
  // found before anything ran.
  EXPECT_FALSE(sample.drive.exists("QUATTRO.DAT"));

  // A line is checked whole, its verb's own rules too, before any runs.
  script = writeScript(sample.drive, "calcola 300 POP2011 --salva CINQUE\nmappa POP2011 --png m.png --scala larga\n");
  // Here the option is known and has a value, but not one the verb accepts. This too has to come
  // out in the check beforehand and not when the map's turn comes.
  r = runCli({"esegui", script});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("studio.txt, riga 2: mappa: --scala e' lineare"), std::string::npos) << r.err;
  EXPECT_FALSE(sample.drive.exists("CINQUE.DAT"));
}

TEST(Cli, ProgressLineOnATerminalIsClearedAtTheEnd) {
  SampleRoot sample;
  std::ostringstream out, err;
  // RunCli is called directly, since the helper always says that the error stream is no terminal,
  // and then no progress is shown.
  ASSERT_EQ(cli::RunCli({"calcola", "300", "POP2011", "--salva", "X"}, {out, err, true}), 0);
  const std::string shown = err.str();
  // A carriage return and the code that clears to the end of the line come before the text, so
  // each step is written over the last. The percentage counts the steps already done: 0 of 4 at
  // the first is 0%, 3 of 4 at the fourth is 75%.
  EXPECT_NE(shown.find("\r\033[K[1/4] Caricamento di POP2011 0%"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[4/4] Salva 75%"), std::string::npos) << shown;
  // The last thing written is the clearing, so the terminal's prompt comes back on an empty line.
  EXPECT_TRUE(shown.ends_with("\r\033[K")) << shown;
}

TEST(Cli, StartUpRefusalsEndTheRun) {
  {
    // A root without any register, in a block of its own so that it is gone before the sample
    // takes its place.
    TempDriveRoot empty;
    const CliResult r = runCli({"calcola", "300", "POP2011"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("File COM.DSC mancante"), std::string::npos) << r.err;
  }
  SampleRoot sample;
  // The lock is taken on the current root, so it has to come after the sample and be held until
  // the run is over. It stands for a second program at work on the same data.
  const platform::DriveRootLock other;
  const CliResult r = runCli({"calcola", "300", "POP2011"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("gia' in uso"), std::string::npos) << r.err;
}

TEST(Cli, EveryFurtherConditionIsToldInWords) {
  // This is checked in both directions: a condition without words would refuse a command without
  // saying why, and words without a condition would tell of a rule that is not applied.
  for (const kab::IndicatorDescriptor& d : kab::indicatorTable())
    EXPECT_EQ(d.further.test != nullptr, !kab::conditionText(d).empty()) << d.command;
}

TEST(Cli, CommandsListEveryMenuItemAndJsonIsOneDocument) {
  int items = 0;
  // Entries whose command is 0 are left out, as they start nothing; the list of the verb must have
  // as many entries as remain.
  for (const kab::MenuEntry* e : kab::menuItems(kab::KabMenu())) items += e->command != 0;
  // This runs before any root is made: the list comes from the menu alone and needs no data.
  CliResult r = runCli({"comandi", "--json"});
  ASSERT_EQ(r.status, 0);
  const QJsonArray commands = jsonDocument(r.out)["comandi"].toArray();
  ASSERT_EQ(commands.size(), items);
  for (const QJsonValue& c : commands)
    if (c["numero"].toInt() == 318) {
      // The path joins the names of the menus with " > ". The two operands agree with the refusal
      // of 318 when it is given one.
      EXPECT_EQ(c["menu"].toString().toStdString(), "Indicatore > Di Utilità > Somma");
      EXPECT_EQ(c["operandi"].toArray().size(), 2);
    }

  SampleRoot sample;
  // The switch stands before the verb here and at the end of the line further down; both places
  // must turn the output into a document.
  r = runCli({"--json", "calcola", "316", "POP2011"});
  ASSERT_EQ(r.status, 0) << r.err;
  const QJsonObject list = jsonDocument(r.out);
  EXPECT_EQ(list["comando"].toInt(), 316);
  // The result is not saved, so its rows have to be in the document itself.
  EXPECT_GT(list["righe"].toArray().size(), 0);

  r = runCli({"calcola", "300", "NESSUNO", "--json"});
  EXPECT_EQ(r.status, 1);
  // With --json the failure stays on the error stream, as a document of its own whose field stato
  // repeats the exit status.
  const QJsonObject error = jsonDocument(r.err)["errore"].toObject();
  EXPECT_EQ(error["stato"].toInt(), 1);
  EXPECT_TRUE(error["messaggio"].toString().toStdString().starts_with("Impossibile aprire il file: NESSUNO.DAT: "));

  // Usages and the version too: every line printed with --json is a document,
  // a help switch inside a command file's line as well.
  const std::string script = sample.drive.root() + "/aiuto.txt";
  // Both lines must print a usage: the first by its verb, the second because -helpori is taken as
  // the switch -h with more letters behind it. Status 0 shows that the calculation itself was not
  // tried.
  std::ofstream(script) << "aiuto calcola\ncalcola 300 POP -helpori\n";
  const std::pair<std::vector<std::string>, const char*> documents[] = {{{"--json", "--help"}, "uso"},
                                                                        {{"--json", "aiuto", "mappa"}, "uso"},
                                                                        {{"--json", "calcola", "--help"}, "uso"},
                                                                        {{"--json", "--version"}, "versione"},
                                                                        {{"--json", "esegui", script}, "uso"}};
  for (const auto& [args, key] : documents) {
    r = runCli(args);
    EXPECT_EQ(r.status, 0) << args.back();
    std::istringstream lines(r.out);
    // Each line is parsed alone: the script prints two documents, which together would not be
    // valid JSON, and a document broken over several lines would fail as well.
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(jsonDocument(line).contains(key)) << args.back() << ": " << line;
  }
}

}  // namespace
