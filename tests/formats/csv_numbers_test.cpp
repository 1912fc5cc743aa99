// Tables as Italian spreadsheets and the statistics office write them: a dot
// between the thousands, titles above the header, notes below the table,
// cells without a value. Read right, or refused with the way out named.
#include "formats/csv_numbers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "formats/csv_table.h"
#include "tests/support/drive_root.h"

namespace {

using testing_support::TempDriveRoot;

// Writes small CSV texts to a temporary file, runs them through preview and table reading against
// a register of three comuni, and compares the values, number styles, notes and refusals that come
// back. The register holds province 54 with codes 1 to 3, so a row coded 054002 fills the second
// slot of the values, and a comune without a row stays 0. The last two tests call the cell and
// number parsers directly, with no file between.
kab::Kab threeComuni() {
  kab::Kab kab;
  kab.numCom = 3;
  kab.comReg = {10, 10, 10};
  kab.comProv = {54, 54, 54};
  kab.comCodes = {1, 2, 3};
  kab.comNames = {"Assisi", "Bastia Umbra", "Bettona"};
  return kab;
}

// The layout travels with the result so that a test can also check what was detected, such as the
// lines skipped above the header.
struct Read {
  kab::CsvReadResult result;
  kab::CsvLayout layout;
};

// The file read as detected, with the value column POP; `adjust` corrects the layout.
Read readPop(const std::string& bytes, const std::function<void(kab::CsvLayout&)>& adjust = {}) {
  TempDriveRoot drive;
  const std::string path = drive.root() + "/t.csv";
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // preview opens the path.
  std::ofstream(path, std::ios::binary) << bytes;
  kab::CsvLayout layout = kab::readCsvPreview(path, 1)->layout;
  // An empty function tests false, so cases that pass {} keep the layout as detected.
  if (adjust) adjust(layout);
  // Previewed again because the columns must be looked up under the corrected layout, the same one
  // the table is then read with.
  const kab::CsvPreview preview = *kab::readCsvPreview(path, 1, layout);
  kab::CsvChoice choice;
  choice.codeColumns = {kab::findCsvColumn(preview.columns, "CODICE")};
  choice.valueColumns = {kab::findCsvColumn(preview.columns, "POP")};
  return {kab::readCsvTable(path, layout, choice, threeComuni()), layout};
}

std::vector<float> values(const kab::CsvReadResult& r) {
  return {r.table.values.begin(), r.table.values.end()};
}

}  // namespace

