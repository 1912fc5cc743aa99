/*
 * Drives the operand commands through the router as a user would: dialog answers are queued in a
 * fake UI, a command is run, and then the operand table, window titles, message boxes and file
 * bytes are examined. Answers must be queued before the command that consumes them, and the
 * recorded boxes and prompts add up over the life of a Session, so later counts include earlier
 * ones. Creation, loading, saving, the questions on closing and the renumbering of slots are
 * covered in turn. Each case starts from its own Session, whose number is the count of comuni.
 */
#include "commands/operand_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/commands.h"
#include "commands/startup.h"
#include "core/thread_pool.h"
#include "model/operand_table.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/session.h"

using testing_support::floatsBytes;
using testing_support::int16Bytes;

using testing_support::Session;

TEST(NewOperand, PuntualeAndRelazionaleAreEmptyEditableAndUntitled) {
  Session run(3);
  // The dialog's answer is one more than the dataType it produces: 1 makes a Puntuale (0), 2 a
  // Relazionale (1), and 0 is the cancel.
  run.ui.dataTypeAnswers = {1, 2, 0};
  run.command(kab::CMD_OP_NEW);
  run.command(kab::CMD_OP_NEW);
  run.command(kab::CMD_OP_NEW);  // "Annulla" adds nothing
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.kab.operands[0].dataType, 0);
  EXPECT_EQ(run.values(0), std::vector<float>(3, 0.0f));
  EXPECT_EQ(run.kab.operands[1].dataType, 1);
  // A Relazionale holds one value per pair of comuni, 3 x 3 = 9, where the Puntuale above holds 3.
  EXPECT_EQ(run.values(1).size(), 9u);
  EXPECT_EQ(run.ui.title(0), "(1) <senza nome>");
  EXPECT_EQ(run.ui.title(1), "(2) <senza nome>");
  EXPECT_FALSE(run.ui.windows.at(run.kab.operands[1].dataWindow).spread.readOnly);
  EXPECT_EQ(run.ui.windows.at(run.kab.operands[1].dataWindow).spread.numColumns, 3);
  EXPECT_EQ(run.kab.operands[0].dataTouched, 0);
  // The wait state must be back at zero after the cancelled command as well as after the two that
  // made an operand.
  EXPECT_EQ(run.ui.waitDepth, 0);
}

TEST(NewOperand, RefusedWithThreeOperands) {
  Session run(2);
  run.ui.dataTypeAnswers = {1, 1, 1, 1};
  // The table takes three operands from the user; the fourth attempt changes nothing and gives the
  // single box checked below.
  for (int k = 0; k < 4; ++k) run.command(kab::CMD_OP_NEW);
  EXPECT_EQ(run.kab.numOp(), 3);
  ASSERT_EQ(run.ui.boxes.size(), 1u);
  EXPECT_EQ(run.ui.boxes[0].text, "Raggiunto numero max di operandi");
  EXPECT_EQ(run.ui.boxes[0].caption, "");
  EXPECT_EQ(run.ui.boxes[0].flags, kab::MB_OK | kab::MB_ICONEXCLAMATION);
}

TEST(LoadOperand, OneFileIsAnEditableNamedOperand) {
  Session run(3);
  run.writeOperand("ABC.DAT", 0, {1.5f, 2, 3});
  run.ui.opLoadAnswers = {{"ABC"}};
  run.command(kab::CMD_OP_LOAD);
  ASSERT_EQ(run.kab.numOp(), 1);
  EXPECT_EQ(run.ui.opLoadPatterns[0], "*.DAT");
  EXPECT_EQ(run.values(0), (std::vector<float>{1.5f, 2, 3}));
  EXPECT_EQ(run.ui.title(0), "(1) ABC");
  EXPECT_EQ(run.kab.operands[0].dataReadOnly, 0);
  EXPECT_EQ(run.kab.operands[0].dataTouched, 0);
  EXPECT_EQ(run.kab.operands[0].numArt, 1);
}

