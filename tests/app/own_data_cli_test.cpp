// corvana-cli on a planner's own data, as a new user goes: a boundary file
// becomes a drive root the program starts on, CSV tables become operand
// files, and what is exported to CSV imports again to the same values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli/cli_run.h"
#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"
#include "tests/support/vector_layer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::floatsBytes;
using testing_support::int16Bytes;
using testing_support::TempDriveRoot;

// The UTF-8 byte-order mark: put before one of the imported tables, and expected at the start of
// every exported CSV checked here.
const std::string kBom = "\xEF\xBB\xBF";

using testing_support::CliResult;
using testing_support::runCli;

// A drive root with a boundary file of `comuni` squares of 1 km, four in a
// row, codes 054001... of region 10; the first is "Città di Castello".
struct OwnRoot {
  // With k = 5 the square starts at (1000, 1000), since 5 % 4 and 5 / 4 are both 1, and the comune
  // is 054006, "Comune 6". Only k = 0 has the accented name, in UTF-8, which lets the tests follow
  // a non-ASCII letter through the import and the exports. The attribute values are given as text
  // even for the integer column COD_REG.
  explicit OwnRoot(int comuni) {
    std::vector<testing_support::LayerFeature> features;
    for (int k = 0; k < comuni; ++k)
      features.push_back(
          {{"10", "0" + std::to_string(54001 + k), k ? "Comune " + std::to_string(k + 1) : "Citt\xc3\xa0 di Castello"},
           testing_support::squareWkt(1000.0 * (k % 4), 1000.0 * (k / 4), 1000)});
    testing_support::writeLayer(path("comuni.gpkg"), "GPKG", 32632,
                                {{"COD_REG", OFTInteger}, {"PRO_COM_T", OFTString}, {"COMUNE", OFTString}}, features);
  }
  std::string path(const std::string& name) const { return drive.root() + "/" + name; }
  // Returns the path so that a call can write a table and name it among its arguments at once. The
  // temporary stream is closed at the end of its statement, so the bytes are on disk before the
  // path is returned.
  std::string file(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  // Read in binary, so that line ends and the byte-order mark are compared as they were written.
  // This takes files at the top of the root; the operand files are read through drive.read.
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  TempDriveRoot drive;
};

// The file begins with these bytes.
void expectStart(const std::string& bytes, const std::string& start) {
  // substr stops at the end of a short file, so a truncated or missing file fails the comparison
  // and does not throw.
  EXPECT_EQ(bytes.substr(0, start.size()), start);
}

TEST(OwnData, BoundariesPopulationAndCommutingBecomeARegionWithItsOperands) {
  OwnRoot r(12);
  CliResult c = runCli({"--radice", r.drive.root(), "confini", r.path("comuni.gpkg"), "--distanze"});
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.out, "Confini importati: 12 comuni in " + r.drive.kab() +
                       " (COM.DSC, COMUNI.VEC, CONFINI.GPKG, DISTANZE.DAT)\n");
  // The "à" that the layer holds as the two bytes c3 a0 is the single byte e0 in the register.
  expectStart(r.drive.read("COM.DSC"), "1054001 \"Citt\xe0 di Castello\"\r\n");
  EXPECT_TRUE(fs::is_directory(r.path("MULTI")));

  // Population: semicolons, decimal commas, a byte-order mark; comune 12
  // has no row (0), comune 3 two rows (added), 099001 is not in the register.
  std::string pop = kBom + "PRO_COM_T;COMUNE;POP_2011\r\n";
  // Starting from zeros gives comune 12, at index 11, its expected 0 without a row in the table.
  std::vector<float> expected(12, 0);
  for (int k = 0; k < 11; ++k) {
    // For k = 3 the row is "054004;Comune;300,5" and the expected value 300.5. Halves are exact in
    // a float, so the files can be compared byte for byte.
    pop += "0" + std::to_string(54001 + k) + ";Comune;" + std::to_string(100 * k) + ",5\r\n";
    expected[k] = 100 * k + 0.5f;
  }
  pop += "054003;Comune 3;1000\r\n099001;Altrove;7\r\n";
  // Comune 3 has 200.5 from its first row and 1000 from the second, so 1200.5 is expected.
  expected[2] += 1000;
  c = runCli({"importa-csv", r.file("pop.csv", pop), "--salva", "POP"});
  ASSERT_EQ(c.status, 0) << c.err;
  // Rows with an unknown code do not stop the import: the status is 0 and the codes left out are
  // told on the error stream.
  EXPECT_NE(c.err.find("Righe non importate perche' il codice non e' nel registro dei comuni: 1 riga; codici: 099001"),
            std::string::npos)
      << c.err;
  // The operand file is a 16-bit number followed by the floats in register order: 0 for one value
  // per comune, 1 for the matrix of pairs below.
  EXPECT_EQ(r.drive.read("POP.DAT"), int16Bytes(0) + floatsBytes(expected));

