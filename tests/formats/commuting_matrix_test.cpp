// The commuting matrix as published: each record type and placeholder, the
// refusal of values outside the tables, the articulations, the summary's
// figures, the changes of comuni and the zones made on the way in.
#include "formats/commuting_matrix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/thread_pool.h"
#include "zoning/zoning_conversion.h"

namespace {

// A register of the comuni 054001, 054002 and 054003.
kab::Kab threeComuni() {
  kab::Kab kab;
  // Each comune is its own zone here, so both counts are 3. The lists below run in parallel by
  // index.
  kab.numCom = kab.numZon = 3;
  for (short k = 1; k <= 3; ++k) {
    kab.comReg.push_back(10);
    kab.comProv.push_back(54);
    kab.comCodes.push_back(k);
    kab.comNames.push_back("Comune " + std::to_string(k));
  }
  return kab;
}

struct Read {
  kab::CommutingSummary summary;
  kab::Block values;
  // Persons from comune i to comune j (0-based) in articulation a.
  float at(int i, int j, int a = 0, int arts = 1, int n = 3) const {
    // Rows go by comune and, within it, by articulation; each row holds n destinations. With two
    // articulations, comune 1, articulation 1 and destination 2 give (1 * 2 + 1) * 3 + 2 = 11.
    return values[static_cast<std::size_t>((i * arts + a) * n + j)];
  }
};

// Hands the text to the reader as a file in memory. fmemopen takes a non-const pointer, hence the
// cast, but mode rb does not write through it. The default rows are the three comuni with no zones
// and no changes.
Read readText(const std::string& text, const kab::CommutingOptions& options = {},
              const kab::CommutingRows& rows = kab::commutingRows(threeComuni(), nullptr, 0, {})) {
  Read r;
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  r.summary = kab::readCommutingMatrix(file, options, rows, r.values);
  std::fclose(file);
  return r;
}

std::string changesError(const std::string& text, kab::CodeChanges& changes) {
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  std::string wrong = kab::readCodeChanges(file, changes);
  std::fclose(file);
  return wrong;
}

}  // namespace

