// The operations called directly, with their inputs as arguments: no dialog
// is asked and no box is shown; a refusal comes back with its box.
#include <gtest/gtest.h>

#include "commands/operand_commands.h"
#include "commands/operation.h"
#include "tests/support/drive_root.h"
#include "tests/support/session.h"

using testing_support::floatsBytes;
using testing_support::int16Bytes;

namespace {

struct Session : testing_support::Session {
  using testing_support::Session::Session;
  void writeOperand(const std::string& name, short type, const std::vector<float>& values) {
    drive.write(name, int16Bytes(type) + floatsBytes(values));
  }
  // Nothing was asked and nothing shown: the operation took its inputs as given.
  void expectNothingAsked() const {
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.namePrompts.empty());
    EXPECT_TRUE(ui.opLoadPatterns.empty());
    EXPECT_EQ(ui.waitDepth, 0);
  }
};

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
  const Case cases[] = {
      {{}, "Selezionare da 1 a 10 file", "Caricamento Operando"},
      {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"}, "Selezionare da 1 a 10 file", "Caricamento Operando"},
      {{"A B"}, "Nome del file non valido.", "Caricamento Operando"},
      {{"NONE"}, "Impossibile aprire il file: NONE.DAT", ""},
      {{"P", "R"}, "Errore : i dati devono essere\ntutti dello stesso tipo", "Caricamento Operando"},
  };
  for (const Case& c : cases) expectRefusal(kab::LoadOperandFiles(run.kab, run.ui, c.files), c.text, c.caption);
  EXPECT_EQ(run.kab.numOp(), 0);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  expectRefusal(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale), "Raggiunto numero max di operandi", "");
  expectRefusal(kab::LoadOperandFiles(run.kab, run.ui, {"P"}), "Raggiunto numero max di operandi", "");
  EXPECT_EQ(run.kab.numOp(), 3);
  run.expectNothingAsked();
}

TEST(OperandOperations, SaveTakesTheNameAndWhetherToReplace) {
  Session run(2);
  run.writeOperand("OLD.DAT", 0, {9, 9});
  const std::string old = run.drive.read("OLD.DAT");
  ASSERT_FALSE(kab::MakeOperand(run.kab, run.ui, kab::kPuntuale));
  EXPECT_EQ(kab::replaceQuestion(run.kab, "NEW"), std::nullopt);
  EXPECT_EQ(kab::replaceQuestion(run.kab, "old"), "Il file OLD.DAT esiste gia'.\nRicoprire ?");

  expectRefusal(kab::SaveOperandAs(run.kab, run.ui, 0, "OLD", false), "Il file OLD.DAT esiste gia'.",
                "Salvataggio dati");
  expectRefusal(kab::SaveOperandAs(run.kab, run.ui, 0, "A B", true), "Nome del file non valido.", "Salvataggio dati");
  EXPECT_EQ(run.drive.read("OLD.DAT"), old);
  EXPECT_EQ(run.ui.title(0), "(1) <senza nome>");

  EXPECT_FALSE(kab::SaveOperandAs(run.kab, run.ui, 0, "NEW", false));
  EXPECT_EQ(run.drive.read("NEW.DAT"), int16Bytes(0) + floatsBytes({0, 0}));
  EXPECT_EQ(run.ui.title(0), "(1) NEW");
  EXPECT_FALSE(kab::SaveOperandAs(run.kab, run.ui, 0, "OLD", true));
  EXPECT_EQ(run.drive.read("OLD.DAT"), int16Bytes(0) + floatsBytes({0, 0}));
  EXPECT_EQ(run.kab.operands[0].dataNames[0], "OLD");
  run.expectNothingAsked();

  run.writeOperand("B.DAT", 0, {1, 2});
  run.writeOperand("C.DAT", 0, {3, 4});
  ASSERT_FALSE(kab::LoadOperandFiles(run.kab, run.ui, {"B", "C"}));
  expectRefusal(kab::savable(run.kab, 1),
                "Un operando di 2 articolazioni non si salva: si salvano solo gli operandi di una articolazione",
                "Salvataggio dati");
  expectRefusal(kab::SaveOperandAs(run.kab, run.ui, 1, "D", true),
                "Un operando di 2 articolazioni non si salva: si salvano solo gli operandi di una articolazione",
                "Salvataggio dati");
  EXPECT_FALSE(run.drive.exists("D.DAT"));
}
