// "Importa Pendolarismo...": the file and the options asked, the operand
// added on the comuni or the zones, the summary shown, the refusals, and
// the operand feeding the self-containment indicators.
#include "commands/commuting_commands.h"

#include <gtest/gtest.h>

#include "tests/support/float_assert.h"
#include "tests/support/session.h"
#include "zoning/zoning_conversion.h"

namespace {

using testing_support::Session;

// From 054001: 100 within, 20 to 054002, 7 abroad; from 054003: 5 to 054001,
// 50 within, 4 to a comune not in the register; a line that is no record.
const char* const kMatrix =
    "S 1 054 001 1 2 1 054 001 000 + + + + 60\r\n"
    "S 1 054 001 2 1 1 054 001 000 + + + + 40\r\n"
    "S 1 054 001 1 2 2 054 002 000 + + + + 20\r\n"
    "S 1 054 001 1 2 3 000 000 215 + + + + 7\r\n"
    "S 2 054 003 2 2 2 054 001 000 + + + + 5\r\n"
    "S 1 054 003 2 2 1 000 000 000 + + + + 50\r\n"
    "S 1 054 003 1 2 2 054 099 000 + + + + 4\r\n"
    "L 1 054 001 1 2 1 054 001 000 07 2 1 99.5 +\r\n"
    "Totale 226\r\n";

// A session of three comuni with the matrix already in the data folder, where the import can find
// it by full path.
struct CommutingRun : Session {
  CommutingRun() : Session(3) { drive.write("PEND.TXT", kMatrix); }
  std::string file() const { return drive.kab() + "/PEND.TXT"; }
};

}  // namespace

TEST(CommutingImport, TheWindowAsksTheFileAndTheOptionsAndShowsWhatItRead) {
  CommutingRun run;
  // Only the file is answered; with no answer queued for the options, that box counts as cancelled
  // and no operand may appear.
  run.ui.fileAnswers = {{run.file(), 0}};
  run.command(kab::CMD_IMPORT_COMMUTING);  // the options' box cancelled
  EXPECT_EQ(run.kab.numOp(), 0);
  run.ui.fileAnswers = {{run.file(), 0}};
  // Splitting by sex gives the operand two articles, males then females.
  run.ui.commutingAnswers = {{.split = kab::CommutingSplit::Sex}};
  run.command(kab::CMD_IMPORT_COMMUTING);
  ASSERT_EQ(run.kab.numOp(), 1);
  const kab::Operand& op = run.kab.operands[0];
  EXPECT_EQ(op.dataType, kab::kRelazionale);
  EXPECT_EQ(op.numArt, 2);
  // Values are stored by origin, then article, then destination: index (row * 2 + article) * 3 +
  // column. The 5 women from 054003 to 054001 are at (2 * 2 + 1) * 3 + 0 = 15. The 50 within
  // 054003 have a zero destination code in the file and still land on the diagonal, at 17.
  EXPECT_EQ(op.dataNames[1], "Femmine");
  // Row 054001: males to 054001..054003, then females; rows 054002, 054003.
  EXPECT_EQ(run.values(), (std::vector<float>{60, 20, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 50}));
  ASSERT_EQ(run.ui.listWindows.size(), 1u);
  // The counts must add up: 60 + 40 + 20 + 7 + 5 + 50 + 4 = 186 people read, less 7 abroad and 4
  // to an unknown comune, leaves 175 in the operand. The L record is counted but adds no people,
  // and the closing total line is the malformed one.
  EXPECT_EQ(run.ui.listWindows[0], (std::vector<std::string>{
                                       "Matrice: PEND.TXT",
                                       "Record S (conteggi): 7",
                                       "Record L (stime): 1",
                                       "Persone lette (record S): 186",
                                       "  all'estero, escluse: 7",
                                       "  di comuni non nel registro: 4",
                                       "    codice 054099: 4",
                                       "  nell'operando: 175",
                                       "Righe malformate: 1 (la prima: 9)",
                                   }));
  EXPECT_TRUE(run.ui.boxes.empty());
}