  // Commuting in long form, commas and decimal points; only MOTIVO 2.
  c = runCli({"importa-csv",
              r.file("pendolari.csv",
                     "ORIGINE,DESTINAZIONE,MOTIVO,FLUSSO\n"
                     "54001,54002,2,10.25\n54001,54002,1,99\n54002,54001,2,3\n54012,54012,2,4\n"),
              "--codice", "ORIGINE,DESTINAZIONE", "--valori", "FLUSSO", "--dove", "MOTIVO=2", "--salva", "PEND"});
  ASSERT_EQ(c.status, 0) << c.err;
  // One cell per pair, 12 × 12, at origin × 12 + destination counted from 0: 54001 to 54002 is
  // cell 1, 54002 to 54001 is cell 12, 54012 to itself is 11 × 12 + 11 = 143. The 99 with MOTIVO 1
  // must not reach cell 1. These codes have no leading zero and must still match the register.
  std::vector<float> matrix(144, 0);
  matrix[1] = 10.25f, matrix[12] = 3, matrix[143] = 4;
  EXPECT_EQ(r.drive.read("PEND.DAT"), int16Bytes(1) + floatsBytes(matrix));

  // The region plots.
  c = runCli({"mappa", "POP", "--png", r.path("pop.png"), "--scala", "quantili"});
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_GT(fs::file_size(r.path("pop.png")), 0u);

  // Exported in both styles, each imports again to the same operand file.
  c = runCli({"esporta", "POP", "--csv", r.path("pop_out.csv")});
  ASSERT_EQ(c.status, 0) << c.err;
  expectStart(r.read("pop_out.csv"), kBom +
                                         "Codice;Nome;POP\r\n054001;Citt\xc3\xa0 di Castello;0,5\r\n"
                                         "054002;Comune 2;100,5\r\n");
  c = runCli({"esporta", "PEND", "--csv", r.path("pend_out.csv"), "--punto-decimale"});
  ASSERT_EQ(c.status, 0) << c.err;
  expectStart(r.read("pend_out.csv"), kBom +
                                          "Codice origine,Nome origine,Codice destinazione,Nome destinazione,PEND\r\n"
                                          "054001,Citt\xc3\xa0 di Castello,054002,Comune 2,10.25\r\n");
  // Only the pairs that hold a value: the file reads back to the same operand all the same.
  EXPECT_EQ(r.read("pend_out.csv").find(",0\r\n"), std::string::npos);
  // With --tutte-le-coppie the zero pairs are written too, so the first row becomes 054001 to
  // itself, which the shorter file leaves out.
  ASSERT_EQ(
      runCli({"esporta", "PEND", "--csv", r.path("pend_all.csv"), "--punto-decimale", "--tutte-le-coppie"}).status, 0);
  expectStart(r.read("pend_all.csv"), kBom +
                                          "Codice origine,Nome origine,Codice destinazione,Nome destinazione,PEND\r\n"
                                          "054001,Citt\xc3\xa0 di Castello,054001,Citt\xc3\xa0 di Castello,0\r\n");
  // The imports are given no separator, decimal mark or column, so all of these must be worked out
  // from the exported files. Pairs absent from pend_out.csv must come back as 0 for the bytes to
  // be equal.
  for (const auto& [csv, name, original] :
       {std::tuple{"pop_out.csv", "POPB", "POP.DAT"}, std::tuple{"pend_out.csv", "PENDB", "PEND.DAT"}}) {
    SCOPED_TRACE(csv);
    c = runCli({"importa-csv", r.path(csv), "--salva", name});
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(r.drive.read(std::string(name) + ".DAT"), r.drive.read(original));
  }

  // A result goes to CSV without being saved.
  c = runCli({"calcola", "300", "POP", "--csv", r.path("perc.csv"), "--punto-decimale"});
  ASSERT_EQ(c.status, 0) << c.err;
  // Standard output stays empty when the result goes to a file with --csv.
  EXPECT_EQ(c.out, "");
  expectStart(r.read("perc.csv"), kBom + "Codice,Nome,Articolazione 1\r\n");
}