// The second file is written as b.dat and chosen as B, so the lookup must not depend on the case
// of the name on disk.
TEST(LoadOperand, TwoRelazionaleFilesAreArticulationsOfOneReadOnlyOperand) {
  Session run(2);
  run.writeOperand("A.DAT", 1, {1, 2, 3, 4});
  run.writeOperand("b.dat", 1, {5, 6, 7, 8});
  run.ui.opLoadAnswers = {{"A", "B"}};
  run.command(kab::CMD_OP_LOAD);
  ASSERT_EQ(run.kab.numOp(), 1);
  // Articulations sit side by side within each row: row 1 is 1, 2 from A then 5, 6 from B. A cell
  // is at row * 4 + articulation * 2 + column, so B's second row starts at 4 + 2 = 6, where the 7
  // is.
  EXPECT_EQ(run.values(0), (std::vector<float>{1, 2, 5, 6, 3, 4, 7, 8}));
  EXPECT_EQ(run.ui.title(0), "(1) (articolato)");
  EXPECT_EQ(run.kab.operands[0].dataReadOnly, 1);
  EXPECT_EQ(run.kab.operands[0].numArt, 2);
  EXPECT_EQ(run.kab.operands[0].dataNames[1], "B");
  EXPECT_EQ(*run.kab.operands[0].columnNames,
            (kab::NameList{"Comune 1 (A)", "Comune 2 (A)", "Comune 1 (B)", "Comune 2 (B)"}));
}

TEST(LoadOperand, PuntualeArticulationsInterleave) {
  Session run(2);
  run.writeOperand("A.DAT", 0, {1, 2});
  run.writeOperand("B.DAT", 0, {3, 4});
  run.ui.opLoadAnswers = {{"A", "B"}};
  run.command(kab::CMD_OP_LOAD);
  ASSERT_EQ(run.kab.numOp(), 1);
  // With one column per file the values alternate: comune 1 gives 1 and 3, comune 2 gives 2 and 4.
  // The columns carry the bare file names, without the comune prefix a Relazionale needs.
  EXPECT_EQ(run.values(0), (std::vector<float>{1, 3, 2, 4}));
  EXPECT_EQ(*run.kab.operands[0].columnNames, (kab::NameList{"A", "B"}));
}

// The rows are read in ranges on the pool: cut into ranges of one row, every
// row still lands in its place, for one file and for interleaved files.
TEST(LoadOperand, RowsReadSideBySideKeepTheirPlaces) {
  kab::setPoolThreads(4, true);
  const int z = 5;
  std::vector<float> a(z * z), b(z * z), both;
  // A holds 1 to 25 and B 100 to 124, so no value occurs twice and a row put in the wrong place,
  // or taken from the wrong file, shows up.
  for (int k = 0; k < z * z; ++k) a[k] = 1 + k, b[k] = 100 + k;
  // Builds the expected interleaving by appending row r of A and then row r of B. Row 1 thus
  // contributes 6 to 10 followed by 105 to 109.
  for (int r = 0; r < z; ++r)
    for (const auto* file : {&a, &b}) both.insert(both.end(), file->begin() + r * z, file->begin() + (r + 1) * z);
  const std::vector<std::pair<std::vector<std::string>, std::vector<float>>> cases = {{{"A"}, a}, {{"A", "B"}, both}};
  for (const auto& [chosen, expected] : cases) {
    Session run(z);
    run.writeOperand("A.DAT", 1, a);
    run.writeOperand("B.DAT", 1, b);
    run.ui.opLoadAnswers = {chosen};
    run.command(kab::CMD_OP_LOAD);
    ASSERT_EQ(run.kab.numOp(), 1);
    EXPECT_EQ(run.values(0), expected) << chosen.size() << " files";
  }
  // The pool setting belongs to no Session and would otherwise carry over into the tests that run
  // after this one.
  kab::setPoolThreads(0);
}