TEST(CsvNumbers, EachColumnSaysWhatItsDotIs) {
  const auto thousands = [](kab::CsvLayout& l) { l.thousandsDot = true; };
  const auto pointDecimal = [](kab::CsvLayout& l) { l.decimal = '.', l.decimalChosen = true; };
  // Leaves thousandsDot alone: with the comma said to be the decimal sign, 27.377 must still come
  // out as 27377.
  const auto commaDecimal = [](kab::CsvLayout& l) { l.decimal = ',', l.decimalChosen = true; };
  // Each number has one dot with three digits after it, so 27.377 may be 27377 or 27.377 and
  // nothing in the column decides.
  const std::string either = "CODICE;POP\n054001;27.377\n054002;21.653\n054003;4.321\n";
  const struct {
    const char* name;
    std::string bytes;
    std::function<void(kab::CsvLayout&)> adjust;
    std::vector<float> values;  // empty: refused
    std::string text;           // the styles read, or the refusal
  } cases[] = {
      {"thousands beside a plain number",
       "CODICE;POP\n054001;27.377\n054002;512\n054003;1.234.567\n",
       {},
       {27377, 512, 1234567},
       "Migliaia: punto, Decimali: virgola"},
      {"thousands beside a decimal comma",
       "CODICE;POP\n054001;27.377,5\n054002;21.653\n054003;0,25\n",
       {},
       {27377.5f, 21653, 0.25f},
       "Migliaia: punto, Decimali: virgola"},
      {"a decimal point",
       "CODICE;POP\n054001;27.377\n054002;21.65\n054003;0.377\n",
       {},
       {27.377f, 21.65f, 0.377f},
       "Decimali: punto"},
      {"the dot either way is refused",
       either,
       {},
       {},
       "La colonna POP ha numeri come 27.377, con il punto che puo' separare le migliaia o i decimali: dire quale "
       "(--migliaia . se separa le migliaia, --decimale . se e' il segno decimale)"},
      {"either way, said to be thousands",
       either,
       thousands,
       {27377, 21653, 4321},
       "Migliaia: punto, Decimali: virgola"},
      {"either way, said to be decimals", either, pointDecimal, {27.377f, 21.653f, 4.321f}, "Decimali: punto"},
      {"a decimal comma said: dots are thousands",
       either,
       commaDecimal,
       {27377, 21653, 4321},
       "Migliaia: punto, Decimali: virgola"},
      {"both readings in one column",
       "CODICE;POP\n054001;1.234.567\n054002;21.65\n",
       {},
       {},
       "La colonna POP usa il punto sia per le migliaia sia per i decimali"},
      {"a comma between the fields keeps the point decimal",
       "CODICE,POP\n054001,27.377\n054002,21.653\n",
       {},
       {27.377f, 21.653f, 0},
       "Decimali: punto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = readPop(c.bytes, c.adjust);
    // An assertion that fails here ends the whole test, so the cases after it do not run.
    ASSERT_EQ(r.result.ok, !c.values.empty()) << r.result.message;
    if (c.values.empty()) {
      EXPECT_EQ(r.result.message, c.text);
      continue;
    }
    // Compared exactly: a decimal such as 21.65 must give the same float as the literal 21.65f.
    EXPECT_EQ(values(r.result), c.values);
    ASSERT_EQ(r.result.table.styles.size(), 1u);
    EXPECT_EQ(kab::numberStyleText(r.result.table.styles[0]), c.text);
  }
}

// The first lines say "decimal point"; a row far below says otherwise: the
// file is read again as the whole column says.
TEST(CsvNumbers, AColumnThatTurnsOutOtherwiseIsReadAgain) {
  std::string bytes = "CODICE;POP\n";
  for (int k = 0; k < 300; ++k) bytes += "099001;1.000\n";  // codes outside the register
  // 512 has no dot, unlike the rows before it, which fit either reading; with it the column reads
  // as thousands. 054003 has no row, hence the final 0 expected below.
  bytes += "054001;27.377\n054002;512\n";
  const Read r = readPop(bytes);
  ASSERT_TRUE(r.result.ok) << r.result.message;
  EXPECT_EQ(values(r.result), (std::vector<float>{27377, 512, 0}));
}

TEST(CsvNumbers, TitlesAboveNotesBelowAndCellsWithoutValue) {
  const Read r = readPop(
      "Popolazione residente al 1 gennaio 2020\n"
      "\n"
      "CODICE;COMUNE;POP\n"
      "054001;Assisi;27.377\n"
      "054002;Bastia Umbra;n.d.\n"
      "054003;Bettona;512\n"
      "054099;Altrove;-\n"
      "Fonte: ISTAT\n"
      "Dati provvisori\n");
  // The title and the empty line under it both count as skipped.
  EXPECT_EQ(r.layout.skip, 2);
  EXPECT_TRUE(r.layout.header);
  ASSERT_TRUE(r.result.ok) << r.result.message;
  EXPECT_EQ(values(r.result), (std::vector<float>{27377, 0, 512}));
  // 054099 is outside the register, yet its missing value is counted, and it is named by its code.
  // Rows are numbered from the top of the file: title 1, blank 2, header 3, data 4 to 7, so the
  // first note is row 8.
  EXPECT_EQ(kab::csvReadNotes(r.result.table, {"POP"}),
            (std::vector<std::string>{"Valori mancanti nella colonna POP, messi a 0: 2 (Bastia Umbra, 054099)",
                                      "Righe dopo la tabella saltate: 2 (riga 8: Fonte: ISTAT)"}));
  // A note between rows is a row without its fields.
  EXPECT_EQ(readPop("CODICE;POP\n054001;1\nNota\n054002;2\n").result.message,
            "Riga 3: mancano dei campi (1 invece di almeno 2)");
}

TEST(CsvNumbers, MissingValuesAsStatisticsOfficesMarkThem) {
  for (const char* cell : {"", " ", "NA", "na", "n.d.", "N.D.", "n.a.", "-", "..", "\xE2\x80\xA6"})
    EXPECT_TRUE(kab::isMissingValue(cell)) << cell;
  // Near misses: the whole cell must match a mark, so a leading dash or dot, as in -1 and .5, does
  // not make a value missing.
  for (const char* cell : {"0", "-1", ".5", "n", "nd.", "--"}) EXPECT_FALSE(kab::isMissingValue(cell)) << cell;
}

TEST(CsvNumbers, ThousandsDotsOnlyBetweenGroupsOfThree) {
  const kab::NumberStyle italian{',', true};
  // The refused texts each break the grouping: 27.37 and 2.7377 end in a group of two or four
  // digits, 1234.567 starts with four, .377 starts with none.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"27.377", 27377},
               {"-1.234.567,25", -1234567.25},
               {"512", 512},
               {"0,5", 0.5},
               {"27.37", std::nullopt},
               {"1234.567", std::nullopt},
               {"2.7377", std::nullopt},
               {".377", std::nullopt},
               {"27.377.5", std::nullopt}};
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(kab::parseStyledNumber(c.text, italian, v), c.value.has_value()) << c.text;
    // The output is checked only after a successful parse. Exact equality holds because these
    // values, quarters and halves included, are exact in binary.
    if (c.value) EXPECT_EQ(v, *c.value) << c.text;
  }
}