TEST(OwnData, RefusalsOfTheNewVerbsEndWithTheirMessageAndStatus) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // "@x" is the file x of the root
    // In these cases 2 is for a command line that cannot be used as typed, and 1 for a well-formed
    // command that fails on its files or on what they hold.
    int status;
    // Only the beginning is given where the message goes on with a path, which changes with the
    // temporary root.
    std::string message;
  };
  // The loop has made the register before each case runs. "register there already" relies on that,
  // and "repeated code" passes --sovrascrivi to get past that refusal and reach the check of the
  // codes.
  const std::vector<Case> cases{
      {"missing boundary file", {"confini", "@nessuno.gpkg"}, 1, "Confini: Impossibile aprire il file: "},
      {"register there already", {"confini", "@comuni.gpkg"}, 1, "Confini: Il file "},
      {"repeated code",
       {"confini", "@doppio.geojson", "--sovrascrivi"},
       1,
       "Confini: Elemento 2 (B): codice del comune 054001 gia' usato dall'elemento 1 (A)"},
      {"regions not numbers",
       {"confini", "@comuni.gpkg", "--regioni", "10,Lazio"},
       2,
       "confini: --regioni vuole i codici delle regioni separati da virgole (10,12), non 10,Lazio"},
      {"import not saved", {"importa-csv", "@pop.csv"}, 2, "importa-csv: vuole --salva NOME"},
      {"text in a number column",
       {"importa-csv", "@testo.csv", "--valori", "POP", "--salva", "X"},
       1,
       "Importa CSV: Riga 3: \"molti\" nella colonna POP non e' un numero"},
      {"column not in the file",
       {"importa-csv", "@pop.csv", "--valori", "ABITANTI", "--salva", "X"},
       1,
       "Importa CSV: Colonna ABITANTI non trovata nel file (colonne: PRO_COM, POP, SUP)"},
      {"no code in the register",
       {"importa-csv", "@altrove.csv", "--salva", "X"},
       1,
       "Importa CSV: Nessun codice del file e' nel registro dei comuni (1 riga; codici: 99001)"},
      {"missing table",
       {"importa-csv", "@nessuna.csv", "--salva", "X"},
       1,
       "Importa CSV: Impossibile aprire il file: "},
      {"several values saved",
       {"importa-csv", "@pop.csv", "--salva", "X"},
       1,
       "Importa CSV: Le colonne dei valori sono 2 (POP, SUP): un file d'operando ne tiene una, --valori la sceglie"},
      {"three code columns",
       {"importa-csv", "@pop.csv", "--codice", "1,2,3", "--salva", "X"},
       2,
       "importa-csv: --codice vuole una colonna, o due (origine,destinazione)"},
      {"filter without a value",
       {"importa-csv", "@pop.csv", "--dove", "POP", "--salva", "X"},
       2,
       "importa-csv: --dove vuole COLONNA=VALORE (POP)"},
      {"unknown separator",
       {"importa-csv", "@pop.csv", "--separatore", "|", "--salva", "X"},
       2,
       "importa-csv: --separatore e' ; , o tab, non |"},
      {"zoning without a conversion",
       {"importa-csv", "@pop.csv", "--zonizzazione", "Z", "--salva", "X"},
       2,
       "importa-csv: --zonizzazione vuole --somma o --media"},
      {"same separator and decimal mark",
       {"importa-csv", "@pop.csv", "--separatore", ",", "--decimale", ",", "--salva", "X"},
       2,
       "importa-csv: il separatore e il segno decimale non possono essere lo stesso carattere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A root of its own for each case, so that no case sees files left by another.
    OwnRoot r(3);
    ASSERT_EQ(runCli({"confini", r.path("comuni.gpkg")}).status, 0);
    // Two value columns, POP and SUP, so that an import without --valori has to refuse to choose.
    r.file("pop.csv", "PRO_COM;POP;SUP\n54001;1;2\n");
    r.file("testo.csv", "PRO_COM;POP\n54001;1\n54002;molti\n");
    r.file("altrove.csv", "PRO_COM;POP\n99001;1\n");
    r.drive.write("POP.DAT", int16Bytes(0) + floatsBytes({1, 2, 3}));
    // Both squares have the code 054001. The message counts elements from 1, so B is element 2 and
    // A is element 1.
    testing_support::writeLayer(r.path("doppio.geojson"), "GeoJSON", 32632,
                                {{"COD_REG", OFTInteger}, {"PRO_COM_T", OFTString}, {"COMUNE", OFTString}},
                                {{{"10", "054001", "A"}, testing_support::squareWkt(0, 0, 1)},
                                 {{"10", "054001", "B"}, testing_support::squareWkt(1, 0, 1)}});
    std::vector<std::string> args;
    // Only the "@" words become paths; others such as "10,Lazio" pass as they are.
    for (const std::string& a : c.args) args.push_back(a[0] == '@' ? r.path(a.substr(1)) : a);
    const CliResult got = runCli(args);
    EXPECT_EQ(got.status, c.status) << got.err;
    EXPECT_NE(got.err.find("corvana-cli: " + c.message), std::string::npos) << got.err;
    // A refusal leaves standard output empty, so a script reading it gets no partial result.
    EXPECT_EQ(got.out, "");
  }
}

}  // namespace