// Loading is all or nothing: even when the first chosen file is good, a bad second one must leave
// no operand and no window.
TEST(LoadOperand, FailuresAddNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> chosen;
    std::string text, caption;
    unsigned flags;
  };
  // A file is a 16-bit type word followed by the floats, with no count stored. For two comuni a
  // Puntuale therefore has 2 + 8 = 10 bytes and a Relazionale 2 + 16 = 18, and the cases with 6 or
  // 14 bytes are refused on length alone.
  const std::string p2 = int16Bytes(0) + floatsBytes({1, 2});
  const std::string r2 = int16Bytes(1) + floatsBytes({1, 2, 3, 4});
  // Unusable content is reported with the exclamation icon, a file that cannot be opened with the
  // stop icon.
  const unsigned excl = kab::MB_OK | kab::MB_ICONEXCLAMATION, stop = kab::MB_OK | kab::MB_ICONHAND;
  const Case cases[] = {
      {"mixed types",
       {{"A.DAT", p2}, {"B.DAT", r2}},
       {"A", "B"},
       "Errore : i dati devono essere\ntutti dello stesso tipo",
       "Caricamento Operando",
       excl},
      {"missing file", {{"A.DAT", p2}}, {"A", "NONE"}, "Impossibile aprire il file: NONE.DAT", "", stop},
      {"short file",
       {{"A.DAT", int16Bytes(0) + floatsBytes({1})}},
       {"A"},
       "File A.DAT non valido",
       "Caricamento Operando",
       excl},
      {"file for more zones",
       {{"A.DAT", int16Bytes(0) + floatsBytes({1, 2, 3})}},
       {"A"},
       "File A.DAT non valido",
       "Caricamento Operando",
       excl},
      {"bad type word",
       {{"A.DAT", int16Bytes(2) + floatsBytes({1, 2})}},
       {"A"},
       "File A.DAT non valido",
       "Caricamento Operando",
       excl},
      {"empty file", {{"A.DAT", ""}}, {"A"}, "File A.DAT non valido", "Caricamento Operando", excl},
  };
  for (const Case& c : cases) {
    Session run(2);
    // The bytes are written raw rather than with writeOperand, so that a case can hold a truncated
    // file, a wrong type word or nothing.
    for (const auto& [name, bytes] : c.files) run.drive.write(name, bytes);
    run.ui.opLoadAnswers = {c.chosen};
    run.command(kab::CMD_OP_LOAD);
    EXPECT_EQ(run.kab.numOp(), 0) << c.name;
    EXPECT_TRUE(run.ui.windows.empty()) << c.name;
    ASSERT_EQ(run.ui.boxes.size(), 1u) << c.name;
    EXPECT_EQ(run.ui.boxes[0].text, c.text) << c.name;
    EXPECT_EQ(run.ui.boxes[0].caption, c.caption) << c.name;
    EXPECT_EQ(run.ui.boxes[0].flags, c.flags) << c.name;
    // A load that fails halfway must still end the wait state it began.
    EXPECT_EQ(run.ui.waitDepth, 0) << c.name;
  }
}

TEST(SaveOperands, NamesAskedOnceAndFileBytesFollowTheLayout) {
  Session run(2);
  run.ui.dataTypeAnswers = {1, 2};
  run.command(kab::CMD_OP_NEW);
  run.command(kab::CMD_OP_NEW);
  (*run.kab.operands[0].dataMatrix)[1] = 2.5f;
  (*run.kab.operands[1].dataMatrix) = {1, 2, 3, 4};
  run.ui.nameAnswers = {"abc", "rel"};
  run.command(kab::CMD_OP_SAVE);
  // The name is typed in lower case; the file gets it in capitals while the window title keeps it
  // as typed.
  EXPECT_EQ(run.drive.read("ABC.DAT"), int16Bytes(0) + floatsBytes({0, 2.5f}));
  EXPECT_EQ(run.drive.read("REL.DAT"), int16Bytes(1) + floatsBytes({1, 2, 3, 4}));
  EXPECT_EQ(run.ui.title(0), "(1) abc");
  EXPECT_EQ(run.ui.namePrompts[1].caption, "Operando (2)");
  EXPECT_EQ(run.ui.namePrompts[1].prompt, "Nome operando:");
  EXPECT_EQ(run.ui.namePrompts[1].editLen, 8);

  // A second save rewrites the touched named operands without asking.
  (*run.kab.operands[0].dataMatrix)[0] = 7;
  run.command(kab::CMD_OP_SAVE);
  // Two prompts in total, both from the first save: the second save already had a name for each
  // operand.
  EXPECT_EQ(run.ui.namePrompts.size(), 2u);
  EXPECT_EQ(run.drive.read("ABC.DAT"), int16Bytes(0) + floatsBytes({7, 2.5f}));
  EXPECT_TRUE(run.ui.boxes.empty());
}