TEST(CommutingImport, Refusals) {
  CommutingRun run;
  run.drive.write("SOLO_L.TXT", "L 1 054 001 1 2 1 054 001 000 07 2 1 99.5 +\r\nnulla\r\n");
  // The second line is a good change of code; the third, whose new code is no number, must be the
  // one named.
  run.drive.write("VAR.CSV", "VECCHIO;NUOVO\n054900;054001\n054901;?\n");
  const struct {
    std::string file;
    kab::CommutingOptions options;
    std::string text;
  } cases[] = {
      {run.drive.kab() + "/MANCA.TXT", {}, "Impossibile aprire il file: " + run.drive.kab() + "/MANCA.TXT ("},
      {run.drive.kab() + "/SOLO_L.TXT",
       {},
       "Il file " + run.drive.kab() +
           "/SOLO_L.TXT non ha record S della matrice del pendolarismo (i conteggi esatti)\n"
           "Righe malformate: 1, la prima alla riga 2"},
      {run.file(),
       {.split = kab::CommutingSplit::Duration, .changesPath = run.drive.kab() + "/VAR.CSV"},
       "Variazioni dei comuni " + run.drive.kab() + "/VAR.CSV, riga 3: vuole codice vecchio;codice nuovo (054901;?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    kab::CommutingSummary summary;
    const kab::Outcome refused = kab::ImportCommutingMatrix(run.kab, run.ui, c.file, c.options, summary);
    // An `Outcome` that holds something is a refusal, and its `text` is the message.
    ASSERT_TRUE(refused);
    // Only the beginning is compared, because the message for a missing file goes on with a reason
    // in brackets that the test does not fix.
    EXPECT_EQ(refused->text.substr(0, c.text.size()), c.text);
    EXPECT_EQ(run.kab.numOp(), 0);
  }
  // Fills every operand slot. The same session can serve because the refusals above added nothing.
  for (int k = 0; k < kab::kMaxInputs; ++k) testing_support::addOperand(run.kab, run.ui, 0, 1, {1, 2, 3});
  kab::CommutingSummary summary;
  const kab::Outcome full = kab::ImportCommutingMatrix(run.kab, run.ui, run.file(), {}, summary);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->text, "Raggiunto numero max di operandi");
}

// In macrozone mode the operand is on the zones: summed as it is read, or
// averaged from the comuni's as every operand is.
TEST(CommutingImport, OnTheZonesOfTheZoningInUse) {
  for (const int conversion : {kab::kBySum, kab::kByMean}) {
    SCOPED_TRACE(conversion);
    CommutingRun run;
    kab::CommutingSummary summary;
    // The first import is per comune and gives the matrix from which the zones' values are worked
    // out below.
    ASSERT_FALSE(kab::ImportCommutingMatrix(run.kab, run.ui, run.file(), {}, summary));
    const kab::Block comuni = run.values();
    // The zoning is set directly in the state, without a zoning file, so operand 0 keeps its rows
    // per comune while the next import works on zones.
    run.kab.zonType = kab::kPerMacrozone;
    run.kab.convType = conversion;
    run.kab.numZon = 2;
    run.kab.zonNames = {"Nord", "Sud"};
    // The first two comuni belong to Nord, the third to Sud. By sum, the flows become 120 within
    // Nord, 5 from Sud to Nord and 50 within Sud.
    run.kab.zonIndex = {0, 0, 1};
    ASSERT_FALSE(kab::ImportCommutingMatrix(run.kab, run.ui, run.file(), {}, summary));
    EXPECT_EQ(run.kab.operands[1].numRows, 2);
    // Importing straight onto the zones must give exactly what converting the comuni's matrix
    // gives.
    EXPECT_EQ(run.values(1), kab::convertRelazionale(comuni, 3, 1, run.kab.zonIndex, 2, conversion));
  }
}

// The imported operand is the flows of the self-containment indicators.
TEST(CommutingImport, FeedsTheSelfContainmentOfAttractedAndGeneratedMobility) {
  CommutingRun run;
  kab::CommutingSummary summary;
  ASSERT_FALSE(kab::ImportCommutingMatrix(run.kab, run.ui, run.file(), {}, summary));
  // This indicator divides the flow within a comune by all that arrives there, a column of the
  // matrix.
  run.command(kab::CMD_AUTOCONT_DOM);
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_FLOAT_EQ(run.values(1)[0], 100.0f * 100 / 105);  // 054001 against the 5 coming from 054003
  // Nobody comes to 054003 from elsewhere, so its 50 are the whole column.
  EXPECT_FLOAT_EQ(run.values(1)[2], 100.0f);
  // Closing the first result frees its place, so the second indicator is operand 1 again and the
  // count stays at 2.
  run.ui.destroyWindow(run.kab.operands[1].dataWindow);
  // This one divides by all that leaves the comune, a row of the matrix.
  run.command(kab::CMD_AUTOCONT_OFF);
  ASSERT_EQ(run.kab.numOp(), 2);
  EXPECT_FLOAT_EQ(run.values(1)[0], 100.0f * 100 / 120);  // against the 20 going to 054002
  // Of the 55 leaving 054003, 50 stay within it and 5 go to 054001.
  EXPECT_FLOAT_EQ(run.values(1)[2], 100.0f * 50 / 55);
}
