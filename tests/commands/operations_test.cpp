// The operations called directly, with their inputs as arguments: no dialog
// is asked and no box is shown; a refusal comes back with its box.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/commands.h"
#include "commands/csv_commands.h"
#include "commands/exchange_commands.h"
#include "commands/indicator_dispatch.h"
#include "commands/indicator_table.h"
#include "commands/map_commands.h"
#include "commands/operand_commands.h"
#include "commands/operand_filter.h"
#include "commands/operation.h"
#include "commands/zoning_modes.h"
#include "formats/zoning_file.h"
#include "tests/support/drive_root.h"
#include "tests/support/session.h"

using testing_support::floatsBytes;
using testing_support::int16Bytes;

namespace {

// Extends the shared Session with a writer of zoning files and a check that an operation neither
// prompted nor reported by itself.
struct Session : testing_support::Session {
  using testing_support::Session::Session;
  // Writes the zoning file NAME.KAB: zone index per comune.
  void zoning(const std::string& name, std::vector<std::string> zones, std::vector<int> index) {
    kab::Zoning z;
    // This extension is what currExt holds once the zoning has been entered with EnterMacrozones.
    z.extension = "ZN1";
    z.names = std::move(zones);
    // Copies the given indices to the front of zonIndex and leaves the rest at their defaults, so
    // index must not be longer than that array.
    std::copy(index.begin(), index.end(), z.zonIndex.begin());
    // A failed assertion returns from this helper only; the calling test carries on without the
    // file.
    ASSERT_TRUE(kab::writeZoningFile(name + ".KAB", z, kab.numCom));
  }
  // Nothing was asked and nothing shown: the operation took its inputs as given.
  void expectNothingAsked() const {
    // The lists gather everything since the Session began, so a box shown during preparation fails
    // the check too. Filter lists and map name prompts are not covered; the tests concerned look
    // at those themselves.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.namePrompts.empty());
    EXPECT_TRUE(ui.opLoadPatterns.empty());
    EXPECT_EQ(ui.waitDepth, 0);
  }
};

// Adds an operand of `arts` articulations with values that differ from cell to cell.
void addValues(Session& run, int type, int arts) {
  const int z = run.kab.numZon;
  // Cells are comuni times articulations for a Puntuale, and that times the comuni again for a
  // Relazionale: with 3 comuni and 2 articulations, 6 against 18.
  std::vector<float> values(static_cast<std::size_t>(z) * (type == 0 ? arts : arts * z));
  // Runs through 0.5, 1.25, 2, 2.75, 3.5 and starts again after five cells. No value is zero, so a
  // cell that an operation blanked stands out.
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<float>(k % 5) * 0.75f + 0.5f;
  testing_support::addOperand(run.kab, run.ui, type, arts, std::move(values));
}

// An Outcome is empty on success and holds the box on refusal, which is why EXPECT_FALSE around an
// operation in these tests means that it worked. The assertion comes first because the text of an
// empty Outcome must not be read.
void expectRefusal(const kab::Outcome& outcome, const std::string& text, const std::string& caption) {
  ASSERT_TRUE(outcome.has_value()) << text;
  EXPECT_EQ(outcome->text, text);
  EXPECT_EQ(outcome->caption, caption);
}

}  // namespace

TEST(OperandOperations, MakeAndLoadTakeTheTypeAndTheFiles) {
  Session run(2);
  run.writeOperand("A.DAT", 1, {1, 2, 3, 4});
  run.writeOperand("b.dat", 1, {5, 6, 7, 8});
  // The type is given as a dataType constant, not as the dialog answer, which is one higher.
  EXPECT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kRelazionale));
  EXPECT_FALSE(kab::LoadOperandFiles(run.kab, run.ui, {"A", "B"}));
  run.expectNothingAsked();
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.kab.operands[0].dataType, kab::kRelazionale);
  EXPECT_EQ(run.values(0), std::vector<float>(4, 0.0f));
  EXPECT_EQ(run.values(1), (std::vector<float>{1, 2, 5, 6, 3, 4, 7, 8}));
  EXPECT_EQ(run.kab.operands[1].numArt, 2);
  EXPECT_EQ(run.ui.title(1), "(2) (articolato)");
}

