/*
 * Runs the import, export and save commands from start to finish on a test drive with a scripted
 * user interface. A test creates an operand, queues the answers for the dialogs in `run.ui`,
 * issues the command, then looks at the message boxes, the operand's values and the files written.
 * Answers have to be queued before the command that takes them. Three formats are covered:
 * comma-separated text, ASCII lines keyed by seven-digit codes, and the binary multicriteria file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "commands/commands.h"
#include "commands/operand_commands.h"
#include "commands/startup.h"
#include "formats/zoning_file.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/session.h"

using testing_support::floatBytes;
using testing_support::int16Bytes;

namespace {

// Four comuni: the first and the third share province 3 and comune 45 in
// two regions; the first has a name outside ASCII (Windows-1252 in the file).
const std::string kRegister =
    "1203045 \"Citt\xe0\"\r\n"
    "1203046 \"Beta\"\r\n"
    "1303045 \"Gamma\"\r\n"
    "1254001 \"UnNomeMoltoLungo\"\r\n";

// A session on the four comuni above. Their order in the register gives the row and column indexes
// used throughout: 0 for 1203045, 1 for 1203046, 2 for 1303045 and 3 for 1254001.
struct Exchange : testing_support::Session {
  Exchange() : testing_support::Session(kRegister, 4) {}
  // A new operand (1 Puntuale, 2 Relazionale) holding these values.
  void add(int type, const std::vector<float>& values) {
    // The type must be queued first, because the command asks for it while it runs.
    ui.dataTypeAnswers = {type};
    command(kab::CMD_OP_NEW);
    // Replaces the whole matrix, size included, so the caller has to pass 4 values for Puntuale
    // and 16, row by row, for Relazionale.
    kab.operands[kab.numOp() - 1].dataMatrix->assign(values.begin(), values.end());
  }
  // Counts for the first operand's window only, the one the imports here write into.
  int refreshes() const { return ui.windows.at(kab.operands[0].dataWindow).refreshes; }
};

constexpr unsigned kExclamation = kab::MB_OK | kab::MB_ICONEXCLAMATION;

}  // namespace

TEST(ImportData, CensusFileFillsPuntualeByProvinceAndComuneCode) {
  Exchange run;
  run.add(1, {-1, 7, 8, 9});
  // Region is not compared: 3/45 is the first such comune, index 0. The
  // fourth comune has no line and keeps its value; 77/1 is no comune.
  run.drive.write("CENSUS.TXT",
                  "\"Citta\",3,45,1200.5,600,600.5\r\n"
                  "\"Beta\",3,46,30,10,20\r\n"
                  "\"Nessuno\",77,1,5,2,3\r\n");
  // The name is given without its extension; this import looks for .TXT.
  run.ui.loadAnswers = {"CENSUS"};
  run.command(kab::CMD_IMPORT);
  EXPECT_TRUE(run.ui.boxes.empty());
  // The first number after the codes is the one stored; the two after it are not used.
  EXPECT_EQ(run.values(), (std::vector<float>{1200.5f, 30, 8, 9}));
  EXPECT_EQ(run.refreshes(), 1);
  // The wait cursor has been put back as many times as it was set.
  EXPECT_EQ(run.ui.waitDepth, 0);
}

// Imported values are in no file: closing the window asks first, and Salva
// writes them into the loaded file; a refused import leaves the operand as loaded.
TEST(ImportData, ImportedValuesAreAskedAboutOnCloseAndSaved) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "imported");
    Exchange run;
    // An operand file is a 16-bit number followed by the values as floats.
    run.drive.write("POP.DAT", int16Bytes(0) + testing_support::floatsBytes({1, 2, 3, 4}));
    run.ui.opLoadAnswers = {{"POP"}};
    run.command(kab::CMD_OP_LOAD);
    // The refused variant is a flow line, which does not fit a Puntuale operand.
    run.drive.write("CENSUS.TXT", refused ? "3,45,3,46,1\r\n" : "\"Citta\",3,45,1200.5,600,600.5\r\n");
    run.ui.loadAnswers = {"CENSUS"};
    run.command(kab::CMD_IMPORT);
    // A refused import has shown its own message, which must not be counted with the question
    // asked on closing.
    run.ui.boxes.clear();
    run.ui.boxAnswers = {kab::IDCANCEL};
    // Cancel keeps the window open, so the answer is false after an import. After a refusal
    // nothing has changed and closing is allowed without a question.
    EXPECT_EQ(kab::MayCloseOperand(run.kab, run.ui, 0), refused);
    EXPECT_EQ(run.ui.boxes.size(), refused ? 0u : 1u);
    run.command(kab::CMD_OP_SAVE);
    run.ui.opLoadAnswers = {{"POP"}};
    // Loads the file again as operand 1, so the values compared below come from the disk and not
    // from the memory of operand 0.
    run.command(kab::CMD_OP_LOAD);
    EXPECT_EQ(run.values(1), (std::vector<float>{refused ? 1 : 1200.5f, 2, 3, 4}));
  }
}

TEST(ImportData, FlowFileFillsRelazionaleAndSkipsProvince99) {
  Exchange run;
  run.add(2, std::vector<float>(16, 0));
  run.drive.write("FLOWS.TXT",
                  "3,46,54,1,12.25\r\n"  // (1, 3)
                  "54,1,3,45,4\r\n"      // (3, 0)
                  "99,1,3,45,100\r\n"    // skipped
                  "3,45,99,0,100\n"      // skipped; a lone line feed ends a line too
                  "3,46,3,46,-2.5");     // (1, 1), a last line without its end
  run.ui.loadAnswers = {"FLOWS"};
  run.command(kab::CMD_IMPORT);
  EXPECT_TRUE(run.ui.boxes.empty());
  // The index is origin * 4 + destination: 3/46 is comune 1 and 54/1 is comune 3, so the first
  // line goes to 1 * 4 + 3 = 7.
  std::vector<float> expected(16, 0);
  expected[1 * 4 + 3] = 12.25f;
  expected[3 * 4 + 0] = 4;
  expected[1 * 4 + 1] = -2.5f;
  EXPECT_EQ(run.values(), expected);
}

// The first line decides whether the file is of the operand's kind; if it is not, nothing is
// stored.
TEST(ImportData, FirstLineMustFitTheOperandType) {
  struct Case {
    const char* name;
    int type;
    std::string firstLine;
  } cases[] = {{"flows into Puntuale", 1, "3,45,3,46,1\r\n"}, {"census into Relazionale", 2, "\"A\",3,45,1,1,1\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange run;
    run.add(c.type, std::vector<float>(c.type == 1 ? 4 : 16, 5));
    run.drive.write("WRONG.TXT", c.firstLine);
    run.ui.loadAnswers = {"WRONG"};
    run.command(kab::CMD_IMPORT);
    // This caption ends in dots, while the one for a badly formed line does not.
    run.expectBox("Tipo di dati non valido", "Importa Operando...", kExclamation);
    EXPECT_EQ(run.values(), std::vector<float>(c.type == 1 ? 4 : 16, 5));
  }
}

// Lines are stored as they are read, so an error keeps the values before it and drops everything
// after it. In the flow case the 2 at (0, 1) stays, and the good third line never reaches (0, 0).
// A first line of the right kind but too short is a format error, not a wrong type.
TEST(ImportData, BadLineStopsAndKeepsWhatWasStored) {
  struct Case {
    const char* name;
    int type;
    std::string text;
    std::vector<float> expected;
  } cases[] = {
      {"census, too few fields", 1, "\"A\",3,45,1\r\n", {0, 0, 0, 0}},
      {"census, a comma in the name ends the first field", 1, "\"A, B\",3,45,1,2,3\r\n", {0, 0, 0, 0}},
      {"census, no comma after the first line", 1, "\"A\",3,45,1,2,3\r\n\"B\" 3 46\r\n", {1, 0, 0, 0}},
      {"flow, a text field", 2, "3,45,3,46,2\r\nx,1,2,3,4\r\n3,45,3,45,9\r\n", {0, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange run;
    run.add(c.type, std::vector<float>(c.type == 1 ? 4 : 16, 0));
    run.drive.write("BAD.TXT", c.text);
    run.ui.loadAnswers = {"BAD"};
    run.command(kab::CMD_IMPORT);
    run.expectBox("Formato file non valido", "Importa Operando", kExclamation);
    const kab::Block got = run.values();
    // Only the first four values are compared, which is the whole of a Puntuale operand but just
    // the first row of a Relazionale one.
    EXPECT_EQ(std::vector<float>(got.begin(), got.begin() + 4), c.expected);
    // The window is redrawn after a failure as well, since part of the file may already be in the
    // operand.
    EXPECT_EQ(run.refreshes(), 1);
  }
}

TEST(ImportData, MissingFileAsksAgainAndCancelImportsNothing) {
  Exchange run;
  run.add(1, {1, 2, 3, 4});
  run.drive.write("REAL.TXT", "\"A\",3,46,50,0,0\r\n");
  // All three are used by one command, which asks again after each refusal. The second leads to a
  // file that does exist, so it can only be refused for its form.
  run.ui.loadAnswers = {"GONE", "../KAB/REAL", "REAL"};
  run.command(kab::CMD_IMPORT);
  ASSERT_EQ(run.ui.boxes.size(), 2u);  // a name that leaves the folder is refused as a name
  EXPECT_EQ(run.ui.boxes[0].text, "Il file specificato non esiste");
  EXPECT_EQ(run.ui.boxes[1].text, "Nome del file non valido.");
  for (const auto& box : run.ui.boxes) {
    EXPECT_EQ(box.caption, "Errore");
    EXPECT_EQ(box.flags, kExclamation);
  }
  EXPECT_EQ(run.values(), (std::vector<float>{1, 50, 3, 4}));
  run.ui.boxes.clear();
  run.command(kab::CMD_IMPORT);  // no answer: LOADBOX cancelled
  EXPECT_TRUE(run.ui.boxes.empty());
  EXPECT_EQ(run.refreshes(), 2);
}

// Back per comune after a conversion (which the menu offers only without
// operands, but a caller may set the mode itself), operand 1 keeps its rows
// per zone: the comune files neither go into it nor come out of it, or
// comuni and zones would be taken for one another.
TEST(Exchange, OperandWithoutARowPerComuneIsRefused) {
  struct Case {
    const char* name;
    int type;
    int command;
    const char* caption;
  } cases[] = {
      {"census into zones", 1, kab::CMD_IMPORT, "Importa Operando..."},
      {"flows into zones", 2, kab::CMD_IMPORT, "Importa Operando..."},
      {"ASCII into zones", 1, kab::CMD_IMPORT_ASCII, "Importa ASCII"},
      {"ASCII pairs into zones", 2, kab::CMD_IMPORT_ASCII, "Importa ASCII"},
      {"ASCII out of zones", 1, kab::CMD_EXPORT_ASCII, "Esportazione ASCII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange run;
    kab::Zoning zoning;
    zoning.extension = "DZ";
    zoning.names = {"Ovest", "Est"};
    // Comuni 0 and 1 go to zone 0, comuni 2 and 3 to zone 1.
    for (int k = 0; k < 4; ++k) zoning.zonIndex[k] = k / 2;
    ASSERT_TRUE(kab::writeZoningFile("DUE.KAB", zoning, run.kab.numCom));
    // The operand has to exist before the zoning is loaded, as it is the change to zones that
    // reduces its rows.
    run.add(c.type, std::vector<float>(c.type == 1 ? 4 : 16, 1));
    run.ui.loadAnswers = {"DUE"};
    run.command(kab::CMD_PER_MACROZONE);
    // Puts the mode back to comuni by hand; the operand's matrix is not converted back and stays
    // on two zones.
    run.kab.zonType = 0;
    run.kab.numZon = run.kab.numCom;
    run.kab.currExt = "DAT";
    const kab::Block perZone = run.values();
    // Two zones leave 2 values for Puntuale and 2 * 2 for Relazionale.
    ASSERT_EQ(perZone.size(), c.type == 1 ? 2u : 4u);
    // Both input files are well formed and name known comuni, so the operand's size is the only
    // reason left to refuse them.
    run.drive.write("IN.TXT", c.type == 1 ? "\"Beta\",3,46,30,10,20\r\n" : "3,46,3,45,7\r\n");
    run.drive.write("IN.ASC", c.type == 1 ? "1203046 30\r\n" : "1203046 1203045 7\r\n");
    // Answers for loading and for naming are both queued, since the same loop runs imports and an
    // export.
    run.ui.loadAnswers = {"IN"};
    run.ui.nameAnswers = {"out"};
    run.command(c.command);
    run.expectBox("Tipo di dati non valido", c.caption, kExclamation);
    EXPECT_EQ(run.values(), perZone);
    // The refused export must not leave even an empty file behind.
    EXPECT_FALSE(run.drive.exists("OUT.ASC"));
  }
}

TEST(ExportAscii, LinesOfSevenDigitCodesAndFourteenWideValues) {
  Exchange run;
  run.add(1, {2.5f, -1, 123456.789f, 0});
  run.ui.nameAnswers = {"dati"};
  run.command(kab::CMD_EXPORT_ASCII);
  EXPECT_TRUE(run.ui.boxes.empty());
  EXPECT_EQ(run.ui.namePrompts[0].caption, "Esportazione ASCII");
  EXPECT_EQ(run.ui.namePrompts[0].prompt, "Nome file:");
  EXPECT_EQ(run.ui.namePrompts[0].editLen, 8);
  // The typed name is put in capitals. A line is the code, a space and the value in 14 columns
  // with four decimals. The third value ends in .7891 because the float nearest to 123456.789 is
  // 123456.7890625.
  EXPECT_EQ(run.drive.read("DATI.ASC"),
            "1203045         2.5000\r\n"
            "1203046        -1.0000\r\n"
            "1303045    123456.7891\r\n"
            "1254001         0.0000\r\n");
}

TEST(ExportAscii, RelazionalePairsRowMajor) {
  Exchange run;
  std::vector<float> flows(16);
  for (int k = 0; k < 16; ++k) flows[k] = k * 0.5f;
  run.add(2, flows);
  run.ui.nameAnswers = {"od"};
  run.command(kab::CMD_EXPORT_ASCII);
  const std::string text = run.drive.read("OD.ASC");
  // A pair line takes 7 + 1 + 7 + 1 + 14 characters and 2 for its end, 32 in all, so line k starts
  // at 32 * k.
  EXPECT_EQ(text.substr(0, 2 * 32),
            "1203045 1203045         0.0000\r\n"
            "1203045 1203046         0.5000\r\n");
  EXPECT_EQ(text.size(), 16u * 32);
  // The last of the 16 pairs is 15 * 0.5 = 7.5.
  EXPECT_EQ(text.substr(15 * 32), "1254001 1254001         7.5000\r\n");
}

TEST(ImportAscii, RoundTripKeepsFourDecimals) {
  struct Case {
    const char* name;
    int type;
    int size;
  } cases[] = {{"Puntuale", 1, 4}, {"Relazionale", 2, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange run;
    std::vector<float> values(static_cast<std::size_t>(c.size));
    // Thirds, quarters and the like, so that rounding to four decimals does change some of the
    // values.
    for (int k = 0; k < c.size; ++k) values[k] = 1.0f / (k + 3) + k;
    run.add(c.type, values);
    run.ui.nameAnswers = {"giro"};
    run.command(kab::CMD_EXPORT_ASCII);
    *run.kab.operands[0].dataMatrix = kab::Block(values.size(), 0);
    // The matrix has just been cleared, so whatever is found afterwards was read from the file.
    run.ui.loadAnswers = {"GIRO"};
    run.command(kab::CMD_IMPORT_ASCII);
    EXPECT_TRUE(run.ui.boxes.empty());
    for (int k = 0; k < c.size; ++k) {
      char rounded[40];
      std::snprintf(rounded, sizeof rounded, "%.4f", values[k]);
      // The expected value takes the same path as the file, float to four decimals and back to
      // float, so the comparison can be exact.
      EXPECT_EQ(run.values()[k], std::strtof(rounded, nullptr)) << k;
    }
    EXPECT_EQ(run.refreshes(), 1);
  }
}

// A first line that does not have the operand's layout is a wrong type, and nothing is stored. The
// same fault further down is a format error. A well-formed line with an unknown code has its own
// message, which shows the code taken apart: 1299001 is region 12, province 99, comune 1.
TEST(ImportAscii, FailuresStopWithTheirMessages) {
  struct Case {
    const char* name;
    int type;
    std::string text;
    std::string message;
    const char* caption;
    unsigned flags;
    // 3.5 shows that the first line was stored before a later one failed; 0 shows that the file
    // was turned away at once.
    float firstValue;  // of operand 1 afterwards
  } cases[] = {
      {"pair line into Puntuale: first line", 2, "1203045 3.5\r\n", "Tipo di dati non valido", "Importa ASCII",
       kExclamation, 0},
      {"too few fields", 1, "1203045 3.5\r\n1203046\r\n", "Formato file non valido", "Importa ASCII", kExclamation,
       3.5f},
      {"unknown comune", 1, "1203045 3.5\r\n1299001 1\r\n", "Dati non validi: \nRegione=12 Provincia=99 Comune=1",
       "Importa ASCII", kab::MB_OK | kab::MB_ICONHAND, 3.5f},
      {"unknown pair", 2, "1203045 1203045 3.5\r\n1203045 0101001 2\r\n",
       "Dati non validi: \nRegione1=12 Provincia1=3 Comune1=45\nRegione2=1 Provincia2=1 Comune2=1", "Importa ASCII",
       kab::MB_OK | kab::MB_ICONHAND, 3.5f},
      {"too few pair fields", 2, "1203045 1203045 3.5\r\n1203045 1203046\r\n", "Formato file non valido",
       "Importa ASCII", kExclamation, 3.5f},
      // Each kind is known by its layout, also where the other's format could read it.
      {"flow file into Puntuale", 1, "1203045 1203046     2.0000\r\n", "Tipo di dati non valido", "Importa ASCII",
       kExclamation, 0},
      {"Puntuale file into Relazionale", 2, "1203045    27377.0000\r\n1203046        5.0000\r\n",
       "Tipo di dati non valido", "Importa ASCII", kExclamation, 0},
      {"a first line of neither kind", 1, "12 03 045 3\r\n", "Tipo di dati non valido", "Importa ASCII", kExclamation,
       0},
      {"a pair line after Puntuale lines", 1, "1203045 3.5\r\n1203046 1203045 1\r\n", "Formato file non valido",
       "Importa ASCII", kExclamation, 3.5f},
      {"a Puntuale line after pair lines", 2, "1203045 1203045 3.5\r\n1203045    27377.0000\r\n",
       "Formato file non valido", "Importa ASCII", kExclamation, 3.5f},
      {"a value with a decimal comma", 1, "1203045 3.5\r\n1203046 2,5\r\n", "Formato file non valido", "Importa ASCII",
       kExclamation, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange run;
    run.add(c.type, std::vector<float>(c.type == 1 ? 4 : 16, 0));
    run.drive.write("IN.ASC", c.text);
    run.ui.loadAnswers = {"IN"};
    run.command(kab::CMD_IMPORT_ASCII);
    run.expectBox(c.message, c.caption, c.flags);
    EXPECT_EQ(run.values()[0], c.firstValue);
  }
}

// The seven-digit code includes the region, so unlike the census import this one tells 1203045
// from 1303045. The lines need not follow the register's order either.
TEST(ImportAscii, SameProvinceAndComuneInAnotherRegionIsAnotherComune) {
  Exchange run;
  run.add(1, {0, 0, 0, 0});
  run.drive.write("REG.ASC", "1303045 7\r\n1203045   8.125\r\n");
  run.ui.loadAnswers = {"REG"};
  run.command(kab::CMD_IMPORT_ASCII);
  EXPECT_TRUE(run.ui.boxes.empty());
  EXPECT_EQ(run.values(), (std::vector<float>{8.125f, 0, 7, 0}));
}

TEST(ExportData, RowNamesInWindows1252AndValues) {
  Exchange run;
  run.add(1, {1.5f, -1, 0, 1e7f});
  run.ui.nameAnswers = {"Misto"};  // taken as typed
  run.command(kab::CMD_EXPORT);
  EXPECT_EQ(run.ui.namePrompts[0].caption, "Esportazione operando");
  // Text exports write six decimals and keep the register's own bytes for the names, so the
  // accented letter is still the single byte E0.
  EXPECT_EQ(run.drive.read("Misto.OUT"),
            "\"Citt\xe0\",1.500000\r\n"
            "\"Beta\",-1.000000\r\n"
            "\"Gamma\",0.000000\r\n"
            "\"UnNomeMoltoLungo\",10000000.000000\r\n");
}

TEST(ExportData, RelazionaleOneLinePerPair) {
  Exchange run;
  std::vector<float> flows(16, 0);
  flows[0 * 4 + 1] = 2;
  flows[3 * 4 + 2] = 0.25f;
  run.add(2, flows);
  run.ui.nameAnswers = {"flussi"};
  run.command(kab::CMD_EXPORT);
  const std::string text = run.drive.read("flussi.OUT");
  // The inner search finds the end of the first line and the outer one the end of the second, so
  // exactly two lines are compared.
  EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2),
            "\"Citt\xe0\",\"Citt\xe0\",0.000000\r\n\"Citt\xe0\",\"Beta\",2.000000\r\n");
  // The line end in front ties the match to the start of a line.
  EXPECT_NE(text.find("\r\n\"UnNomeMoltoLungo\",\"Gamma\",0.250000\r\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
}

TEST(Exports, ExistingFileAsksBeforeItIsReplaced) {
  struct Case {
    const char* name;
    int command;
    // The text export keeps the name as typed, while the ASCII export puts it in capitals; the old
    // file has to be created under the exact name.
    std::string fileName;
  } cases[] = {{"text export", kab::CMD_EXPORT, "abc.OUT"}, {"ASCII export", kab::CMD_EXPORT_ASCII, "ABC.ASC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange run;
    run.add(1, {1, 2, 3, 4});
    run.drive.write(c.fileName, "old");
    // One name and one reply for each of the two commands: the first is told No, the second Yes.
    run.ui.nameAnswers = {"abc", "abc"};
    run.ui.boxAnswers = {kab::IDNO, kab::IDYES};
    run.command(c.command);
    // After No the old file must be untouched, not emptied and then abandoned.
    EXPECT_EQ(run.drive.read(c.fileName), "old");
    run.command(c.command);
    ASSERT_EQ(run.ui.boxes.size(), 2u);
    EXPECT_EQ(run.ui.boxes[1].text, "Il file " + c.fileName + " esiste gia'.\nRicoprire ?");
    EXPECT_EQ(run.ui.boxes[1].caption, "Esportazione dati");
    EXPECT_EQ(run.ui.boxes[1].flags, kab::MB_YESNO | kab::MB_ICONQUESTION);
    EXPECT_NE(run.drive.read(c.fileName), "old");
  }
}

TEST(Exports, FileThatCannotBeCreated) {
  struct Case {
    const char* name;
    std::string typed;
  } cases[] = {{"a directory of that name", "busy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange run;
    run.add(1, {1, 2, 3, 4});
    // A folder already has the name of the output file, so opening it for writing cannot succeed.
    std::filesystem::create_directory(run.drive.kab() + "/BUSY.ASC");
    run.ui.nameAnswers = {c.typed};
    // Queued in case the command asks about replacing the existing name first; for the same reason
    // only the last box is checked.
    run.ui.boxAnswers = {kab::IDYES};
    run.command(kab::CMD_EXPORT_ASCII);
    ASSERT_FALSE(run.ui.boxes.empty());
    EXPECT_EQ(run.ui.boxes.back().text, "Impossibile creare il file BUSY.ASC: e' una cartella");
    EXPECT_EQ(run.ui.boxes.back().caption, "Errore");
    EXPECT_EQ(run.ui.boxes.back().flags, kExclamation);
    EXPECT_FALSE(std::filesystem::exists(run.drive.root() + "/X.ASC"));
  }
}

TEST(SaveMulti, HeaderNamesAndValuesRowByRow) {
  Exchange run;
  // The multicriteria file goes to this folder when it exists, beside the data folder and not
  // inside it.
  std::filesystem::create_directory(run.drive.root() + "/MULTI");
  run.add(1, {1, 2, 3, 4});
  run.add(1, {10, 20, 30, 40});
  run.kab.operands[0].dataNames[0] = "POP";
  run.kab.operands[1].dataNames[0] = "ADDETTI";
  run.ui.nameAnswers = {"crit"};
  run.command(kab::CMD_SAVE_MULTI);
  EXPECT_TRUE(run.ui.boxes.empty());
  EXPECT_EQ(run.ui.namePrompts[0].caption, "Esportazione Multicriteri");
  // Names take 15 bytes filled up with zeros. The name passed in must not be longer, or the
  // unsigned subtraction would wrap around.
  auto field = [](const std::string& name) { return name + std::string(15 - name.size(), '\0'); };
  // Three 16-bit numbers: 4 comuni, 2 operands and a zero.
  std::string expected = int16Bytes(4) + int16Bytes(2) + int16Bytes(0);
  expected += field("Citt\xe0") + field("Beta") + field("Gamma") + field("UnNomeMoltoLun");  // cut to 14
  expected += field("POP") + field("ADDETTI");
  // The operands alternate within each comune: both values of the first comune, then both of the
  // second, and so on.
  for (float v : {1.f, 10.f, 2.f, 20.f, 3.f, 30.f, 4.f, 40.f}) expected += floatBytes(v);
  // Read directly and in binary mode, because the file lies outside the data folder and its bytes
  // must not be translated.
  std::ifstream in(run.drive.root() + "/MULTI/CRIT.MCR", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, expected);
  // The data directory is the current one again.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(run.drive.kab()));
}

TEST(SaveMulti, WithoutMultiFolderTheFileGoesToTheDataFolder) {
  Exchange run;
  run.add(1, {1, 2, 3, 4});
  run.drive.write("M.MCR", "old");
  run.ui.nameAnswers = {"m", "m"};
  // No first, then Yes: the question about replacing also applies in the data folder.
  run.ui.boxAnswers = {kab::IDNO, kab::IDYES};
  run.command(kab::CMD_SAVE_MULTI);
  run.expectBox("Il file M.MCR esiste gia'.\nRicoprire ?", "Esportazione dati", kab::MB_YESNO | kab::MB_ICONQUESTION);
  EXPECT_EQ(run.drive.read("M.MCR"), "old");
  run.command(kab::CMD_SAVE_MULTI);  // Yes
  // 6 bytes of header, five names of 15 (four comuni and one operand) and four floats of 4 make
  // 97.
  EXPECT_EQ(run.drive.read("M.MCR").size(), 6u + 15 * 5 + 4 * 4);
  // The missing folder is not created by saving.
  EXPECT_FALSE(std::filesystem::exists(run.drive.root() + "/MULTI"));
}
