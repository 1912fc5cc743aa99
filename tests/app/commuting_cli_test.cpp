// corvana-cli importa-pendolarismo: the summary on standard output or as one
// JSON document, one file per articulation, the wrong uses, and the saved
// operand feeding an indicator.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"

namespace {

using testing_support::runCli;

// Checks the import of a commuting matrix through the command line, against a seven-row file whose
// sums can be worked out by hand. The fixture writes a register of three communes and the matrix
// into a temporary drive, and each test builds its own. The first test is a sequence: it saves
// PEND, feeds it to an indicator, splits the flows by means of transport, then repeats the import
// by bare name and compares the result with the earlier PEND.DAT. The second runs command lines
// that must be refused.
struct CommutingRoot {
  CommutingRoot() {
    drive.writeComDat(3);
    // The stream is a temporary, closed at the end of this statement, so the rows are on disk
    // before a command reads them.
    std::ofstream(file(), std::ios::binary) << "S 1 054 001 1 2 1 054 001 000 + + + + 30\r\n"
                                               "S 1 054 001 1 2 2 054 002 000 + + + + 10\r\n"
                                               "S 1 054 002 1 1 3 000 000 215 + + + + 2\r\n"
                                               "S 1 054 777 1 2 2 054 002 000 + + + + 3\r\n"
                                               "L 1 054 001 1 2 2 054 002 000 01 1 3 2.5 +\r\n"
                                               "L 1 054 001 1 2 2 054 002 000 12 1 1 7.5 +\r\n"
                                               "L 1 054 001 1 2 2 054 002 000 99 1 1 7.5 +\r\n";
  }
  std::string file() const { return drive.root() + "/matrice.txt"; }
  testing_support::TempDriveRoot drive;
};

}  // namespace

TEST(CommutingCommandLine, TellsWhatItReadAndSavesTheOperand) {
  CommutingRoot r;
  auto got = runCli({"importa-pendolarismo", r.file(), "--salva", "PEND"});
  ASSERT_EQ(got.status, 0) << got.err;
  // 30 + 10 + 2 + 3 = 45 over the four S rows. Only 30 + 10 reach the operand: the 2 go to
  // destination 000 000 and the 3 leave from 054777, which the register lacks.
  EXPECT_NE(got.out.find("Persone lette (record S): 45\n"), std::string::npos) << got.out;
  EXPECT_NE(got.out.find("  nell'operando: 40\n"), std::string::npos) << got.out;
  EXPECT_NE(got.out.find("    codice 054777: 3\n"), std::string::npos) << got.out;
  EXPECT_NE(got.out.find("Righe malformate: 1 (la prima: 7)\n"), std::string::npos) << got.out;
  // Two leading bytes, then a 3 x 3 matrix of four-byte floats.
  EXPECT_EQ(r.drive.read("PEND.DAT").size(), 2u + 9 * 4);
  // The saved operand is the flows of the self-containment.
  got = runCli({"calcola", "304", "PEND", "--salva", "AUTO"});
  EXPECT_EQ(got.status, 0) << got.err;

  got = runCli({"--json", "importa-pendolarismo", r.file(), "--salva", "MEZZI", "--articola", "mezzo"});
  ASSERT_EQ(got.status, 0) << got.err;
  const nlohmann::json doc = nlohmann::json::parse(got.out);
  EXPECT_EQ(doc["comando"], 246);
  // The S rows are still counted, though the split takes its people from the L rows: 2.5 + 7.5 =
  // 10. The L row with means 99 is the malformed one.
  EXPECT_EQ(doc["record_s"], 4);
  EXPECT_EQ(doc["record_l"], 2);
  EXPECT_EQ(doc["da"], "L");
  EXPECT_EQ(doc["persone_nell_operando"], 10.0);
  EXPECT_EQ(doc["righe_malformate"], 1);
  EXPECT_EQ(doc["codici_fuori_registro"], nlohmann::json::array());
  for (int a = 1; a <= 10; ++a) EXPECT_TRUE(r.drive.exists("MEZZI" + std::to_string(a) + ".DAT")) << a;
  // A bare name not in the working folder is the file of the data folder, as the sample's PENDOLARISMO.TXT.
  r.drive.write("MATRICE.TXT", testing_support::fileBytes(r.file()));
  got = runCli({"importa-pendolarismo", "MATRICE.TXT", "--salva", "PEND2"});
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(r.drive.read("PEND2.DAT"), r.drive.read("PEND.DAT"));
  // From 054001 to 054002: by train, and on foot.
  EXPECT_EQ(r.drive.read("MEZZI1.DAT").substr(2 + 4, 4), testing_support::floatBytes(2.5f));
  // Means code 12 lands in the tenth file, so the suffix is the position of the articulation and
  // not the code.
  EXPECT_EQ(r.drive.read("MEZZI10.DAT").substr(2 + 4, 4), testing_support::floatBytes(7.5f));
}

TEST(CommutingCommandLine, WrongUsesAndRefusals) {
  CommutingRoot r;
  const struct {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"importa-pendolarismo", r.file()}, 2, "vuole --salva NOME"},
      {{"importa-pendolarismo", r.file(), "--salva", "P", "--motivo", "svago"},
       2,
       "--motivo e' tutti, studio o lavoro, non svago"},
      {{"importa-pendolarismo", r.file(), "--salva", "P", "--articola", "eta"}, 2, "--articola e' nessuna"},
      {{"importa-pendolarismo", r.file(), "--salva", "PENDOLAR", "--articola", "mezzo"},
       2,
       "--salva vuole un nome di al massimo 6 caratteri"},
      {{"importa-pendolarismo", r.file(), "--salva", "P", "--zonizzazione", "PROVINCE"},
       2,
       "--zonizzazione NOME --somma"},
      {{"importa-pendolarismo", r.drive.root() + "/manca.txt", "--salva", "P"}, 1, "Impossibile aprire il file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const auto got = runCli(c.args);
    EXPECT_EQ(got.status, c.status);
    EXPECT_NE(got.err.find(c.says), std::string::npos) << got.err;
  }
  // A refused run must leave no operand behind, even when its --salva name was valid.
  EXPECT_FALSE(r.drive.exists("P.DAT"));
}