TEST(OperandOperations, RefusalsComeBackWithTheirBoxAndLeaveTheTable) {
  Session run(2);
  run.writeOperand("P.DAT", 0, {1, 2});
  run.writeOperand("R.DAT", 1, {1, 2, 3, 4});
  struct Case {
    std::vector<std::string> files;
    const char* text;
    const char* caption;
  };
  // None of the eleven names A to K exists on disk, yet the refusal is about their number, so the
  // count is checked before a file is opened. Likewise "A B" is refused as a name and not as a
  // file that cannot be opened.
  const Case cases[] = {
      {{}, "Selezionare da 1 a 10 file", "Caricamento Operando"},
      {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"}, "Selezionare da 1 a 10 file", "Caricamento Operando"},
      {{"A B"}, "Nome del file non valido.", "Caricamento Operando"},
      {{"NONE"}, "Impossibile aprire il file: NONE.DAT", ""},
      {{"P", "R"}, "Errore : i dati devono essere\ntutti dello stesso tipo", "Caricamento Operando"},
  };
  for (const Case& c : cases) expectRefusal(kab::LoadOperandFiles(run.kab, run.ui, c.files), c.text, c.caption);
  EXPECT_EQ(run.kab.numOp(), 0);
  // Fills the table to its limit of three. P.DAT is a good file, so its refusal below can come
  // only from the full table.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  expectRefusal(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale), "Raggiunto numero max di operandi", "");
  expectRefusal(kab::LoadOperandFiles(run.kab, run.ui, {"P"}), "Raggiunto numero max di operandi", "");
  EXPECT_EQ(run.kab.numOp(), 3);
  // The refusals were returned, not shown: putting the box on screen is left to the caller.
  run.expectNothingAsked();
}

TEST(OperandOperations, SaveTakesTheNameAndWhetherToReplace) {
  Session run(2);
  run.writeOperand("OLD.DAT", 0, {9, 9});
  const std::string old = run.drive.read("OLD.DAT");
  ASSERT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  // No question means that the name is free. When one is needed, the caller asks it and passes the
  // answer on as the last argument of SaveOperandAs.
  EXPECT_EQ(kab::replaceQuestion(run.kab, "NEW"), std::nullopt);
  EXPECT_EQ(kab::replaceQuestion(run.kab, "old"), "Il file OLD.DAT esiste gia'.\nRicoprire ?");

  // Without leave to replace, the refusal is the first sentence of the question, and the file
  // stays as it was.
  expectRefusal(kab::SaveOperandAs(run.kab, run.ui, 0, "OLD", false), "Il file OLD.DAT esiste gia'.",
                "Salvataggio dati");
  // Leave to replace does not help an invalid name.
  expectRefusal(kab::SaveOperandAs(run.kab, run.ui, 0, "A B", true), "Nome del file non valido.", "Salvataggio dati");
  EXPECT_EQ(run.drive.read("OLD.DAT"), old);
  EXPECT_EQ(run.ui.title(0), "(1) <senza nome>");

  EXPECT_FALSE(kab::SaveOperandAs(run.kab, run.ui, 0, "NEW", false));
  EXPECT_EQ(run.drive.read("NEW.DAT"), int16Bytes(0) + floatsBytes({0, 0}));
  EXPECT_EQ(run.ui.title(0), "(1) NEW");
  EXPECT_FALSE(kab::SaveOperandAs(run.kab, run.ui, 0, "OLD", true));
  EXPECT_EQ(run.drive.read("OLD.DAT"), int16Bytes(0) + floatsBytes({0, 0}));
  // Saving under a second name renames the operand; NEW.DAT remains on disk but no longer belongs
  // to it.
  EXPECT_EQ(run.kab.operands[0].dataNames[0], "OLD");
  run.expectNothingAsked();

  run.writeOperand("B.DAT", 0, {1, 2});
  run.writeOperand("C.DAT", 0, {3, 4});
  ASSERT_FALSE(kab::LoadOperandFiles(run.kab, run.ui, {"B", "C"}));
  // savable gives the same refusal that SaveOperandAs gives, so a caller can find out before
  // asking for a name.
  expectRefusal(kab::savable(run.kab, 1),
                "Un operando di 2 articolazioni non si salva: si salvano solo gli operandi di una articolazione",
                "Salvataggio dati");
  expectRefusal(kab::SaveOperandAs(run.kab, run.ui, 1, "D", true),
                "Un operando di 2 articolazioni non si salva: si salvano solo gli operandi di una articolazione",
                "Salvataggio dati");
  EXPECT_FALSE(run.drive.exists("D.DAT"));
}

TEST(IndicatorOperations, TheAnswerToTheQuestionIsAnArgument) {
  Session run(3);
  addValues(run, kab::kPuntuale, 2);
  EXPECT_FALSE(kab::RunIndicator(run.kab, run.ui, kab::CMD_PROD_VETT_COST, 2.5));
  run.expectNothingAsked();
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.kab.theConstant, 2.5f);
  // The expected product is formed in double and then rounded to float, and compared exactly.
  // Doing the arithmetic in another precision could differ in the last bit.
  for (std::size_t k = 0; k < run.values(0).size(); ++k)
    EXPECT_EQ(run.values(1)[k], static_cast<float>(double(run.values(0)[k]) * 2.5));

  // Without an answer the last constant is used, as "Annulla" leaves it.
  run.ui.destroyWindow(run.kab.operands[1].dataWindow);
  EXPECT_FALSE(kab::RunIndicator(run.kab, run.ui, kab::CMD_PROD_VETT_COST));
  EXPECT_EQ(run.kab.theConstant, 2.5f);
  EXPECT_EQ(run.kab.numOp(), 2);
}

