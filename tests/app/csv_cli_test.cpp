// corvana-cli reads Italian tables as they are written: it tells what it
// left at 0 and the notes it skipped, and asks for the dot's meaning when the
// column cannot say it.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cstring>
#include <fstream>

#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"

namespace {

using testing_support::runCli;

// Drives the table import and export commands on small files and checks the operands they save.
// The fixture holds a temporary drive with its register, writes the input text there, and decodes
// single floats from a saved operand. The first test covers CSV text: ambiguous dots, title rows,
// missing cells and trailing notes. The second exports an operand to a spreadsheet, inspects it
// with GDAL, and imports it again.
struct CsvRoot {
  CsvRoot() { drive.writeComDat(3); }
  std::string file(const std::string& name, const std::string& text) const {
    std::ofstream(drive.root() + "/" + name, std::ios::binary) << text;
    return drive.root() + "/" + name;
  }
  // Reads the zero-based k-th float, at byte 2 + 4k: k = 2 starts at byte 10. The operand must
  // exist and hold more than k values, so callers first assert that the import succeeded.
  float value(const std::string& operand, int k) const {
    const std::string bytes = drive.read(operand + ".DAT");
    float v = 0;
    std::memcpy(&v, bytes.data() + 2 + 4 * k, 4);
    return v;
  }
  testing_support::TempDriveRoot drive;
};

}  // namespace

TEST(CsvCommandLine, ThousandsTitlesNotesAndMissingCells) {
  CsvRoot r;
  // Both values have exactly three digits after the dot, so 27.377 can be 27377 or a decimal, and
  // the import stops with status 1 until an option decides.
  const std::string either = r.file("a.csv", "Codice;Totale\n054001;27.377\n054002;21.653\n");
  auto got = runCli({"importa-csv", either, "--salva", "A"});
  EXPECT_EQ(got.status, 1);
  EXPECT_NE(got.err.find("--migliaia . se separa le migliaia, --decimale . se e' il segno decimale"), std::string::npos)
      << got.err;
  ASSERT_EQ(runCli({"importa-csv", either, "--salva", "A", "--migliaia", "."}).status, 0);
  EXPECT_EQ(r.value("A", 0), 27377.0f);
  ASSERT_EQ(runCli({"importa-csv", either, "--salva", "B", "--decimale", "."}).status, 0);
  EXPECT_EQ(r.value("B", 0), 27.377f);

  const std::string titled = r.file("t.csv",
                                    "Titolo uno;x;y\nTitolo due;x;y\nCodice;Totale\n054001;1.234\n054002;n.d.\n"
                                    "054003;5\nFonte: ISTAT\n");
  // --salta 2 drops the two titles so that Codice;Totale becomes the header. The file's own row
  // numbers survive, hence the note is reported at row 7.
  got = runCli({"importa-csv", titled, "--salva", "T", "--salta", "2"});
  ASSERT_EQ(got.status, 0) << got.err;
  // No option is needed for this column: 1.234 is read as 1234.
  EXPECT_EQ(r.value("T", 0), 1234.0f);
  EXPECT_NE(got.err.find("Valori mancanti nella colonna Totale, messi a 0: 1 (Comune 2)"), std::string::npos)
      << got.err;
  EXPECT_NE(got.err.find("Righe dopo la tabella saltate: 1 (riga 7: Fonte: ISTAT)"), std::string::npos) << got.err;
  EXPECT_EQ(runCli({"importa-csv", titled, "--salva", "U", "--migliaia", ","}).status, 2);
}

// XLSX and ODS: written with numeric cells, read back to the same operand,
// by their first sheet or the one named.
TEST(CsvCommandLine, SpreadsheetsBothWays) {
  CsvRoot r;
  // The explicit lengths keep the zero bytes, at which a plain literal would end.
  r.drive.write("POP.DAT", std::string("\0\0", 2) + std::string("\0\0\x80?\0\0\0@\0\0@@", 12));  // 1, 2, 3
  for (const char* extension : {"xlsx", "ods"}) {
    SCOPED_TRACE(extension);
    const std::string book = r.drive.root() + "/pop." + extension;
    ASSERT_EQ(runCli({"esporta", "POP", "--csv", book}).status, 0);
    // GDAL needs its drivers registered in the test's own process before it can open the book.
    GDALAllRegister();
    GDALDatasetUniquePtr opened(GDALDataset::Open(book.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    ASSERT_TRUE(opened);
    OGRFeatureDefn* defn = opened->GetLayer(0)->GetLayerDefn();
    const OGRFieldType type = defn->GetFieldDefn(defn->GetFieldIndex("POP"))->GetType();
    // The values are whole, so an integer column is accepted as well as a real one.
    EXPECT_TRUE(type == OFTReal || type == OFTInteger) << type;  // numbers, not text
    // The second format saves to the same BACK operand, hence --sovrascrivi.
    ASSERT_EQ(runCli({"importa-csv", book, "--salva", "BACK", "--sovrascrivi"}).status, 0);
    EXPECT_EQ(r.value("BACK", 2), 3.0f);
    const auto wrong = runCli({"importa-csv", book, "--foglio", "Altro", "--salva", "X"});
    EXPECT_EQ(wrong.status, 1);
    // The exported sheet bears the operand's name, which the refusal lists.
    EXPECT_NE(wrong.err.find("il foglio Altro non c'e' (fogli: POP)"), std::string::npos) << wrong.err;
  }
}
