/*
 * Exercises CSV import and export from the bytes of a file to the operand in memory and back.
 * Layout detection and number parsing are called directly; most other tests send menu commands
 * through a Session whose fake UI answers from queues, and some call ImportCsvFile with a request,
 * as the command line does. Answers have to be queued before the command that uses them. Several
 * exports are imported again, which holds writer and reader to the same rules. Refusals are
 * checked by their exact box and by the number of operands left unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "commands/csv_commands.h"
#include "commands/menu_rules.h"
#include "core/thread_pool.h"
#include "formats/csv_table.h"
#include "formats/spreadsheet.h"
#include "formats/zoning_file.h"
#include "tests/support/float_assert.h"
#include "tests/support/session.h"

namespace {

using kab::CsvEncoding;
using testing_support::Session;

// Flags for a command that was refused and changed nothing.
constexpr unsigned kRefused = kab::MB_OK | kab::MB_ICONEXCLAMATION;
// Flags for an import that went through but left some rows out.
constexpr unsigned kNotice = kab::MB_OK | kab::MB_ICONINFORMATION;
// The UTF-8 byte-order mark. The exported files compared byte for byte below begin with it.
const std::string kBom = "\xEF\xBB\xBF";

// A register of comuni 054001 to 0540nn ("Comune 1"...) of region 10, and
// CSV files written beside R/KAB.
struct CsvRun : Session {
  explicit CsvRun(int comuni) : Session(comuni) {}
  // Writes in binary mode, so line ends, byte-order marks and Windows-1252 letters reach the
  // importer unchanged, and returns the full path to hand to the file dialog.
  std::string file(const std::string& name, const std::string& bytes) const {
    const std::string path = drive.root() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  std::string read(const std::string& path) const { return testing_support::fileBytes(path); }
  // Command 243 on the table written as the spreadsheet pop.xlsx.
  void importSheet(const kab::SheetTable& table) {
    // A failed ASSERT returns from this helper alone: the import is skipped, but the calling test
    // goes on to its own checks.
    const std::string book = drive.root() + "/pop.xlsx";
    ASSERT_EQ(kab::writeSpreadsheet(book, kab::SpreadsheetKind::Xlsx, table), "");
    importCsv(book);
  }
  // Command 243 on `path`, the box answered by `edit` of its proposal.
  void importCsv(
      const std::string& path, std::function<void(kab::CsvChoice&)> edit = [](kab::CsvChoice&) {}) {
    // The command asks for the file first and shows the import box next, and each has its own
    // queue. The default edit changes nothing and so accepts the proposed columns.
    ui.fileAnswers.push_back({path, 0});
    ui.csvAnswers.push_back(std::move(edit));
    command(kab::CMD_IMPORT_CSV);
  }
  // The type is the one picked in the file dialog: 0 writes semicolons with decimal commas, 1
  // writes commas with decimal points.
  void exportCsv(const std::string& path, int type = 0) {
    ui.fileAnswers.push_back({path, type});
    command(kab::CMD_EXPORT_CSV);
  }
};

// ---- Reading the layout ----

TEST(CsvLayout, SeparatorDecimalMarkEncodingAndHeaderAreDetected) {
  struct Case {
    const char* name;
    std::string bytes;
    kab::CsvLayout expected;
  };
  // The encoding is told from the bytes: E0 followed by a line end is not valid UTF-8, so that
  // file is taken as Windows-1252. With semicolons the decimal mark is a comma even where no
  // number shows one, and a first line made of numbers is data, not a header.
  const std::vector<Case> cases{
      {"semicolons and decimal commas",
       "Codice;Nome;Pop\r\n054001;Assisi;28299,5\r\n054002;Bastia;1\r\n",
       {';', ',', CsvEncoding::Utf8, true}},
      {"with a byte-order mark",
       kBom + "Codice;Nome\r\n054001;Citt\xc3\xa0\r\n",
       {';', ',', CsvEncoding::Utf8Bom, true}},
      {"commas and decimal points", "PRO_COM,COMUNE,POP\n54001,Assisi,28299.5\n", {',', '.', CsvEncoding::Utf8, true}},
      {"tabs", "PRO_COM\tPOP\n54001\t2.5\n", {'\t', '.', CsvEncoding::Utf8, true}},
      {"Windows-1252", "Codice;Nome\r\n054001;Citt\xe0\r\n", {';', ',', CsvEncoding::Windows1252, true}},
      {"no header", "054001;28299\r\n054002;100\r\n", {';', ',', CsvEncoding::Utf8, false}},
      {"a quoted separator", "Nome;Pop\r\n\"Assisi; PG\";2,5\r\n\"Bastia\";1\r\n", {';', ',', CsvEncoding::Utf8, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kab::CsvLayout got = kab::detectCsvLayout(c.bytes);
    EXPECT_EQ(got.separator, c.expected.separator);
    EXPECT_EQ(got.decimal, c.expected.decimal);
    EXPECT_EQ(got.encoding, c.expected.encoding);
    EXPECT_EQ(got.header, c.expected.header);
  }
  // Quotes around a field are removed, a separator inside them does not split, and a doubled quote
  // stands for one.
  EXPECT_EQ(kab::splitCsvLine("\"Assisi; PG\";\"a \"\"b\"\"\";3", ';'),
            (std::vector<std::string>{"Assisi; PG", "a \"b\"", "3"}));
}

TEST(CsvLayout, NumbersFollowTheDecimalMarkAndNothingElse) {
  struct Case {
    std::string text;
    char decimal;
    bool ok;
    double value;
  };
  // An empty field is a valid 0. A dot in a decimal-comma file is refused, even in 1.234,5 where
  // it could separate thousands, because guessing could change a value a thousandfold. Forms that
  // strtod would accept, such as nan, inf and 0x10, are refused as well.
  for (const Case& c : std::vector<Case>{{"1,5", ',', true, 1.5},
                                         {" -2 ", ',', true, -2},
                                         {"", ',', true, 0},
                                         {"1e3", '.', true, 1000},
                                         {",25", ',', true, 0.25},
                                         {"1.5", ',', false, 0},
                                         {"1,5", '.', false, 0},
                                         {"1.234,5", ',', false, 0},
                                         {"abc", '.', false, 0},
                                         {"nan", '.', false, 0},
                                         {"inf", '.', false, 0},
                                         {"2 3", '.', false, 0},
                                         {"0x10", '.', false, 0}}) {
    SCOPED_TRACE(c.text);
    // The starting value is none of the expected ones, so a call that reports success without
    // writing a result fails, even for the empty text whose value is 0.
    double v = -99;
    EXPECT_EQ(kab::parseCsvNumber(c.text, c.decimal, v), c.ok);
    // After a refusal the output is not checked, so callers should not rely on what it holds.
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

// ---- Import ----

TEST(CsvImport, PopulationTableWithBomAndDecimalCommasBecomesAnOperand) {
  CsvRun r(4);
  const std::string path = r.file("pop.csv", kBom +
                                                 "PRO_COM_T;COMUNE;POP_2011;Superficie_totale\r\n"
                                                 "054001;Comune 1;1234,5;10,25\r\n"
                                                 "54002;Comune 2;10;1\r\n"
                                                 "1054003;Comune 3;7;2\r\n"   // with the region
                                                 "054003;Comune 3;3;0,5\r\n"  // the same comune again: added
                                                 "099001;Altrove;5;5\r\n"
                                                 ";Totale;1254,5;13,75\r\n");
  r.importCsv(path);
  // The box is shown once, with the detected layout and the raw rows. The preview counts six rows
  // because the two that will not be imported are still among them.
  ASSERT_EQ(r.ui.csvPreviews.size(), 1u);
  const kab::CsvPreview& shown = r.ui.csvPreviews[0];
  EXPECT_EQ(shown.layout.separator, ';');
  EXPECT_EQ(shown.layout.decimal, ',');
  EXPECT_EQ(shown.layout.encoding, CsvEncoding::Utf8Bom);
  EXPECT_TRUE(shown.layout.header);
  EXPECT_EQ(shown.columns, (std::vector<std::string>{"PRO_COM_T", "COMUNE", "POP_2011", "Superficie_totale"}));
  EXPECT_EQ(shown.lines.size(), 6u);

  // The text column COMUNE is left out of the proposal, so the operand has two articulations.
  // Comune 3 appears once with its region and once without; its rows add up to 7 + 3 = 10 and 2 +
  // 0.5 = 2.5.
  ASSERT_EQ(r.kab.numOp(), 1);
  EXPECT_EQ(r.kab.operands[0].dataType, 0);
  EXPECT_EQ(r.kab.operands[0].numArt, 2);
  EXPECT_EQ(r.kab.operands[0].dataNames[0], "POP_2011");
  // Headers are cut to 14 characters to become data names.
  EXPECT_EQ(r.kab.operands[0].dataNames[1], "Superficie_tot");
  // Comune 4 has no row and gets 0.
  EXPECT_TRUE(sameFloats({1234.5f, 10.25f, 10, 1, 10, 2.5f, 0, 0}, r.values()));
  // With more than one articulation the title cannot carry a single column name.
  EXPECT_EQ(r.ui.title(0), "(1) (articolato)");
  // Unknown codes do not stop the import; they are counted and listed once it is done. The total
  // row has no code and is listed as "vuoto".
  r.expectBox("Righe non importate perche' il codice non e' nel registro dei comuni: 2 righe; codici: 099001, vuoto",
              "Importa CSV", kNotice);
}

TEST(CsvImport, CodesWithOrWithoutLeadingZerosAndTheRegionFindTheirComune) {
  // Agliè (region 1, province 1), Assisi (10, 54), Belvedere di Spinello (18, 101).
  Session s("01001001 \"Agli\xe8\"\r\n10054001 \"Assisi\"\r\n18101001 \"Belvedere\"\r\n", 3);
  struct Case {
    const char* code;
    int comune;  // -1 for none
  };
  // A code may omit its region or its leading zeros. 1001001 is 01 001 001, so it finds the first
  // comune, although a split as 10, 01 and 001 would find none. 101001 has no region and means
  // province 101. When a region is given it has to match: 2054001 finds nothing even though 054001
  // exists.
  const std::vector<Case> cases{
      {"54001", 1},   {"054001", 1},   {"1054001", 1},     {"10054001", 1}, {"1001", 0},     {"001001", 0},
      {"1001001", 0}, {"01001001", 0}, {"101001", 2},      {"18101001", 2}, {"2054001", -1}, {"99001", -1},
      {"054002", -1}, {"0", -1},       {"1234567890", -1}, {"54001a", -1},
  };
  std::string table = "PRO_COM;N\n";
  // Each row carries its own power of two, so the sum of a comune shows exactly which rows reached
  // it. Sixteen rows stay below 65536, which a float holds exactly.
  for (std::size_t k = 0; k < cases.size(); ++k)
    table += std::string(cases[k].code) + ";" + std::to_string(1 << k) + "\n";
  const std::string path = s.drive.root() + "/codici.csv";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(table.data(), 1, table.size(), f);
  std::fclose(f);
  // No columns are named in the request, so the import has to work out the code and value columns
  // from the file.
  kab::CsvImportRequest request;
  request.path = path;
  ASSERT_TRUE(kab::ImportCsvFile(s.kab, s.ui, request));
  // Rows of the same comune add up: the first four codes give 1 + 2 + 4 + 8 = 15 for comune 1, the
  // next four 240 for comune 0, and the last two that match 768 for comune 2.
  std::vector<float> expected(3, 0);
  for (std::size_t k = 0; k < cases.size(); ++k)
    if (cases[k].comune >= 0) expected[cases[k].comune] += float(1 << k);
  EXPECT_TRUE(sameFloats(expected, s.values()));
  // Six rows found no comune, but the message lists five codes and then dots, so a file full of
  // unknown codes still gives a readable box.
  s.expectBox(
      "Righe non importate perche' il codice non e' nel registro dei comuni: 6 righe; codici: 2054001, "
      "99001, 054002, 0, 1234567890, ...",
      "Importa CSV", kNotice);
}

// The pair 54001 to 54002 has one row with MOTIVO 1 and two with MOTIVO 2. Without the filter its
// sum would be 16.5 instead of 6.5. The last row has an origin outside the register.
const std::string kCommuting =
    "ORIGINE,DESTINAZIONE,MOTIVO,FLUSSO\r\n"
    "54001,54002,1,10\r\n"
    "54001,54002,2,5.5\r\n"
    "54001,54002,2,1\r\n"
    "54002,54001,2,3\r\n"
    "54002,54002,2,7\r\n"
    "54009,54001,2,1\r\n";

// Pairs (origin, destination) of the long table with MOTIVO 2, summed.
const std::vector<float> kCommutingMatrix{0, 6.5f, 0, 3, 7, 0, 0, 0, 0};

TEST(CsvImport, LongCommutingTableWithAFilterBecomesARelazionaleOperand) {
  CsvRun r(3);
  const std::string path = r.file("pendolari.csv", kCommuting);
  r.importCsv(path, [](kab::CsvChoice& c) {
    // Proposed: origin and destination by their names, and FLUSSO (MOTIVO, of
    // 1s and 2s, codes a category: it is not summed); the user filters MOTIVO.
    EXPECT_EQ(c.codeColumns, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.valueColumns, (std::vector<int>{3}));
    c.valueColumns = {3};
    c.filters = {{2, "2"}};
  });
  // Two code columns make a matrix from origins to destinations, stored one origin after the
  // other. Comune 3 has no rows, so its row and column stay 0.
  ASSERT_EQ(r.kab.numOp(), 1);
  EXPECT_EQ(r.kab.operands[0].dataType, 1);
  EXPECT_EQ(r.ui.title(0), "(1) FLUSSO");
  EXPECT_TRUE(sameFloats(kCommutingMatrix, r.values()));
  // The row left out is reported by its origin, the one code of the pair that is unknown.
  r.expectBox("Righe non importate perche' il codice non e' nel registro dei comuni: 1 riga; codici: 54009",
              "Importa CSV", kNotice);

  // The command line's way: columns by name, the filter as column and value.
  kab::CsvImportRequest request;
  // Columns are named here in lower case although the header is in capitals, so names match
  // without regard to case. The result must equal the one obtained through the box.
  request.path = path;
  request.codeColumns = {"origine", "destinazione"};
  request.valueColumns = {"FLUSSO"};
  request.filters = {{"motivo", "2"}};
  ASSERT_TRUE(kab::ImportCsvFile(r.kab, r.ui, request));
  EXPECT_TRUE(sameFloats(kCommutingMatrix, r.values(1)));
}

TEST(CsvImport, PerMacrozoneTheRowsAreConvertedBySumOrMean) {
  CsvRun r(4);
  kab::Zoning z;
  z.extension = "ZN";
  z.names = {"Nord", "Sud"};
  z.zonIndex[0] = 0, z.zonIndex[1] = 0, z.zonIndex[2] = 1;  // comune 4 in no zone
  ASSERT_TRUE(kab::writeZoningFile("DUE.KAB", z, r.kab.numCom));
  // The name is queued for the dialog of the command below, which switches the session from comuni
  // to the two zones. Imports after it produce one row per zone.
  r.ui.loadAnswers.push_back("DUE");
  r.command(kab::CMD_PER_MACROZONE);
  ASSERT_EQ(r.kab.zonType, 1);
  const std::string path = r.file("p.csv", "PRO_COM;POP\n54001;1\n54002;2\n54003;6\n54004;100\n");
  r.importCsv(path);
  // The file still lists comuni: 1 + 2 makes 3 for Nord and 6 goes to Sud. The 100 of comune 4 is
  // dropped, because that comune belongs to no zone.
  EXPECT_TRUE(sameFloats({3, 6}, r.values(0)));
  EXPECT_EQ(*r.kab.operands[0].rowNames, (kab::NameList{"Nord", "Sud"}));
  // Conversion type 1 takes the mean of the comuni in a zone, so Nord becomes (1 + 2) / 2 = 1.5
  // while Sud, with one comune, keeps its 6.
  r.kab.convType = 1;
  r.importCsv(path);
  EXPECT_TRUE(sameFloats({1.5f, 6}, r.values(1)));
}

TEST(CsvImport, AnOperandNamedByAHeaderIsSavedUnderANameAsked) {
  CsvRun r(2);
  r.importCsv(r.file("p.csv", "PRO_COM;Popolazione 2011\n54001;5\n54002;6\n"));
  ASSERT_EQ(r.kab.numOp(), 1);
  EXPECT_EQ(r.ui.title(0), "(1) Popolazione 20");  // the header cut to 14 characters
  EXPECT_EQ(r.kab.operands[0].dataReadOnly, 0);
  // The title comes from a column header and not from a saved file, so the save has to ask for a
  // name; exactly one prompt is expected.
  r.ui.nameAnswers.push_back("POP");
  r.command(kab::CMD_OP_SAVE);
  ASSERT_EQ(r.ui.namePrompts.size(), 1u);
  // The file saved holds a 16-bit number followed by one float per comune, with no trace of the
  // CSV header.
  EXPECT_EQ(r.drive.read("POP.DAT"), testing_support::int16Bytes(0) + testing_support::floatsBytes({5, 6}));
}

// ---- Export ----

TEST(CsvExport, OperandOneWithEveryArticulationAndBackAgain) {
  CsvRun r(3);
  // Values are given comune by comune, with the two articulations next to each other: Comune 1 has
  // 1234.5 and 0.25.
  testing_support::addOperand(r.kab, r.ui, 0, 2, {1234.5f, 0.25f, -3, 6921.94f, 1.0f / 3, 0}, "Pop ");
  r.exportCsv(r.drive.root() + "/uscita");  // the extension is added
  EXPECT_EQ(r.read(r.drive.root() + "/uscita.csv"), kBom +
                                                        "Codice;Nome;Pop 1;Pop 2\r\n"
                                                        "054001;Comune 1;1234,5;0,25\r\n"
                                                        "054002;Comune 2;-3;6921,94\r\n"
                                                        "054003;Comune 3;0,333333;0\r\n");
  // The same operand in the other style: both the separator and the decimal mark change, since a
  // decimal comma would clash with a separating one.
  r.exportCsv(r.drive.root() + "/punti.csv", 1);
  EXPECT_EQ(r.read(r.drive.root() + "/punti.csv"), kBom +
                                                       "Codice,Nome,Pop 1,Pop 2\r\n"
                                                       "054001,Comune 1,1234.5,0.25\r\n"
                                                       "054002,Comune 2,-3,6921.94\r\n"
                                                       "054003,Comune 3,0.333333,0\r\n");
  // What was exported imports to the same values (to six decimals).
  for (const char* name : {"/uscita.csv", "/punti.csv"}) {
    // The operand exported and the two read back make three, which is as many as the table takes,
    // so a further import in this test would be refused.
    r.importCsv(r.drive.root() + name);
    EXPECT_TRUE(sameFloats({1234.5f, 0.25f, -3, 6921.94f, 0.333333f, 0}, r.values(r.kab.numOp() - 1))) << name;
  }
  // A box here would mean that a row was left out or that the layout needed a question.
  EXPECT_TRUE(r.ui.boxes.empty());
}

TEST(CsvExport, RelazionaleInLongFormReimportsToTheSameMatrix) {
  CsvRun r(2);
  testing_support::addOperand(r.kab, r.ui, 1, 2, {1, 2, 10, 20, 3, 4, 30, 40}, "F");
  r.exportCsv(r.drive.root() + "/od.csv");
  EXPECT_EQ(r.read(r.drive.root() + "/od.csv"),
            kBom +
                "Codice origine;Nome origine;Codice destinazione;Nome destinazione;F1;F2\r\n"
                "054001;Comune 1;054001;Comune 1;1;10\r\n"
                "054001;Comune 1;054002;Comune 2;2;20\r\n"
                "054002;Comune 2;054001;Comune 1;3;30\r\n"
                "054002;Comune 2;054002;Comune 2;4;40\r\n");
  // The proposal has to find both code columns and pass over the name column between them, or the
  // table would come back as something other than a matrix.
  r.importCsv(r.drive.root() + "/od.csv", [](kab::CsvChoice& c) {
    EXPECT_EQ(c.codeColumns, (std::vector<int>{0, 2}));
  });
  EXPECT_TRUE(sameFloats(r.values(0), r.values(1)));
}

// The lines are made in pieces side by side and written in their order: cut
// into pieces of one origin and batches of two, the pairs still follow each
// other origin by origin, and only those that hold a value.
TEST(CsvExport, LinesMadeSideBySideFollowTheirOrder) {
  // The value 10 * i + j names its own pair, 23 being origin 2 to destination 3, so a line out of
  // place is easy to recognise. Pairs whose sum divides by 3 are 0 and must leave no line, which
  // makes the origins differ in their number of lines.
  const int n = 7;
  CsvRun r(n);
  std::vector<float> values;
  std::string expected = kBom + "Codice origine;Nome origine;Codice destinazione;Nome destinazione;F1\r\n";
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const int value = (i + j) % 3 == 0 ? 0 : i * 10 + j;
      values.push_back(static_cast<float>(value));
      char line[80];
      std::snprintf(line, sizeof line, "0540%02d;Comune %d;0540%02d;Comune %d;%d\r\n", i, i, j, j, value);
      if (value != 0) expected += line;
    }
  testing_support::addOperand(r.kab, r.ui, 1, 1, values, "F");
  // The pool setting lies outside the session, so it is put back right after the export to keep it
  // from reaching later tests.
  kab::setPoolThreads(4, true);
  r.exportCsv(r.drive.root() + "/od.csv");
  kab::setPoolThreads(0);
  EXPECT_EQ(r.read(r.drive.root() + "/od.csv"), expected);
}

// A pair has a line when either articulation holds a value, wherever it
// falls among the runs of destinations skipped together: at a run's start or
// end, past the last whole run, or alone in a row otherwise 0 (or -0).
TEST(CsvExport, EveryPairWithAValueHasItsLineAmongTheZeros) {
  // Destinations 0, 15, 16, 31 and 32 lie on either side of multiples of 16, and 36 is the last of
  // a row of 37, in the five left over after 32. An error at the edge of a skipped run would lose
  // one of these lines.
  const int n = 37, arts = 2;
  struct Value {
    int i, j, a;
    float value;
  };
  const std::vector<Value> placed = {{0, 0, 0, 1},  {0, 15, 1, 2}, {0, 16, 0, 3},     {1, 31, 0, 4}, {1, 32, 1, 5},
                                     {2, 36, 0, 6}, {2, 36, 1, 7}, {3, 17, 0, -0.0f}, {4, 35, 1, 8}, {36, 5, 0, 9}};
  std::vector<float> values(std::size_t(n) * n * arts, 0.0f);
  // Articulation a of origin i starts at (i * arts + a) * n. The value 7 at origin 2, destination
  // 36, articulation 1 is therefore element 5 * 37 + 36 = 221.
  for (const Value& v : placed) values[(std::size_t(v.i) * arts + v.a) * n + v.j] = v.value;
  std::string expected = kBom + "Codice origine;Nome origine;Codice destinazione;Nome destinazione;F1;F2\r\n";
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float a = values[(std::size_t(i) * arts) * n + j], b = values[(std::size_t(i) * arts + 1) * n + j];
      // Negative zero compares equal to 0, so the pair that holds -0 has no line. A pair with one
      // value keeps its line, and the other articulation is written as 0.
      if (a == 0 && b == 0) continue;
      char line[80];
      std::snprintf(line, sizeof line, "0540%02d;Comune %d;0540%02d;Comune %d;%g;%g\r\n", i + 1, i + 1, j + 1, j + 1, a,
                    b);
      expected += line;
    }
  CsvRun r(n);
  testing_support::addOperand(r.kab, r.ui, 1, arts, values, "F");
  r.exportCsv(r.drive.root() + "/od.csv");
  EXPECT_EQ(r.read(r.drive.root() + "/od.csv"), expected);
}

// Whatever a name holds, the file written reads back to the same fields: a
// quoted field keeps its separators, doubled quotes and line ends, each of
// its own bytes.
TEST(CsvExport, EveryNameWrittenReadsBackAsItWas) {
  // The names mix line ends of all three kinds, separators of both styles, quotes at the start,
  // middle and end, outer blanks and an empty name. They are compared exactly, so trimming or
  // turning line ends into one form would fail.
  const std::vector<std::string> names = {"Assisi\r\nnord",
                                          "Bastia\nUmbra",
                                          "Citta' \"di\" Castello",
                                          "Foligno; PG, centro",
                                          "\"",
                                          "Gubbio\rvecchia",
                                          " Narni ",
                                          "Orvieto\r\n",
                                          "",
                                          "\"\"\r\n\"\"",
                                          "Todi\"",
                                          "\t\"Spello\"\t"};
  const int n = static_cast<int>(names.size());
  // Both styles are tried because the separator decides what needs quoting: in "Foligno; PG,
  // centro" a different character is dangerous in each.
  for (const kab::CsvStyle style : {kab::CsvStyle{';', ','}, kab::CsvStyle{',', '.'}}) {
    SCOPED_TRACE(std::string(1, style.separator));
    CsvRun r(n);
    std::vector<float> values;
    // The half added to each value puts a decimal mark in every row, which gives the layout
    // detection something to recognise.
    for (int k = 0; k < n; ++k) values.push_back(static_cast<float>(k) + 0.5f);
    testing_support::addOperand(r.kab, r.ui, 0, 1, values, "Pop");
    kab::Operand& op = r.kab.operands[0];
    *op.rowNames = names;
    // A header may contain a line end as well, so the first record of the file spans two physical
    // lines.
    op.dataNames[0] = "Pop\r\n2011";
    const std::string path = r.drive.root() + "/nomi.csv";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(kab::writeCsvFile(f, r.kab, op, style));
    // The file must be closed before it is read back, or part of it could still be in the stream's
    // buffer.
    std::fclose(f);

    // One row more than expected is asked for, so a name that wrongly broke into two rows would
    // show up as an extra one.
    const std::optional<kab::CsvPreview> preview = kab::readCsvPreview(path, n + 1);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->layout.separator, style.separator);
    EXPECT_EQ(preview->layout.decimal, style.decimal);
    EXPECT_TRUE(preview->layout.header);
    EXPECT_EQ(preview->columns, (std::vector<std::string>{"Codice", "Nome", "Pop\r\n2011"}));
    ASSERT_EQ(preview->lines.size(), names.size());
    for (int k = 0; k < n; ++k) {
      SCOPED_TRACE(names[k]);
      ASSERT_EQ(preview->lines[k].size(), 3u);
      EXPECT_EQ(preview->lines[k][1], names[k]);
    }
    kab::CsvChoice choice;
    choice.codeColumns = {0};
    choice.valueColumns = {2};
    // The table is read with the layout that was detected, not with the style that wrote it, so
    // the round trip depends on detection too.
    const kab::CsvReadResult read = kab::readCsvTable(path, preview->layout, choice, r.kab);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.table.rowsImported, n);
    EXPECT_TRUE(sameFloats(values, read.table.values));
  }
}

TEST(CsvImport, ALineEndInQuotesContinuesTheLineAndTheLineNumberIsWhereItBegan) {
  CsvRun r(2);
  const std::string path = r.file("a_capo.csv",
                                  "Codice;Nome;Pop\r\n"
                                  "054001;\"Assisi\r\nnord\";1\r\n"
                                  "054002;\"Bastia\n\n\";x\r\n");
  const std::optional<kab::CsvPreview> preview = kab::readCsvPreview(path, 5);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->lines,
            (std::vector<std::vector<std::string>>{{"054001", "Assisi\r\nnord", "1"}, {"054002", "Bastia\n\n", "x"}}));
  kab::CsvChoice choice;
  choice.codeColumns = {0};
  choice.valueColumns = {2};
  const kab::CsvReadResult read = kab::readCsvTable(path, preview->layout, choice, r.kab);
  EXPECT_EQ(read.message, "Riga 4: \"x\" nella colonna Pop non e' un numero");
  // A quote that the file never closes would take every row after it.
  const std::string open = r.file("aperte.csv", "Codice;Pop;Nome\n054001;1;\"Assisi\n054002;2;Bastia\n");
  // The message names the line on which the quote was opened. The text after it, up to the end of
  // the file, would otherwise become one name and comune 2 would vanish silently.
  EXPECT_EQ(kab::readCsvTable(open, preview->layout, choice, r.kab).message, "Riga 2: virgolette non chiuse");
  // A quote inside a field that did not open with one is a letter, and ends no line.
  EXPECT_EQ(kab::detectCsvLayout("Codice;Tubo\n054001;12\" acciaio\n054002;3\"\n").separator, ';');
  // The inch marks stand inside or at the end of unquoted fields, so they are kept as letters and
  // both rows keep their three fields.
  const std::string inches = r.file("pollici.csv", "Codice;Tubo;Pop\n054001;12\" acciaio;1\n054002;3\";2\n");
  const std::optional<kab::CsvPreview> p = kab::readCsvPreview(inches, 5);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->lines, (std::vector<std::vector<std::string>>{{"054001", "12\" acciaio", "1"}, {"054002", "3\"", "2"}}));
}

// Each value as its shortest decimals, at most six, that read back as the
// same float; no text for a value that is no number, 0 for a negative
// value that rounds to zero.
TEST(CsvExport, ValuesAreWrittenInTheirShortestDecimals) {
  const float inf = std::numeric_limits<float>::infinity();
  // NaN and the infinities leave an empty field. The limit of six decimals wins over reading back
  // the same float, so 1.0000005 becomes 1. Large values are written in full without an exponent:
  // 123456789 is not a float, and the nearest one, 123456792, is what appears.
  const std::vector<std::pair<float, std::string>> cases = {
      {std::nanf(""), ""},
      {inf, ""},
      {-inf, ""},
      {-0.0f, "0"},
      {1e-7f, "0"},
      {-1e-7f, "0"},
      {-4e-7f, "0"},
      {0.1f, "0,1"},
      {6921.94f, "6921,94"},
      {-3, "-3"},
      {1.0000005f, "1"},
      {2.5e-6f, "0,000002"},
      {0.3333333f, "0,333333"},
      {123456789, "123456792"},
      {1e30f, "1000000015047466219876688855040"},
      {99999.99f, "99999,99"},
  };
  CsvRun r(static_cast<int>(cases.size()));
  std::vector<float> values;
  for (const auto& c : cases) values.push_back(c.first);
  testing_support::addOperand(r.kab, r.ui, 0, 1, values, "P");
  r.exportCsv(r.drive.root() + "/valori.csv");
  std::string expected = kBom + "Codice;Nome;P1\r\n";
  // A value without text still has its line, with code and name before an empty field, so the file
  // keeps one row per comune.
  for (std::size_t k = 0; k < cases.size(); ++k) {
    char label[40];
    std::snprintf(label, sizeof label, "0540%02d;Comune %d;", int(k + 1), int(k + 1));
    expected += label + cases[k].second + "\r\n";
  }
  EXPECT_EQ(r.read(r.drive.root() + "/valori.csv"), expected);
}

TEST(CsvExport, PerMacrozoneRowsAreTheZonesByNumberAndName) {
  CsvRun r(3);
  kab::Zoning z;
  z.extension = "ZN";
  z.names = {"Nord; alto", "Sud"};
  // The zoning gives comune 1 to the first zone and the other two to the second, so the export
  // must have two rows and not three.
  z.zonIndex[0] = 0, z.zonIndex[1] = 1, z.zonIndex[2] = 1;
  ASSERT_TRUE(kab::writeZoningFile("DUE.KAB", z, r.kab.numCom));
  r.ui.loadAnswers.push_back("DUE");
  r.command(kab::CMD_PER_MACROZONE);
  testing_support::addOperand(r.kab, r.ui, 0, 1, {5, 7.5f}, "P");
  r.exportCsv(r.drive.root() + "/zone.csv");
  // Zones have no comune code, so their number counted from 1 takes its place. The first name is
  // quoted because it contains the separator.
  EXPECT_EQ(r.read(r.drive.root() + "/zone.csv"), kBom + "Codice;Nome;P1\r\n1;\"Nord; alto\";5\r\n2;Sud;7,5\r\n");
}

// ---- Refusals ----

TEST(CsvImport, RefusalsTellWhyWithTheLine) {
  // Each case changes a request for its own file. The flags default to those of a refusal, so a
  // case states them only if it differs.
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(kab::CsvImportRequest&)> request;
    std::string message;
    unsigned flags = kRefused;
  };
  // Leaves the columns to be proposed from the file.
  const auto none = [](kab::CsvImportRequest&) {};
  // Names the value column outright, so the checks on its contents are reached whether or not the
  // proposal would have picked it.
  const auto pop = [](kab::CsvImportRequest& q) { q.valueColumns = {"POP"}; };
  // Lines are counted from 1 with the header included, so the second data row is "Riga 3". A value
  // can be a valid number and still be refused: 1e39 is beyond the largest float, about 3.4e38.
  // Unknown codes refuse the file only when no row at all finds its comune.
  const std::vector<Case> cases{
      {"text in a number column", "PRO_COM;POP\n54001;1\n54002;abc\n", pop,
       "Riga 3: \"abc\" nella colonna POP non e' un numero"},
      {"nan", "PRO_COM;POP\n54001;nan\n", pop,
       "Riga 2: \"nan\" nella colonna POP non e' un numero finito (nan, inf o fuori dell'intervallo dei valori)"},
      {"-Infinity", "PRO_COM;POP\n54001;1\n54002; -Infinity\n", pop,
       "Riga 3: \"-Infinity\" nella colonna POP non e' un numero finito (nan, inf o fuori dell'intervallo dei "
       "valori)"},
      {"beyond the floats", "PRO_COM;POP\n54001;1e39\n", pop,
       "Riga 2: \"1e39\" nella colonna POP non e' un numero finito (nan, inf o fuori dell'intervallo dei valori)"},
      {"a short line", "PRO_COM;COMUNE;POP\n54001;A;1\n54002\n", none,
       "Riga 3: mancano dei campi (1 invece di almeno 3)"},
      {"no data", "PRO_COM;POP\n", pop, "Il file non contiene righe di dati"},
      {"no row passes the filters", "PRO_COM;MOTIVO;POP\n54001;1;5\n",
       [](kab::CsvImportRequest& q) {
         q.valueColumns = {"POP"};
         q.filters = {{"MOTIVO", "2"}};
       },
       "Nessuna riga del file corrisponde ai filtri"},
      {"no code in the register", "PRO_COM;POP\n099001;1\n099002;2\n", none,
       "Nessun codice del file e' nel registro dei comuni (2 righe; codici: 099001, 099002)"},
      {"a column not in the file", "A;B\n54001;1\n", [](kab::CsvImportRequest& q) { q.valueColumns = {"XYZ"}; },
       "Colonna XYZ non trovata nel file (colonne: A, B)"},
      {"a code column as value", "PRO_COM;POP\n54001;1\n",
       [](kab::CsvImportRequest& q) { q.valueColumns = {"PRO_COM"}; }, "La colonna PRO_COM e' una colonna del codice"},
      {"no value column", "PRO_COM;NOME\n54001;A\n", none, "Scegliere da 1 a 10 colonne di valori"},
      {"eleven value columns", "C;1;2;3;4;5;6;7;8;9;10;11\n54001;1;2;3;4;5;6;7;8;9;10;11\n",
       [](kab::CsvImportRequest& q) {
         q.codeColumns = {"C"};
         for (int k = 1; k <= 11; ++k) q.valueColumns.push_back(std::to_string(k + 1));
       },
       "Scegliere da 1 a 10 colonne di valori"},
      {"three code columns", "A;B;C;D\n54001;54001;54001;1\n",
       [](kab::CsvImportRequest& q) {
         q.codeColumns = {"A", "B", "C"};
       },
       "Scegliere la colonna del codice del comune, o due (origine e destinazione)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CsvRun r(2);
    kab::CsvImportRequest request;
    request.path = r.file("t.csv", c.bytes);
    c.request(request);
    EXPECT_FALSE(kab::ImportCsvFile(r.kab, r.ui, request));
    // A refused import must leave no partly filled operand behind, even when earlier rows were
    // good.
    EXPECT_EQ(r.kab.numOp(), 0);
    r.expectBox(c.message, "Importa CSV", c.flags);
  }
}

TEST(CsvImport, RefusedWhenTheFileIsMissingOrTheTableIsFull) {
  CsvRun r(2);
  r.importCsv(r.drive.root() + "/nessuno.csv");
  r.expectBox("Impossibile aprire il file: " + r.drive.root() + "/nessuno.csv", "Importa CSV",
              kab::MB_OK | kab::MB_ICONHAND);
  // The file is opened before the box is shown, so a missing one is told without a preview.
  EXPECT_TRUE(r.ui.csvPreviews.empty());
  r.ui.boxes.clear();
  r.ui.fileAnswers.clear();
  // The box never appeared, so its answer is still waiting; left there, it would be used by the
  // next import.
  r.ui.csvAnswers.clear();
  // Three operands fill the table.
  for (int k = 0; k < 3; ++k) testing_support::addOperand(r.kab, r.ui, 0, 1, {1, 2});
  // The menu greys the command, but the command sent directly below must be refused on its own
  // account and add nothing.
  EXPECT_FALSE(kab::EnableItems(r.kab).at(kab::CMD_IMPORT_CSV));
  r.importCsv(r.file("p.csv", "PRO_COM;POP\n54001;1\n"));
  r.expectBox("Raggiunto numero max di operandi", "", kRefused);
  EXPECT_EQ(r.kab.numOp(), 3);
}

TEST(CsvExport, AsksBeforeReplacingAndSaysWhenItCannotWrite) {
  CsvRun r(2);
  // With no operand there is nothing to export, so the command is off until one is added.
  EXPECT_FALSE(kab::EnableItems(r.kab).at(kab::CMD_EXPORT_CSV));
  testing_support::addOperand(r.kab, r.ui, 0, 1, {1, 2});
  EXPECT_TRUE(kab::EnableItems(r.kab).at(kab::CMD_EXPORT_CSV));
  const std::string old = r.file("old.csv", "old");
  // Answering no has to leave the old file exactly as it was, which means asking before the file
  // is opened for writing.
  r.ui.boxAnswers.push_back(kab::IDNO);
  r.exportCsv(old);
  r.expectBox("Il file " + old + " esiste gia'.\nRicoprire ?", "Esportazione dati",
              kab::MB_YESNO | kab::MB_ICONQUESTION);
  EXPECT_EQ(r.read(old), "old");
  r.ui.boxes.clear();
  // The folder does not exist and is not created; the message carries the reason after the path.
  r.exportCsv(r.drive.root() + "/manca/x.csv");
  r.expectBox("Impossibile scrivere il file " + r.drive.root() + "/manca/x.csv: la cartella o il file non esiste",
              "Errore", kRefused);
}

}  // namespace

// The window's box shows and reads a spreadsheet's first sheet as it does a CSV table.
TEST(CsvImport, TheBoxTakesASpreadsheet) {
  CsvRun r(3);
  // The number after the headers says how many leading columns are text. Their cells come first,
  // row by row, and the numeric cells of the remaining columns follow in a list of their own.
  kab::SheetTable table{
      "Foglio1", {"Codice", "Nome", "Totale"}, 2, {{"054001", "A"}, {"054002", "B"}}, {{27377}, {5.5}}};
  r.importSheet(table);
  ASSERT_EQ(r.ui.csvPreviews.size(), 1u);
  EXPECT_EQ(r.ui.csvPreviews[0].columns, (std::vector<std::string>{"Codice", "Nome", "Totale"}));
  ASSERT_EQ(r.kab.numOp(), 1);
  EXPECT_EQ((*r.kab.operands[0].dataMatrix)[0], 27377.0f);
  EXPECT_EQ((*r.kab.operands[0].dataMatrix)[1], 5.5f);
}

// A title row above a sheet's header and a note below its rows are passed
// over as in a text file; a code alone is a row whose values are missing.
TEST(CsvImport, ASheetsTitleAndNoteRowsAreNoRows) {
  // A row whose only filled cell is a note or a title is written without separators, so the text
  // reader can tell it from data. A lone code keeps its separators, as in 054002;; and stays a row
  // with missing values. An empty row becomes an empty line.
  EXPECT_EQ(kab::sheetRowsAsCsv({{"Popolazione residente al 1 gennaio 2020", "", ""},
                                 {"Codice", "Nome", "Totale"},
                                 {"054001", "A; B", "27377"},
                                 {"054002", "", ""},
                                 {"", "", ""},
                                 {"", "Fonte: Istat", ""}}),
            "Popolazione residente al 1 gennaio 2020\nCodice;Nome;Totale\n054001;\"A; B\";27377\n054002;;\n\n"
            "Fonte: Istat\n");

  CsvRun r(3);
  // The three columns are declared as text, so the numbers reach the importer as strings, and the
  // real header is the third row of the sheet.
  kab::SheetTable table{"Foglio1",
                        {"Tavola", "Colonne", "Valori"},
                        3,
                        {{"Popolazione residente al 1 gennaio 2020", "", ""},
                         {"Codice", "Nome", "Totale"},
                         {"054001", "A", "27377"},
                         {"054002", "B", "5.5"},
                         {"Fonte: Istat", "", ""}},
                        {{}, {}, {}, {}, {}}};
  r.importSheet(table);
  ASSERT_EQ(r.ui.csvPreviews.size(), 1u);
  EXPECT_EQ(r.ui.csvPreviews[0].columns, (std::vector<std::string>{"Codice", "Nome", "Totale"}));
  ASSERT_EQ(r.kab.numOp(), 1);
  // The text 5.5 is read as a number. Comune 3 has no row and gets 0, and neither the title nor
  // the note adds anything.
  EXPECT_TRUE(sameFloats({27377, 5.5f, 0}, r.values()));
}

// "Rileggi" reads the file again with the title lines typed in the box.
TEST(CsvImport, TheBoxReadsAgainSkippingTheTitleLinesTyped) {
  CsvRun r(3);
  // A title of as many fields as the table: only the user can tell.
  const std::string path = r.file("t.csv", "Tavola 1;;\nCodice;Nome;Totale\n054001;A;12\n054002;B;7\n");
  r.ui.fileAnswers.push_back({path, 0});
  // Setting reread closes the box without importing and opens it again with that many first lines
  // skipped. The second answer, queued next, accepts what the new preview proposes.
  r.ui.csvAnswers.push_back([](kab::CsvChoice& c) { c.reread = 1; });
  r.ui.csvAnswers.push_back([](kab::CsvChoice&) {});
  r.command(kab::CMD_IMPORT_CSV);
  ASSERT_EQ(r.ui.csvPreviews.size(), 2u);
  // The first preview takes the title for the header, because it has three fields like the rows
  // below it.
  EXPECT_EQ(r.ui.csvPreviews[0].columns[0], "Tavola 1");
  EXPECT_EQ(r.ui.csvPreviews[1].columns, (std::vector<std::string>{"Codice", "Nome", "Totale"}));
  EXPECT_EQ(r.ui.csvPreviews[1].layout.skip, 1);
  ASSERT_EQ(r.kab.numOp(), 1);
  EXPECT_TRUE(sameFloats({12, 7, 0}, r.values()));

  // "Annulla" after reading again imports nothing.
  r.ui.fileAnswers.push_back({path, 0});
  // No second answer is queued for the box that opens after rereading, which stands for a cancel;
  // the operand count must not move.
  r.ui.csvAnswers.push_back([](kab::CsvChoice& c) { c.reread = 1; });
  r.command(kab::CMD_IMPORT_CSV);
  EXPECT_EQ(r.kab.numOp(), 1);
}

// A column whose dots read either way: the window's box asks which.
TEST(CsvImport, TheBoxAsksWhatAnAmbiguousDotIs) {
  // Both values have exactly three digits after the dot, so 27.377 may be 27377 with a thousands
  // dot or a little over 27. The answer decides, and each is tried on a fresh session.
  for (const auto& [answer, value] : {std::pair{kab::IDYES, 27377.0f}, std::pair{kab::IDNO, 27.377f}}) {
    CsvRun r(3);
    const std::string path = r.file("t.csv", "Codice;Totale\n054001;27.377\n054002;21.653\n");
    r.ui.boxAnswers.push_back(answer);
    r.importCsv(path);
    ASSERT_FALSE(r.ui.boxes.empty());
    // The question has to come before the values are stored, since the two readings differ by a
    // factor of a thousand.
    EXPECT_NE(r.ui.boxes[0].text.find("Il punto separa le migliaia ?"), std::string::npos);
    ASSERT_EQ(r.kab.numOp(), 1);
    EXPECT_EQ((*r.kab.operands[0].dataMatrix)[0], value);
  }
}