TEST(IndicatorOperations, IterationsAreLimitedWithANotice) {
  // 250 is cut to 100 with a notice, -5 is raised to 0 without one, and 7 passes unchanged.
  const struct {
    double asked;
    int counter;
    std::size_t notices;
  } cases[] = {{250, 100, 1}, {-5, 0, 0}, {7, 7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    Session run(3);
    addValues(run, kab::kRelazionale, 1);
    addValues(run, kab::kPuntuale, 1);
    addValues(run, kab::kPuntuale, 1);
    // Limiting the number is not a refusal: the operation succeeds, and the notice is shown
    // through the UI instead of being returned.
    EXPECT_FALSE(kab::RunIndicator(run.kab, run.ui, kab::CMD_REDISTR, c.asked));
    EXPECT_EQ(run.kab.theCounter, c.counter);
    ASSERT_EQ(run.ui.boxes.size(), c.notices);
    if (c.notices) {
      EXPECT_EQ(run.ui.boxes[0].text, "Il valore del numero di iterazioni\ne' stato limitato a 100");
      EXPECT_EQ(run.ui.boxes[0].flags, kab::MB_OK | kab::MB_ICONINFORMATION);
    }
    EXPECT_TRUE(run.ui.namePrompts.empty());
    // The three inputs stay and the result becomes a fourth operand, so the limit of three that
    // stops MakeOperand does not stop this result. A count of 0 iterations still yields one.
    EXPECT_EQ(run.kab.numOp(), 4);
  }
}

TEST(IndicatorOperations, RefusedAsTheMenuRulesRefuseTheItem) {
  Session run(3);
  addValues(run, kab::kPuntuale, 2);
  // The text is the refusal sentence of the menu rules with the command number in front, and the
  // caption is the name of the operation.
  expectRefusal(kab::RunIndicator(run.kab, run.ui, kab::CMD_SOMMA),
                "Comando 318 non disponibile: vuole 2 operandi (ci sono: 1^ Puntuale di 2 articolazioni)", "Somma");
  // Unlike RunIndicator, a statistic that does not apply gives no reason, just an empty list.
  EXPECT_TRUE(kab::StatisticLines(run.kab, kab::CMD_MIN_MAX_MAT).empty());  // a Relazionale one
  EXPECT_EQ(run.kab.numOp(), 1);
  run.expectNothingAsked();
}

// A composite runs its chain without the router; a list statistic gives the
// lines the window shows.
TEST(IndicatorOperations, CompositesAndListStatistics) {
  Session run(4);
  addValues(run, kab::kRelazionale, 2);
  addValues(run, kab::kPuntuale, 1);
  EXPECT_FALSE(kab::RunIndicator(run.kab, run.ui, kab::CMD_COMPOSITE_ACCESSIBILITY));
  // Two operands went in and one is left: the chain consumes its inputs and keeps its result
  // alone. The window count below confirms that no intermediate window stays open.
  ASSERT_EQ(run.kab.numOp(), 1);
  EXPECT_EQ(run.kab.operands[0].numArt, 1);
  EXPECT_EQ(run.ui.windows.size(), 1u);

  const std::vector<std::string> lines = kab::StatisticLines(run.kab, kab::CMD_MED_VAR_DEV);
  EXPECT_FALSE(lines.empty());
  // Asking for the lines opens no window; the command that follows does, and must show the very
  // same lines.
  EXPECT_TRUE(run.ui.listWindows.empty());
  run.command(kab::CMD_MED_VAR_DEV);
  ASSERT_EQ(run.ui.listWindows.size(), 1u);
  EXPECT_EQ(run.ui.listWindows[0], lines);
  run.expectNothingAsked();
}

// A switch is set as asked, whatever it was; its menu item turns it over.
TEST(IndicatorOperations, SwitchesAreSetAsAsked) {
  Session run(2);
  // Setting the same value twice tells setting from turning over, which would end at 0 here.
  for (int k = 0; k < 2; ++k) kab::SetSwitch(run.kab, run.ui, kab::CMD_IGNORE_DIAG, true);
  EXPECT_EQ(run.kab.ignoreDiag, 1);
  EXPECT_TRUE(run.ui.checks.at(kab::CMD_IGNORE_DIAG));
  kab::SetSwitch(run.kab, run.ui, kab::CMD_IGNORE_NULL, false);
  EXPECT_EQ(run.kab.ignoreNull, 0);
  EXPECT_FALSE(run.ui.checks.at(kab::CMD_IGNORE_NULL));
  // Through the router the same switch is turned over, from 1 to 0, and its check mark has to
  // follow.
  run.command(kab::CMD_IGNORE_DIAG);
  EXPECT_EQ(run.kab.ignoreDiag, 0);
  EXPECT_FALSE(run.ui.checks.at(kab::CMD_IGNORE_DIAG));
  // Turning one switch over must leave the other alone.
  EXPECT_EQ(run.kab.ignoreNull, 0);
}

TEST(IndicatorOperations, AnswersReadAsTheNameBoxReadsThem) {
  using kab::Question;
  // An answer that cannot be read comes back as an empty optional. A number of iterations may have
  // blanks around it, as " 7 " does, but "2,5" is rejected rather than cut to 2.
  const struct {
    Question question;
    const char* typed;
    std::optional<double> value;
  } cases[] = {
      {Question::Constant, "0.5", 0.5},
      {Question::Constant, "abc", std::nullopt},
      {Question::Iterations, " 7 ", 7.0},
      {Question::Iterations, "2,5", std::nullopt},
      {Question::Iterations, "abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kab::readAnswer(c.question, c.typed), c.value) << c.typed;
  EXPECT_EQ(kab::questionCaption(*kab::findIndicator(kab::CMD_PROD_VETT_COST)), "Prodotto Vettore x Costante");
  EXPECT_EQ(kab::questionCaption(*kab::findIndicator(kab::CMD_REDISTR)), "Redistribuzione Marginali");
}

TEST(ZoningOperations, MacrozonesTakeTheZoningAndTheConversion) {
  Session run(3);
  // Comuni 1 and 3 go to Nord and comune 2 to Sud, since the indices count from zero.
  run.zoning("DUE", {"Nord", "Sud"}, {0, 1, 0});
  addValues(run, kab::kPuntuale, 1);
  // Kept aside because, after the change of mode, the operand holds one value per macrozone and
  // the original three are needed for the expectation.
  const kab::Block comuni = run.values(0);
  // The conversion has to be chosen before the mode is entered, as entering it is what merges the
  // values.
  kab::SetConversion(run.kab, run.ui, kab::kByMean);
  EXPECT_FALSE(kab::EnterMacrozones(run.kab, run.ui, "DUE"));
  run.expectNothingAsked();
  EXPECT_EQ(run.kab.zonType, kab::kPerMacrozone);
  EXPECT_EQ(run.kab.currExt, "ZN1");
  // The comuni hold 0.5, 1.25 and 2, so Nord becomes (0.5 + 2) / 2 = 1.25, where a sum would give
  // 2.5. Sud has a single comune and keeps its value.
  EXPECT_EQ(run.values(0), (std::vector<float>{static_cast<float>((double(comuni[0]) + comuni[2]) / 2), comuni[1]}));
  EXPECT_TRUE(run.ui.checks.at(kab::CMD_PER_MACROZONE));
  EXPECT_TRUE(run.ui.checks.at(kab::CMD_CONVERT_MEAN));
  EXPECT_FALSE(run.ui.checks.at(kab::CMD_CONVERT_SUM));
}

TEST(ZoningOperations, ZoningFilesRefusedWithTheBoxOfTheChoice) {
  Session run(3);
  // Two bytes are too few for a zoning file, which gives the third case a file that exists but
  // cannot be read as one.
  run.drive.write("ROTTA.KAB", "zn");
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"NESSUNA", "Il file specificato non esiste"},
      {"A B", "Nome del file non valido."},
      {"ROTTA", "File ROTTA.KAB non valido"},
  };
  for (const auto& c : cases) {
    expectRefusal(kab::EnterMacrozones(run.kab, run.ui, c.name), c.text, "Errore");
    expectRefusal(kab::EnterFilterMode(run.kab, run.ui, c.name), c.text, "Errore");
  }
  // A refused zoning must leave the program in the mode it was in, here the one it started with.
  EXPECT_EQ(run.kab.zonType, kab::kPerComune);
  run.expectNothingAsked();
}

TEST(ZoningOperations, FilterTakesTheZone) {
  Session run(3);
  run.zoning("DUE", {"Nord", "Sud"}, {0, 1, 0});
  addValues(run, kab::kPuntuale, 1);
  const kab::Block whole = run.values(0);
  ASSERT_FALSE(kab::EnterFilterMode(run.kab, run.ui, "DUE"));
  EXPECT_EQ(kab::filterZones(run.kab), (kab::NameList{"Nord", "Sud"}));
  // The first 0 is the operand and the second the zone. Only the values of comuni 1 and 3 remain.
  EXPECT_FALSE(kab::FilterOperand(run.kab, run.ui, 0, 0));
  EXPECT_EQ(run.values(0), (std::vector<float>{whole[0], whole[2]}));
  // A filtered operand cannot go straight to another zone; the filter has to be lifted with -1
  // first.
  expectRefusal(kab::FilterOperand(run.kab, run.ui, 0, 1), "Passare prima attraverso un\nfiltraggio nullo !",
                "Filtraggio operando");
  EXPECT_FALSE(kab::FilterOperand(run.kab, run.ui, 0, -1));
  // Lifting the filter brings back the size but not the data: comune 2, left out by the filter,
  // returns as 0 and not as its former 1.25.
  EXPECT_EQ(run.values(0), (std::vector<float>{whole[0], 0, whole[2]}));
  EXPECT_TRUE(run.ui.filterLists.empty());
  run.expectNothingAsked();
}

TEST(ExchangeOperations, ImportsTakeTheFileName) {
  Session run(2);
  // The import fills an existing first operand instead of adding one, so an empty operand must be
  // there beforehand.
  ASSERT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  // The values expected from this file, 12.5 and 30, are the fourth field of each line.
  run.drive.write("CENSUS.TXT", "\"Comune 1\",54,1,12.5,6,6.5\r\n\"Comune 2\",54,2,30,10,20\r\n");
  // This line describes a flow between two comuni, which does not suit the Puntuale operand, hence
  // the refusal about the type of data.
  run.drive.write("FLUSSI.TXT", "54,1,54,2,10\r\n");
  expectRefusal(kab::ImportTextFile(run.kab, run.ui, "NESSUNO"), "Il file specificato non esiste", "Errore");
  expectRefusal(kab::ImportTextFile(run.kab, run.ui, "A B"), "Nome del file non valido.", "Errore");
  expectRefusal(kab::ImportTextFile(run.kab, run.ui, "FLUSSI"), "Tipo di dati non valido", "Importa Operando...");
  // The three refused imports must not mark the operand as changed.
  EXPECT_EQ(run.kab.operands[0].dataTouched, 0);
  EXPECT_FALSE(kab::ImportTextFile(run.kab, run.ui, "CENSUS"));
  EXPECT_EQ(run.values(0), (std::vector<float>{12.5f, 30}));
  EXPECT_EQ(run.kab.operands[0].dataEdited, 1);
  run.expectNothingAsked();
}

TEST(ExchangeOperations, ExportsTakeTheNameAndWhetherToReplace) {
  Session run(2);
  ASSERT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  run.drive.write("X.OUT", "old");
  EXPECT_EQ(kab::exportQuestion(kab::CMD_EXPORT, "X"), "Il file X.OUT esiste gia'.\nRicoprire ?");
  // The extension depends on the command: X.OUT exists, but the ASCII export would write X.ASC,
  // which is still free.
  EXPECT_EQ(kab::exportQuestion(kab::CMD_EXPORT_ASCII, "x"), std::nullopt);
  expectRefusal(kab::ExportOutFile(run.kab, run.ui, "X", false), "Il file X.OUT esiste gia'.", "Esportazione dati");
  EXPECT_EQ(run.drive.read("X.OUT"), "old");
  EXPECT_FALSE(kab::ExportOutFile(run.kab, run.ui, "X", true));
  // One line per comune, with the name in quotes, six decimals and a carriage return before each
  // line feed.
  EXPECT_EQ(run.drive.read("X.OUT"), "\"Comune 1\",0.000000\r\n\"Comune 2\",0.000000\r\n");
  EXPECT_FALSE(kab::ExportAsciiFile(run.kab, run.ui, "x", false));
  EXPECT_TRUE(run.drive.exists("X.ASC"));

  // The multicriteria file goes to a MULTI folder beside the data folder, so the test has to
  // create it first.
  std::filesystem::create_directory(run.drive.root() + "/MULTI");
  EXPECT_FALSE(kab::SaveMultiFile(run.kab, run.ui, "crit", false));
  EXPECT_TRUE(std::filesystem::exists(run.drive.root() + "/MULTI/CRIT.MCR"));
  EXPECT_EQ(kab::exportQuestion(kab::CMD_SAVE_MULTI, "crit"), "Il file CRIT.MCR esiste gia'.\nRicoprire ?");
  // Writing to that other folder must not leave the process there, or names relative to the data
  // folder would stop resolving.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(run.drive.kab()));
  run.expectNothingAsked();
}

TEST(ExchangeOperations, CsvExportTakesThePathTheStyleAndWhetherToReplace) {
  Session run(2);
  ASSERT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  // The dot in the folder name does not count as an extension, so .csv is added; a file name with
  // an extension of its own is kept.
  EXPECT_EQ(kab::csvExportPath("/a.b/tabella"), "/a.b/tabella.csv");
  EXPECT_EQ(kab::csvExportPath("tabella.txt"), "tabella.txt");
  const std::string path = run.drive.root() + "/t.csv";
  EXPECT_EQ(kab::csvReplaceQuestion(path), std::nullopt);
  EXPECT_FALSE(kab::ExportCsvTable(run.kab, run.ui, path, kab::csvStyleOf(true), false));
  // The export went to the root of the drive while read starts in the data folder, hence the step
  // up.
  const std::string written = run.drive.read("../t.csv");
  EXPECT_NE(written.find(','), std::string::npos);
  EXPECT_EQ(kab::csvReplaceQuestion(path), "Il file " + path + " esiste gia'.\nRicoprire ?");
  // The other style is requested on purpose: had the refused export written anything, the
  // comparison with the first content would show it.
  expectRefusal(kab::ExportCsvTable(run.kab, run.ui, path, kab::csvStyleOf(false), false),
                "Il file " + path + " esiste gia'.", "Esportazione dati");
  EXPECT_EQ(run.drive.read("../t.csv"), written);
  EXPECT_FALSE(kab::ExportCsvTable(run.kab, run.ui, path, kab::csvStyleOf(false), true));
  // csvStyleOf(false) separates fields with semicolons, where csvStyleOf(true) gave commas.
  EXPECT_NE(run.drive.read("../t.csv").find(';'), std::string::npos);
  run.expectNothingAsked();
}

TEST(ExchangeOperations, CsvImportRefusedWithItsBox) {
  Session run(2);
  // Only the path is filled in; the file cannot be opened, so the other fields of the request keep
  // their defaults.
  kab::CsvImportRequest request;
  request.path = run.drive.root() + "/nessuno.csv";
  expectRefusal(kab::ImportCsvTable(run.kab, run.ui, request), "Impossibile aprire il file: " + request.path,
                "Importa CSV");
  EXPECT_EQ(run.kab.numOp(), 0);
  run.expectNothingAsked();
}

TEST(MapOperations, ExportTakesThePathAndWhetherToReplace) {
  Session run(2);
  ASSERT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  const std::string path = run.drive.kab() + "/mappa.png";
  // The format follows from the extension, and permission to replace does not get an unknown one
  // through.
  expectRefusal(kab::ExportMapFile(run.kab, run.ui, run.drive.kab() + "/mappa.bmp", true),
                "Formato non riconosciuto: " + run.drive.kab() + "/mappa.bmp\nUsare l'estensione .png, .svg o .pdf",
                "Esporta Mappa");
  EXPECT_EQ(kab::mapReplaceQuestion(path), std::nullopt);
  EXPECT_FALSE(kab::ExportMapFile(run.kab, run.ui, path, false));
  ASSERT_EQ(run.ui.exports.size(), 1u);
  EXPECT_EQ(run.ui.exports[0].path, path);
  // The fake UI records the export without creating a file, so one is put there by hand to bring
  // out the question about replacing it.
  run.drive.write("mappa.png", "png");
  EXPECT_EQ(kab::mapReplaceQuestion(path), "Il file mappa.png esiste gia'.\nRicoprire ?");
  expectRefusal(kab::ExportMapFile(run.kab, run.ui, path, false), "Il file mappa.png esiste gia'.", "Esporta Mappa");
  // Makes the fake report a failed write. Replacing is allowed in the call below, so the refusal
  // comes from the writing and not from the existing file.
  run.ui.exportWrites = false;
  expectRefusal(kab::ExportMapFile(run.kab, run.ui, path, true),
                "Impossibile scrivere il file " + path + ": spazio esaurito sul disco", "Esporta Mappa");
  EXPECT_TRUE(run.ui.mapNamePrompts.empty());
  run.expectNothingAsked();
}

TEST(MapOperations, PlotOptionsAreSetAsGiven) {
  Session run(2);
  // Starting from the current settings matters, because SetPlotOptions takes the whole set and the
  // fields not changed here should keep their values.
  kab::PlotSettings settings = kab::plotSettingsOf(run.kab);
  settings.colorType = kab::SCALE_MANUALE;
  settings.numColors = 3;
  settings.limits[2] = 7.5f;
  settings.displayBN = 1;
  settings.colorRamp = 2;
  settings.showCounts = 1;
  kab::SetPlotOptions(run.kab, settings);
  EXPECT_EQ(run.kab.colorType, kab::SCALE_MANUALE);
  EXPECT_EQ(run.kab.numColors, 3);
  EXPECT_EQ(run.kab.limits[2], 7.5f);
  EXPECT_EQ(run.kab.displayBN, 1);
  EXPECT_EQ(run.kab.colorRamp, 2);
  EXPECT_EQ(run.kab.showCounts, 1);
  EXPECT_EQ(kab::plotSettingsOf(run.kab).limits, settings.limits);
  // Settings passed as an argument must not open the options dialog.
  EXPECT_EQ(run.ui.plotOptions, 0);
}