TEST(CommutingMatrix, EachRecordTypeAndPlaceholderIsReadAndValuesOutsideTheTablesAreMalformed) {
  // The 15 fields are record type, residence, province and comune of residence, sex, reason, place
  // of destination (1 same comune, 2 another in Italy, 3 abroad), its province, comune and
  // country, means, departure, duration, estimate and count. S records carry the count and L
  // records the estimate; the fields that do not apply hold placeholders.
  const struct {
    const char* line;
    bool malformed;
  } cases[] = {
      // S records: fields 11-13 and 14 do not apply.
      {"S 1 054 001 1 2 2 054 002 000 + + + + 5", false},
      {"S 1 054 001 1 2 2 054 002 000 ND ND ND ND 5", false},
      {"S 1 054 001 1 2 2 054 002 000 000 0 0 000 5", false},
      {"S 1 054 001 1 2 2 054 002 000 + + + 4.750 5", false},
      {"S\t2 54   1\t2 1 2 54 2 + + + + + 5", false},
      {"S 1 054 001 1 2 1 000 000 000 + + + + 5", false},  // the same comune, placeholders
      {"S 1 054 001 1 2 1 054 001 000 + + + + 5", false},  // the same comune, its code again
      {"S 1 054 001 1 2 3 000 000 215 + + + + 5", false},  // abroad
      {"S 1 054 001 1 2 2 054 002 000 + + + + 5\r", false},
      // L records: field 15 does not apply.
      {"L 1 054 001 1 2 2 054 002 000 07 2 3 4.75 +", false},
      {"L 1 054 001 1 2 2 054 002 000 12 4 4 0,5 ND", false},
      {"L 1 054 001 1 2 2 054 002 000 1 1 1 3 000", false},
      // Fields that do not fit or values outside the tables.
      {"S 1 054 001 1 2 2 054 002 000 + + + +", true},
      {"S 1 054 001 1 2 2 054 002 000 + + + + 5 9", true},
      {"X 1 054 001 1 2 2 054 002 000 + + + + 5", true},
      {"s 1 054 001 1 2 2 054 002 000 + + + + 5", true},
      {"S 3 054 001 1 2 2 054 002 000 + + + + 5", true},
      {"S 1 000 001 1 2 2 054 002 000 + + + + 5", true},
      {"S 1 0540 001 1 2 2 054 002 000 + + + + 5", true},
      {"S 1 054 001 0 2 2 054 002 000 + + + + 5", true},
      {"S 1 054 001 1 3 2 054 002 000 + + + + 5", true},
      {"S 1 054 001 1 2 4 054 002 000 + + + + 5", true},
      {"S 1 054 001 1 2 2 000 000 000 + + + + 5", true},  // Italy without a comune
      {"S 1 054 001 1 2 2 054 002 215 + + + + 5", true},  // Italy with a country
      {"S 1 054 001 1 2 1 054 002 000 + + + + 5", true},  // the same comune, another code
      {"S 1 054 001 1 2 3 054 002 215 + + + + 5", true},  // abroad with a comune
      {"S 1 054 001 1 2 2 054 002 000 13 + + + 5", true},
      {"S 1 054 001 1 2 2 054 002 000 + + + + +", true},
      {"S 1 054 001 1 2 2 054 002 000 + + + + 5.5", true},
      {"S 1 054 001 1 2 2 054 002 000 + + + + -5", true},
      {"S 1 054 001 1 2 2 054 002 000 + + + + 1234567890", true},
      {"L 1 054 001 1 2 2 054 002 000 + 2 3 4.75 +", true},
      {"L 1 054 001 1 2 2 054 002 000 13 2 3 4.75 +", true},
      {"L 1 054 001 1 2 2 054 002 000 07 5 3 4.75 +", true},
      {"L 1 054 001 1 2 2 054 002 000 07 2 0 4.75 +", true},
      {"L 1 054 001 1 2 2 054 002 000 07 2 3 + +", true},
      {"L 1 054 001 1 2 2 054 002 000 07 2 3 4.7.5 +", true},
      {"L 1 054 001 1 2 2 054 002 000 07 2 3 1e3 +", true},
      {"L 1 054 001 1 2 2 054 002 000 07 2 3 12345678901.5 +", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    kab::CommutingOptions options;
    // An L line needs a split that uses the estimates, or it would be counted without being read.
    options.split = c.line[0] == 'L' ? kab::CommutingSplit::Means : kab::CommutingSplit::None;
    const Read r = readText(std::string("\n") + c.line + "\n", options);
    EXPECT_EQ(r.summary.malformedLines, c.malformed ? 1 : 0);
    EXPECT_EQ(r.summary.firstMalformedLine, c.malformed ? 2 : 0);
    EXPECT_EQ(r.summary.recordsS + r.summary.recordsL, c.malformed ? 0 : 1);
  }
}

TEST(CommutingMatrix, LongLinesAndLastLinesWithoutAnEnd) {
  const std::string record = "S 1 054 001 1 2 2 054 002 000 + + + + 5";
  // Blanks that bring a line past 200 bytes make it malformed, not a crash.
  const Read longer = readText(record + std::string(200, ' ') + "\r\n" + record);
  // The first line has 39 + 200 = 239 bytes and is refused whole; the second, with no line end, is
  // still read.
  EXPECT_EQ(longer.summary.malformedLines, 1);
  EXPECT_EQ(longer.summary.recordsS, 1);
  EXPECT_EQ(longer.at(0, 1), 5.0f);
  // Exactly 200 bytes before the CR LF still fit, so the line end is outside the limit.
  const Read fits = readText(record + std::string(200 - record.size(), ' ') + "\r\n\r\n");
  EXPECT_EQ(fits.summary.malformedLines, 0);
  EXPECT_EQ(fits.summary.recordsS, 1);
}

TEST(CommutingMatrix, TheSummaryTellsEveryPersonReadOnce) {
  const Read r = readText(
      "S 1 054 001 1 2 1 054 001 000 + + + + 100\r\n"  // within the comune: the diagonal
      "S 1 054 001 2 1 2 054 002 000 + + + + 20\r\n"
      "S 2 054 001 1 2 2 054 002 000 + + + + 3\r\n"
      "S 1 054 002 1 2 3 000 000 215 + + + + 7\r\n"  // abroad
      "S 1 099 999 1 2 2 054 001 000 + + + + 5\r\n"  // residence not in the register
      "S 1 054 003 1 2 2 054 099 000 + + + + 4\r\n"  // destination not in the register
      "S 1 054 003 1 2 2 099 999 000 + + + + 2\r\n"
      "S 1 054 003 1 2 2 054 zzz 000 + + + + 1\r\n"      // malformed
      "L 1 054 001 1 2 1 054 001 000 07 2 1 80.5 +\r\n"  // counted, not read without the means
      "garbage\r\n");
  const kab::CommutingSummary& s = r.summary;
  EXPECT_EQ(s.recordsS, 7);
  EXPECT_EQ(s.recordsL, 1);
  EXPECT_FALSE(s.estimates);
  // 100 + 20 + 3 + 7 + 5 + 4 + 2 = 141, and each person falls in one place: 7 abroad, 11 unknown,
  // 123 in the operand. The 80.5 of the L record stays out, because the counts are used here.
  EXPECT_EQ(s.personsRead, 141);
  EXPECT_EQ(s.personsAbroad, 7);
  EXPECT_EQ(s.personsUnknown, 11);
  using Code = std::pair<int, double>;
  // A code is province * 1000 + comune. 99999 gathers 5 persons as a residence and 2 as a
  // destination.
  EXPECT_EQ(s.unknownCodes, (std::vector<Code>{{99999, 7}, {54099, 4}}));
  EXPECT_EQ(s.unknownCodeCount, 2);
  EXPECT_EQ(s.personsInOperand, 123);
  EXPECT_EQ(s.malformedLines, 2);
  EXPECT_EQ(s.firstMalformedLine, 8);
  // The 20 and the 3 share a cell, since neither sex nor residence is split.
  EXPECT_EQ(r.values, (kab::Block{100, 23, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CommutingMatrix, TheFirstTenUnknownCodesAreKeptAndEveryOneCounted) {
  std::string text;
  for (int k = 1; k <= 12; ++k)
    text += "S 1 077 " + std::string(k < 10 ? "00" : "0") + std::to_string(k) + " 1 2 2 054 001 000 + + + + 1\n";
  // The repeated 77001 adds to its entry instead of taking a new one. The two codes past the tenth
  // are not listed, but they still count among the 12 codes and the 13 persons.
  const Read r = readText(text + "S 1 077 001 1 2 2 054 001 000 + + + + 1\n");
  ASSERT_EQ(r.summary.unknownCodes.size(), 10u);
  EXPECT_EQ(r.summary.unknownCodes[0], (std::pair<int, double>{77001, 2}));
  EXPECT_EQ(r.summary.unknownCodes[9].first, 77010);
  EXPECT_EQ(r.summary.unknownCodeCount, 12);
  EXPECT_EQ(r.summary.personsUnknown, 13);
}

TEST(CommutingMatrix, ArticulationsFromTheCountsAndFromTheEstimates) {
  // The 2 persons have sex 1 and reason 1, the 3 have sex 2 and reason 2, so both splits give the
  // same figures.
  std::string text = "S 1 054 001 1 1 2 054 002 000 + + + + 2\nS 1 054 001 2 2 2 054 002 000 + + + + 3\n";
  // One estimate for every means, departure and duration: means m with m persons.
  for (int m = 1; m <= 12; ++m)
    text += "L 1 054 001 2 2 2 054 002 000 " + std::to_string(m) + " " + std::to_string((m - 1) % 4 + 1) + " " +
            std::to_string((m + 1) % 4 + 1) + " " + std::to_string(m) + ".25 +\n";
  // The quarters tell how many estimates went into a sum: 5.5 is 2.25 + 3.25, codes 2 and 3 under
  // one name, and 9.5 is codes 4 and 5, so twelve codes fill ten articulations. Departure is (m -
  // 1) % 4 + 1, which puts m = 1, 5, 9 first; duration is (m + 1) % 4 + 1, which puts m = 3, 7, 11
  // first.
  const struct {
    kab::CommutingSplit split;
    std::vector<std::string> names;
    std::vector<float> persons;  // from comune 1 to comune 2, per articulation
  } cases[] = {
      {kab::CommutingSplit::None, {"Pendolari"}, {5}},
      {kab::CommutingSplit::Sex, {"Maschi", "Femmine"}, {2, 3}},
      {kab::CommutingSplit::Reason, {"Studio", "Lavoro"}, {2, 3}},
      {kab::CommutingSplit::Means,
       {"Treno", "Tram e metropolitana", "Autobus", "Bus aziendale o scolastico", "Auto conducente", "Auto passeggero",
        "Moto", "Bicicletta", "Altro", "A piedi"},
       {1.25f, 5.5f, 9.5f, 6.25f, 7.25f, 8.25f, 9.25f, 10.25f, 11.25f, 12.25f}},
      {kab::CommutingSplit::Departure,
       {"Prima delle 7:15", "Dalle 7:15 alle 8:14", "Dalle 8:15 alle 9:14", "Dopo le 9:14"},
       {1.25f + 5.25f + 9.25f, 2.25f + 6.25f + 10.25f, 3.25f + 7.25f + 11.25f, 4.25f + 8.25f + 12.25f}},
      {kab::CommutingSplit::Duration,
       {"Fino a 15 minuti", "Da 16 a 30 minuti", "Da 31 a 60 minuti", "Oltre 60 minuti"},
       {3.25f + 7.25f + 11.25f, 4.25f + 8.25f + 12.25f, 1.25f + 5.25f + 9.25f, 2.25f + 6.25f + 10.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names[0]);
    EXPECT_EQ(kab::commutingArticulationNames(c.split), c.names);
    const int arts = static_cast<int>(c.names.size());
    const Read r = readText(text, {.split = c.split});
    ASSERT_EQ(r.values.size(), static_cast<std::size_t>(9 * arts));
    for (int a = 0; a < arts; ++a) EXPECT_FLOAT_EQ(r.at(0, 1, a, arts), c.persons[static_cast<std::size_t>(a)]) << a;
    EXPECT_EQ(r.summary.estimates, kab::fromEstimates(c.split));
    // The estimates sum to 1 + ... + 12 = 78 plus twelve quarters, 81. The counts give 5, and the
    // two kinds of record are not added together.
    EXPECT_DOUBLE_EQ(r.summary.personsInOperand, r.summary.estimates ? 12 * 0.25 + 78 : 5);
  }
}

TEST(CommutingMatrix, ReasonAndResidenceKeepTheirPersons) {
  // The counts are powers of ten, so a total shows which records it holds: 1010 is the two with
  // reason 2, and 1100 the two with residence 2.
  const std::string text =
      "S 1 054 001 1 1 2 054 002 000 + + + + 1\nS 1 054 001 1 2 2 054 002 000 + + + + 10\n"
      "S 2 054 001 1 1 2 054 002 000 + + + + 100\nS 2 054 001 1 2 2 054 002 000 + + + + 1000\n";
  using R = kab::CommutingReason;
  using H = kab::CommutingResidence;
  const struct {
    R reason;
    H residence;
    float kept;
  } cases[] = {{R::All, H::All, 1111},     {R::Study, H::All, 101},        {R::Work, H::All, 1010},
               {R::All, H::Household, 11}, {R::All, H::Institution, 1100}, {R::Work, H::Institution, 1000}};
  for (const auto& c : cases) {
    const Read r = readText(text, {.reason = c.reason, .residence = c.residence});
    EXPECT_EQ(r.at(0, 1), c.kept);
    // Persons are counted as read before the choice is applied, so those kept and those not chosen
    // add up to 1111 in each case.
    EXPECT_EQ(r.summary.personsRead, 1111);
    EXPECT_EQ(r.summary.personsNotChosen, 1111 - c.kept);
  }
}

TEST(CommutingMatrix, OldComuniGiveTheirPersonsToTheirSuccessors) {
  kab::CodeChanges changes;
  // The text mixes what is accepted: a byte order mark, a heading, three separators, two kinds of
  // line end and a blank line. A code with the region in front loses it: 10054901 becomes 54901.
  EXPECT_EQ(
      changesError("\xEF\xBB\xBFVECCHIO;NUOVO\r\n054900;054001\r\n10054901,10054900\n\n054902\t054003\n", changes), "");
  EXPECT_EQ(changes, (kab::CodeChanges{{54900, 54001}, {54901, 54900}, {54902, 54003}}));
  // Words in place of a code pass as a heading on the first line; on the second they are an error
  // that quotes the line and its number.
  EXPECT_EQ(changesError("054900;054001\n054901;Nuovo\n", changes),
            "riga 2: vuole codice vecchio;codice nuovo (054901;Nuovo)");
  EXPECT_EQ(changesError("054900;054001\n054901\n", changes), "riga 2: vuole codice vecchio;codice nuovo (054901)");

  // 054901 became 054900, which became 054001; 054002 is in the register and stays itself.
  const kab::CommutingRows rows =
      kab::commutingRows(threeComuni(), nullptr, 0, {{54900, 54001}, {54901, 54900}, {54002, 54003}, {54905, 54999}});
  // The first two records reach comune 1 in one step and in two, and fill the cells of 1 and 10;
  // together they are the 11 persons moved. The third leads to 054999, which is not in the
  // register, so its 100 persons are unknown under the code in the file, 054905.
  const Read r = readText(
      "S 1 054 900 1 2 2 054 002 000 + + + + 1\nS 1 054 002 1 2 2 054 901 000 + + + + 10\n"
      "S 1 054 905 1 2 2 054 002 000 + + + + 100\n",
      {}, rows);
  EXPECT_EQ(r.values, (kab::Block{0, 1, 0, 10, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.summary.personsMoved, 11);
  EXPECT_EQ(r.summary.personsUnknown, 100);
  EXPECT_EQ(r.summary.unknownCodes, (std::vector<std::pair<int, double>>{{54905, 100}}));
}

TEST(CommutingMatrix, ZonesOnTheWayInSumAsTheConversionDoes) {
  const kab::Kab kab = threeComuni();
  const std::string text =
      "S 1 054 001 1 2 1 054 001 000 + + + + 1\nS 1 054 001 1 2 2 054 002 000 + + + + 10\n"
      "S 1 054 002 1 2 2 054 003 000 + + + + 100\nS 1 054 003 1 2 2 054 001 000 + + + + 1000\n"
      "S 1 054 002 1 2 2 054 001 000 + + + + 10000\n";
  // Comuni 1 and 2 make zone 1; comune 3 is in none.
  const std::vector<int> zones = {0, 0, -1};
  // The zones give an index from 0 for each comune, with -1 for none. 1 + 10 + 10000 = 10011 fall
  // inside the zone; the 100 and the 1000 have comune 3 at one end and are reported as outside.
  const Read onZones = readText(text, {}, kab::commutingRows(kab, &zones, 1, {}));
  EXPECT_EQ(onZones.values, (kab::Block{10011}));
  EXPECT_EQ(onZones.summary.personsOutsideZones, 1100);
  EXPECT_EQ(onZones.summary.personsInOperand, 10011);
  const Read onComuni = readText(text);
  // Summing while reading must equal reading by comuni and converting afterwards.
  EXPECT_EQ(onZones.values, kab::convertRelazionale(onComuni.values, 3, 1, zones, 1, kab::kBySum));
}

// The file is read in blocks cut into pieces for the threads: wherever the
// cuts fall (inside a CR LF, a long line, the last line without an end),
// the same lines are read into the same block.
TEST(CommutingMatrix, TheSameWhereverTheBlocksAndPiecesAreCut) {
  std::string text;
  for (int k = 0; k < 40; ++k) {
    // A lone CR has to end a line as well, or every third record would run into the next and the
    // 41 expected below would not be reached.
    const std::string ends[] = {"\r\n", "\n", "\r"};
    text += "L 1 054 00" + std::to_string(k % 3 + 1) + " 1 2 2 054 002 000 0" + std::to_string(k % 9 + 1) + " 1 2 0." +
            std::to_string(k * 37 % 1000) + " +" + ends[k % 3];
    if (k % 7 == 0) text += std::string(250 + k, k % 2 ? ' ' : 'x') + ends[k % 3];
    if (k % 11 == 0) text += "  \t" + ends[(k + 1) % 3];
  }
  text += "L 1 054 003 1 2 1 054 003 000 12 4 4 9.5 +";
  const kab::CommutingOptions means{.split = kab::CommutingSplit::Means};
  const Read whole = readText(text, means);
  EXPECT_EQ(whole.summary.recordsL, 41);
  EXPECT_EQ(whole.summary.malformedLines, 6);
  EXPECT_EQ(whole.summary.firstMalformedLine, 2);
  // Sizes a byte apart shift the cuts slightly, so that they can fall before, inside or after a CR
  // LF. Three threads also split each block into pieces.
  for (const int threads : {1, 3})
    for (const std::size_t block : {400, 401, 402, 433, 512, 1000, 4096}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, blocks of " + std::to_string(block));
      kab::setPoolThreads(threads, true);
      Read r;
      std::FILE* file = fmemopen(text.data(), text.size(), "rb");
      r.summary =
          kab::readCommutingMatrix(file, means, kab::commutingRows(threeComuni(), nullptr, 0, {}), r.values, block);
      std::fclose(file);
      // Equality is exact although the estimates are fractions: a sum may not depend on which
      // piece was added first. Line numbers must also hold when a piece starts in the middle of
      // the text.
      EXPECT_EQ(r.values, whole.values);
      EXPECT_EQ(r.summary.malformedLines, whole.summary.malformedLines);
      EXPECT_EQ(r.summary.firstMalformedLine, whole.summary.firstMalformedLine);
      EXPECT_EQ(r.summary.personsInOperand, whole.summary.personsInOperand);
    }
  // The pool outlives the test, so the count set in the loop must not stay for the tests that
  // follow.
  kab::setPoolThreads(0);
}