TEST(SaveOperands, UntouchedLoadedAndArticulatedOperandsAreNotWritten) {
  Session run(2);
  run.writeOperand("A.DAT", 0, {1, 2});
  run.writeOperand("B.DAT", 0, {3, 4});
  // One load command takes one inner list, so this gives a single-file operand first and an
  // articulated one second.
  run.ui.opLoadAnswers = {{"A"}, {"A", "B"}};
  run.command(kab::CMD_OP_LOAD);
  run.command(kab::CMD_OP_LOAD);
  // Altering the file behind the program's back makes an unwanted rewrite visible; reading back
  // the same values would prove nothing.
  run.drive.write("A.DAT", "changed elsewhere");
  run.command(kab::CMD_OP_SAVE);
  EXPECT_EQ(run.drive.read("A.DAT"), "changed elsewhere");
  EXPECT_TRUE(run.ui.namePrompts.empty());

  // Marks the first operand as changed without altering its values. The next save then puts 1 and
  // 2 back from memory, over the text written above.
  kab::SomethingChanged(run.kab, run.ui, run.kab.operands[0].dataWindow);
  run.command(kab::CMD_OP_SAVE);
  EXPECT_EQ(run.drive.read("A.DAT"), int16Bytes(0) + floatsBytes({1, 2}));
}

TEST(SaveOperands, OverwriteQuestionOnlyWhenTheNameIsFirstGiven) {
  Session run(1);
  run.writeOperand("OLD.DAT", 0, {9});
  run.ui.dataTypeAnswers = {1};
  run.command(kab::CMD_OP_NEW);
  run.ui.nameAnswers = {"old"};
  run.ui.boxAnswers = {kab::IDNO};
  run.command(kab::CMD_OP_SAVE);
  ASSERT_EQ(run.ui.boxes.size(), 1u);
  EXPECT_EQ(run.ui.boxes[0].text, "Il file OLD.DAT esiste gia'.\nRicoprire ?");
  EXPECT_EQ(run.ui.boxes[0].caption, "Salvataggio dati");
  EXPECT_EQ(run.ui.boxes[0].flags, kab::MB_YESNO | kab::MB_ICONQUESTION);
  // Declining leaves the operand unnamed, which is why the next save asks for the name and the
  // overwriting again.
  EXPECT_EQ(run.kab.operands[0].dataNames[0], "");
  EXPECT_EQ(run.drive.read("OLD.DAT"), int16Bytes(0) + floatsBytes({9}));

  run.ui.nameAnswers = {"old"};
  run.ui.boxAnswers = {kab::IDYES};
  run.command(kab::CMD_OP_SAVE);
  EXPECT_EQ(run.drive.read("OLD.DAT"), int16Bytes(0) + floatsBytes({0}));
  run.command(kab::CMD_OP_SAVE);
  // The third save brings no further box: the name OLD now belongs to the operand, so rewriting
  // its own file needs no consent.
  EXPECT_EQ(run.ui.boxes.size(), 2u);
}

TEST(SaveOperands, AFileThatCannotBeCreatedIsReported) {
  Session run(1);
  run.ui.dataTypeAnswers = {1};
  run.command(kab::CMD_OP_NEW);
  std::filesystem::create_directory(run.drive.kab() + "/BUSY.DAT");  // cannot be opened as a file
  run.ui.nameAnswers = {"busy"};
  run.ui.boxAnswers = {kab::IDYES};
  run.command(kab::CMD_OP_SAVE);
  // The folder counts as an existing BUSY.DAT, so box 0 is the overwrite question, answered Yes,
  // and box 1 is the failure itself.
  ASSERT_EQ(run.ui.boxes.size(), 2u);
  EXPECT_EQ(run.ui.boxes[1].text, "Impossibile creare il file BUSY.DAT: e' una cartella");
  EXPECT_EQ(run.ui.boxes[1].caption, "Errore");
  EXPECT_EQ(run.ui.boxes[1].flags, kab::MB_OK | kab::MB_ICONEXCLAMATION);
  // A failed save leaves the operand unnamed and its title as it was; the
  // next save asks the name again.
  EXPECT_EQ(run.kab.operands[0].dataNames[0], "");
  EXPECT_EQ(run.ui.title(0), "(1) <senza nome>");
  std::filesystem::remove(run.drive.kab() + "/BUSY.DAT");
  run.ui.nameAnswers = {"busy"};
  // With the folder gone there is nothing to overwrite, so no box answer is queued for this
  // attempt.
  run.command(kab::CMD_OP_SAVE);
  EXPECT_EQ(run.ui.namePrompts.size(), 2u);
  EXPECT_EQ(run.ui.title(0), "(1) busy");
  EXPECT_TRUE(run.drive.exists("BUSY.DAT"));
}

TEST(SaveOperands, ClosingAnEditedOperandAsksWhetherToSaveIt) {
  const std::string question = "L'operando (1) <senza nome> è stato modificato.\nSalvarlo ?";
  struct Case {
    const char* name;
    bool edited;
    std::vector<int> answers;
    std::vector<std::string> names;  // of the name box, for Yes
    bool mayClose;
    bool saved;
  };
  // mayClose is the value expected from MayCloseOperand, which is false when the user cancels at
  // either the question or the name box. In the last case the queue of names is empty, and that
  // acts as the cancel.
  const Case cases[] = {
      {"not edited: no question", false, {}, {}, true, false},
      {"Annulla keeps the window", true, {kab::IDCANCEL}, {}, false, false},
      {"No lets it go unsaved", true, {kab::IDNO}, {}, true, false},
      {"Yes saves it as Salva does", true, {kab::IDYES}, {"pop"}, true, true},
      {"Yes, then Annulla at the name: kept", true, {kab::IDYES}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session run(2);
    run.ui.dataTypeAnswers = {1};
    run.command(kab::CMD_OP_NEW);
    if (c.edited) kab::SomethingChanged(run.kab, run.ui, run.kab.operands[0].dataWindow);
    run.ui.boxAnswers = {c.answers.begin(), c.answers.end()};
    run.ui.nameAnswers = {c.names.begin(), c.names.end()};
    // The call decides but does not close: the operand stays in slot 0, so it can be asked about
    // again further down.
    EXPECT_EQ(kab::MayCloseOperand(run.kab, run.ui, 0), c.mayClose);
    if (c.edited) {
      ASSERT_GE(run.ui.boxes.size(), 1u);
      EXPECT_EQ(run.ui.boxes[0].text, question);
      EXPECT_EQ(run.ui.boxes[0].caption, "Salvataggio dati");
      EXPECT_EQ(run.ui.boxes[0].flags, kab::MB_YESNOCANCEL | kab::MB_ICONQUESTION);
    } else {
      EXPECT_TRUE(run.ui.boxes.empty());
    }
    EXPECT_EQ(run.drive.exists("POP.DAT"), c.saved);
    // Once saved it is asked about no more.
    if (c.saved) {
      EXPECT_TRUE(kab::MayCloseOperand(run.kab, run.ui, 0));
      EXPECT_EQ(run.ui.boxes.size(), 1u);
    }
  }
}

TEST(SaveOperands, LeavingTheProgramAsksAboutEveryEditedOperand) {
  Session run(2);
  run.ui.dataTypeAnswers = {1, 2};
  run.command(kab::CMD_OP_NEW);
  run.command(kab::CMD_OP_NEW);
  // Only the second operand is edited; the first, new and untouched, must not bring up a question.
  kab::SomethingChanged(run.kab, run.ui, run.kab.operands[1].dataWindow);
  run.ui.boxAnswers = {kab::IDCANCEL};
  EXPECT_FALSE(kab::MayQuit(run.kab, run.ui));
  ASSERT_EQ(run.ui.boxes.size(), 1u);
  EXPECT_EQ(run.ui.boxes[0].text, "L'operando (2) <senza nome> è stato modificato.\nSalvarlo ?");
  run.ui.boxAnswers = {kab::IDNO};
  EXPECT_TRUE(kab::MayQuit(run.kab, run.ui));
  EXPECT_TRUE(kab::MayQuit(run.kab, run.ui));  // not asked twice
  // Two boxes in total, one cancelled and one answered No. The No is remembered, so the last
  // MayQuit passes without asking.
  EXPECT_EQ(run.ui.boxes.size(), 2u);
}

TEST(OperandTable, RemovalMovesSlotsDownAndRetitles) {
  Session run(2);
  run.writeOperand("A.DAT", 0, {1, 2});
  run.writeOperand("B.DAT", 0, {3, 4});
  run.writeOperand("C.DAT", 0, {5, 6});
  run.ui.opLoadAnswers = {{"A"}, {"A", "B", "C"}, {"C"}};
  for (int k = 0; k < 3; ++k) run.command(kab::CMD_OP_LOAD);
  ASSERT_EQ(run.kab.numOp(), 3);
  // The ids are taken before the removal, because afterwards the same windows are found one slot
  // lower.
  const kab::WindowId second = run.kab.operands[1].dataWindow, third = run.kab.operands[2].dataWindow;
  // Closing the window is what takes the operand out of the table; no removal command is run.
  run.ui.destroyWindow(run.kab.operands[0].dataWindow);
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_EQ(run.ui.tiledOrder, (std::vector<kab::WindowId>{second, third}));
  EXPECT_EQ(run.ui.title(0), "(1) (articolato)");
  EXPECT_EQ(run.kab.operands[0].numArt, 3);
  EXPECT_EQ(run.kab.operands[0].dataNames[2], "C");
  EXPECT_EQ(run.kab.operands[1].dataWindow, third);
  EXPECT_EQ(run.ui.title(1), "(2) C");
  // The data moves with its slot: three files interleaved give 1, 3, 5 for the first comune and 2,
  // 4, 6 for the second.
  EXPECT_EQ(run.values(0), (std::vector<float>{1, 3, 5, 2, 4, 6}));

  // A window that is no longer in the table.
  kab::RemoveOperand(run.kab, run.ui, 999);
  EXPECT_EQ(run.kab.numOp(), 2);
  ASSERT_FALSE(run.ui.boxes.empty());
  EXPECT_EQ(run.ui.boxes.back().text, "Errore interno:\nClasse principale\nMessaggio WM_DESTROYSPREAD");
  EXPECT_EQ(run.ui.boxes.back().flags, kab::MB_OK | kab::MB_ICONHAND);
  // An unknown window gets the same kind of internal error here as in RemoveOperand, differing in
  // the message named on the last line.
  kab::SomethingChanged(run.kab, run.ui, 999);
  EXPECT_EQ(run.ui.boxes.back().text, "Errore interno:\nClasse principale\nMessaggio WM_SOMETHINGCHANGED");
}

TEST(OperandTable, NamesByZoningMode) {
  kab::Kab kab;
  kab.numCom = 3;
  kab.comNames = {"Nord", "Centro", "Sud"};
  kab::Operand op;
  op.numArt = 2;
  op.dataType = 1;
  op.dataNames[0] = "CASA";
  op.dataNames[1] = "LAVORO";
  kab.zonType = 2;
  // Comuni 0 and 2 belong to zone 0, so a filter on that zone leaves Nord and Sud as rows and
  // drops Centro. The 2 passed to columnNamesFor below is that number of comuni, and the list
  // repeats them for each articulation.
  kab.zonIndex = {0, 1, 0};
  op.zonFilter = 0;
  EXPECT_EQ(kab::rowNamesFor(kab, op), (kab::NameList{"Nord", "Sud"}));
  EXPECT_EQ(kab::columnNamesFor(kab, op, 2),
            (kab::NameList{"Nord (CASA)", "Sud (CASA)", "Nord (LAVORO)", "Sud (LAVORO)"}));
  kab.zonType = 1;
  kab.zonNames = {"Alta Valle", "Bassa Valle"};
  EXPECT_EQ(kab::rowNamesFor(kab, op), (kab::NameList{"Alta Valle", "Bassa Valle"}));
  kab.zonType = 0;
  kab.comNames[0] = std::string(45, 'x');
  // The 45 letters leave room for four more characters, a blank, the bracket and "CA", so the rest
  // of CASA and the closing bracket are lost.
  EXPECT_EQ(kab::columnNamesFor(kab, op, 3)[0], std::string(45, 'x') + " (CA");  // cut at 49 characters
}

// A result the program computed and nobody saved is asked about on closing,
// as an edit is; once saved, no more.
TEST(SaveOperands, ClosingAComputedResultNeverSavedAsksToo) {
  Session run(2);
  testing_support::addOperand(run.kab, run.ui, 0, 1, {1, 3}, "POP");
  run.command(300);  // percentage of column: a result in slot 2
  ASSERT_EQ(run.kab.numOp(), 2);
  // Clears what the computation may have shown, so that the counts below concern the closing
  // questions alone.
  run.ui.boxes.clear();
  run.ui.boxAnswers = {kab::IDCANCEL};
  EXPECT_FALSE(kab::MayCloseOperand(run.kab, run.ui, 1));
  ASSERT_EQ(run.ui.boxes.size(), 1u);
  EXPECT_EQ(run.ui.boxes[0].text, "L'operando (2) <senza nome> è stato modificato.\nSalvarlo ?");
  run.ui.boxAnswers = {kab::IDYES};
  run.ui.nameAnswers = {"PERC"};
  EXPECT_TRUE(kab::MayCloseOperand(run.kab, run.ui, 1));
  EXPECT_TRUE(run.drive.exists("PERC.DAT"));
  EXPECT_TRUE(kab::MayCloseOperand(run.kab, run.ui, 1));
  // One box for the cancelled attempt and one for the Yes; the third call adds none because
  // PERC.DAT has been written.
  EXPECT_EQ(run.ui.boxes.size(), 2u);
}
