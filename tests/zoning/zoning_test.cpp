/*
 * Checks the path of a zoning from its bytes on disk to the operands in their windows. The first
 * tests write and read zoning files directly. The later ones drive a whole session by command
 * numbers through ZoningRun, whose fake UI takes dialog answers queued beforehand and records
 * windows, check marks and message boxes. Commands act on the state of the session, so their order
 * counts: a zoning file is written before it is chosen, sum or mean is set before the conversion,
 * and the filter zoning is loaded before an operand is filtered.
 */
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "commands/menu_rules.h"
#include "commands/operand_filter.h"
#include "commands/startup.h"
#include "commands/zoning_modes.h"
#include "formats/zoning_file.h"
#include "indicators/indicators.h"
#include "model/operand_table.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/float_assert.h"
#include "tests/support/session.h"
#include "zoning/operand_filtering.h"
#include "zoning/zoning_conversion.h"

using testing_support::int16Bytes;
using testing_support::TempDriveRoot;

namespace {

// Operand types as passed to add(). With n comuni and a articulations, P takes n * a values and R
// takes n * a * n, one for each destination as well.
constexpr int P = 0, R = 1;

// A session that writes zoning files and answers LOADBOX with them.
struct ZoningRun : testing_support::Session {
  using testing_support::Session::Session;
  // Adds an operand of the current rows with these values, articulations A1, A2...
  void add(int type, int arts, testing_support::OperandValues values, int readOnly = 0) {
    testing_support::addOperand(kab, ui, type, arts, std::move(values), "A", readOnly != 0);
  }
  // Writes the zoning file NAME.KAB.
  void zoning(const std::string& name, std::vector<std::string> zones, std::vector<int> index,
              const std::string& ext = "ZN1") {
    // Entries that index does not reach keep the -1 of a fresh Zoning, which means no zone. The
    // index must not be longer than zonIndex, since the copy does not check.
    kab::Zoning z;
    z.extension = ext;
    z.names = std::move(zones);
    std::copy(index.begin(), index.end(), z.zonIndex.begin());
    // The size of the session's own register goes to the writer, so the file fits the session that
    // will read it. ASSERT_TRUE needs a void function and leaves only this helper: the calling
    // test runs on after a failure.
    ASSERT_TRUE(kab::writeZoningFile(name + ".KAB", z, kab.numCom));
  }
  // The answer is queued before the command runs, because the dialog takes it during the call.
  // Without a file nothing is queued, and unless the test filled loadAnswers itself the dialog
  // counts as cancelled.
  void command(int c, const std::string& file = "") {
    if (!file.empty()) ui.loadAnswers.push_back(file);
    kab::MainCommand(kab, ui, c);
  }
  // at() throws when the operand has no window, so a lost window fails the test instead of
  // creating an empty one.
  const testing_support::FakeWindow& window(int s) const { return ui.windows.at(kab.operands[s].dataWindow); }
};

// The count is given explicitly because a literal of zero bytes would end at its first one.
std::string zeros(std::size_t n) {
  return std::string(n, '\0');
}

// ---- The zoning file ----

TEST(ZoningFile, ByteLayoutAndRoundTrip) {
  TempDriveRoot drive;
  kab::Zoning z;
  z.extension = "zn";
  z.names = {"Nord", "Città di Castello"};
  // Comune 1 is skipped on purpose: its entry must reach the file as -1.
  z.zonIndex[0] = 1;
  z.zonIndex[2] = 0;
  ASSERT_TRUE(kab::writeZoningFile("UMBRIA.KAB", z, 3));

  // Layout: 4 bytes of extension, a 16-bit zone count, 30 bytes per name, then the 16-bit zone of
  // each comune. Short texts are filled with zeros, as in "Nord", 4 + 26 = 30.
  std::string expected = std::string("zn") + zeros(2) + int16Bytes(2);
  expected += "Nord" + zeros(26);
  // The à is one byte on disk, though two in the UTF-8 of z.names, so the name takes 17 bytes and
  // 13 zeros follow.
  expected += std::string("Citt\xE0 di Castello") + zeros(13);  // Windows-1252
  expected += int16Bytes(1) + int16Bytes(-1) + int16Bytes(0);
  // A register of 3 still writes 2000 entries, those without a comune as -1.
  for (int k = 3; k < 2000; ++k) expected += int16Bytes(-1);
  EXPECT_EQ(drive.read("UMBRIA.KAB"), expected);

  kab::Zoning back;
  // The name is in lower case here and was written in upper case: opening must ignore the
  // difference.
  ASSERT_EQ(kab::readZoningFile("umbria.kab", 3, 0, back), kab::ZoningRead::Ok);
  EXPECT_EQ(back.extension, "zn");
  EXPECT_EQ(back.names, z.names);
  EXPECT_EQ(back.zonIndex, z.zonIndex);
}

TEST(ZoningFile, BytesAfterTerminatorsAndBeyondTheRegisterAreCarried) {
  TempDriveRoot drive;
  // The lengths 4 and 12 keep the bytes behind the embedded zeros, which a plain literal would
  // lose. "Zona", its terminator and "garbage" make 12 bytes, and 18 zeros fill the name to 30.
  std::string bytes = std::string("AB\0\x7F", 4) + int16Bytes(1) + std::string("Zona\0garbage", 12) + zeros(18);
  bytes += int16Bytes(0) + int16Bytes(7);  // comune 1 lies beyond a register of one
  for (int k = 2; k < 2000; ++k) bytes += int16Bytes(-1);
  drive.write("Z.KAB", bytes);
  kab::Zoning z;
  ASSERT_EQ(kab::readZoningFile("Z.KAB", 1, 1, z), kab::ZoningRead::Ok);
  EXPECT_EQ(z.extension, "AB");
  EXPECT_EQ(z.names, std::vector<std::string>{"Zona"});
  EXPECT_EQ(z.zonIndex[0], 0);
  // Zone 7 does not exist in a zoning of one zone, yet the file is accepted: only entries inside
  // the register are checked against the zone count, and the others are kept as they are.
  EXPECT_EQ(z.zonIndex[1], 7);
}

TEST(ZoningFile, ALargerRegisterHasOneEntryPerComune) {
  TempDriveRoot drive;
  kab::Zoning z;
  z.extension = "REG";
  z.names = {"Nord", "Sud"};
  z.zonIndex[0] = 0;
  z.zonIndex[2000] = 1;
  z.zonIndex[2500] = 1;  // beyond a register of 2501: not written
  // The order matters: the second pass leaves GRANDE.KAB with 2500 entries, and the reading by a
  // register of 3 further down uses that file.
  for (const int numCom : {2001, 2500}) {
    SCOPED_TRACE(numCom);
    ASSERT_TRUE(kab::writeZoningFile("GRANDE.KAB", z, numCom));
    const std::string bytes = drive.read("GRANDE.KAB");
    // From 2001 comuni on, the entries follow the register instead of staying at 2000. For 2001
    // the size is 4 + 2 + 60 + 4002 = 4068 bytes.
    ASSERT_EQ(bytes.size(), 4 + 2 + 2 * 30 + 2 * static_cast<std::size_t>(numCom));
    // The entries start at byte 66, after the header and two names, so entry 2000 lies at 66 +
    // 4000.
    EXPECT_EQ(bytes.substr(66 + 2 * 2000, 2), int16Bytes(1));
    kab::Zoning back;
    ASSERT_EQ(kab::readZoningFile("GRANDE.KAB", numCom, 1, back), kab::ZoningRead::Ok);
    EXPECT_EQ(back.zonIndex[0], 0);
    EXPECT_EQ(back.zonIndex[2000], 1);
    EXPECT_EQ(back.zonIndex[2500], -1);
    // The table in memory has its full size whatever register was read.
    EXPECT_EQ(back.zonIndex.size(), static_cast<std::size_t>(kab::kMaxComuni));
  }
  // A file of the smaller form is short for the larger register; one of the
  // larger form is read by a smaller register, its entries beyond 2000 unread.
  ASSERT_TRUE(kab::writeZoningFile("PICCOLA.KAB", z, 2000));
  kab::Zoning back;
  EXPECT_EQ(kab::readZoningFile("PICCOLA.KAB", 2001, 1, back), kab::ZoningRead::Invalid);
  // The -1 expected for entry 2000 just below shows that a small register stops at 2000 entries,
  // since the file itself holds 1 there.
  EXPECT_EQ(kab::readZoningFile("GRANDE.KAB", 3, 1, back), kab::ZoningRead::Ok);
  EXPECT_EQ(back.zonIndex[0], 0);
  EXPECT_EQ(back.zonIndex[2000], -1);
}

TEST(ZoningFile, RefusesFilesThatAreNoSoundZoning) {
  // Builds a file with the given header fields and takes cut bytes off its end. The extension may
  // have at most 4 characters, because 4 - ext.size() is unsigned and would wrap.
  auto file = [](const std::string& ext, int count, int zoneOfComune0, std::size_t cut = 0) {
    std::string b = ext + zeros(4 - ext.size()) + int16Bytes(static_cast<short>(count));
    // At most three names are written whatever the count says, and none for a negative count. "Z0"
    // and 28 zeros make one name of 30 bytes.
    for (int z = 0; z < count && z < 3; ++z) b += "Z" + std::to_string(z) + zeros(28);
    b += int16Bytes(static_cast<short>(zoneOfComune0));
    for (int k = 1; k < 2000; ++k) b += int16Bytes(-1);
    return b.substr(0, b.size() - cut);
  };
  // With two zones the valid entries are -1, 0 and 1, so 2 and -2 are the nearest wrong ones.
  // minZones is the smallest zone count the reader accepts.
  const struct {
    const char* name;
    std::string bytes;
    int minZones;
  } cases[] = {
      {"one byte short", file("ZN", 2, 0, 1), 0},
      {"no zone count", "ZN", 0},
      {"negative zone count", file("ZN", -1, -1), 0},
      {"more zones than a zoning can have", file("ZN", 10001, 0), 0},
      {"no zone where one is needed", file("ZN", 0, -1), 1},
      {"zone number past the last zone", file("ZN", 2, 2), 0},
      {"zone number below -1", file("ZN", 2, -2), 0},
      {"refused extension", file("Exe", 2, 0), 0},
      {"extension that leaves the directory", file("/..", 2, 0), 0},
      {"empty extension", file("", 2, 0), 0},
  };
  TempDriveRoot drive;
  for (const auto& c : cases) {
    drive.write("BAD.KAB", c.bytes);
    kab::Zoning z;
    // A refused file must leave the caller's zoning untouched; this name shows whether it was
    // overwritten.
    z.names = {"kept"};
    EXPECT_EQ(kab::readZoningFile("BAD.KAB", 3, c.minZones, z), kab::ZoningRead::Invalid) << c.name;
    EXPECT_EQ(z.names, std::vector<std::string>{"kept"}) << c.name;
  }
  kab::Zoning z;
  // A file that does not open has its own result, apart from Invalid, since the commands answer
  // the two differently: one asks again, the other gives up.
  EXPECT_EQ(kab::readZoningFile("NONE.KAB", 3, 0, z), kab::ZoningRead::CannotOpen);
  drive.write("EMPTY.KAB", file("ZN", 0, -1));
  // A zoning without zones is sound when minZones is 0. The same bytes are refused above with
  // minZones 1.
  EXPECT_EQ(kab::readZoningFile("EMPTY.KAB", 3, 0, z), kab::ZoningRead::Ok);
}

TEST(ZoningFile, NamesAndExtensionsThatMayBecomeFileNames) {
  // Names have 1 to 8 characters, counted as characters and not as UTF-8 bytes: "Città" is 5, not
  // 6.
  for (const char* good : {"NORD", "a", "12345678", "Città"}) EXPECT_TRUE(kab::isValidZoningName(good)) << good;
  for (const char* bad :
       {"", "123456789", "a b", "a\\b", "a.b", "a:b", "a-b", "a/b", "a?", "a*", "a+", "a&", "a\"", "a=", "..", "a\tb"})
    EXPECT_FALSE(kab::isValidZoningName(bad)) << bad;
  // Extensions have 1 to 3 characters. EXE, COM, BAT and KAB are refused in any case, but only as
  // whole words, so "exo" passes.
  for (const char* good : {"ZN1", "dat", "x", "exo"}) EXPECT_TRUE(kab::isValidZoningExtension(good)) << good;
  for (const char* bad : {"EXE", "exe", "Com", "bAt", "KaB", "", "abcd", "a.b", "/", ".."})
    EXPECT_FALSE(kab::isValidZoningExtension(bad)) << bad;
}

TEST(ZoningTable, NamesIgnoreCaseAndDeletingRenumbers) {
  kab::Zoning z;
  z.names = {"Alta", "Città", "Bassa"};
  EXPECT_EQ(z.find("CITTÀ"), 1);
  EXPECT_EQ(z.find("alta"), 0);
  EXPECT_EQ(z.find("Media"), -1);
  z.zonIndex[0] = 0, z.zonIndex[1] = 1, z.zonIndex[2] = 2, z.zonIndex[3] = 0;
  // Comuni of the deleted zone fall back to -1 and higher zone numbers drop by one, so that they
  // still point at their names: 0, 1, 2, 0 becomes -1, 0, 1, -1.
  z.deleteZone(0);
  EXPECT_EQ(z.names, (std::vector<std::string>{"Città", "Bassa"}));
  EXPECT_EQ(std::vector<int>(z.zonIndex.begin(), z.zonIndex.begin() + 5), (std::vector<int>{-1, 0, 1, -1, -1}));
}

// ---- Conversion to macrozones ----

// Five comuni: 0, 1, 2 in zone "Alto", zone "Vuoto" without comuni, 4 in
// "Basso"; comune 3 has no zone.
void threeZones(ZoningRun& run) {
  run.zoning("TRE", {"Alto", "Vuoto", "Basso"}, {0, 0, 0, -1, 2}, "TRE");
}

TEST(ConvertToMacro, PuntualeBySumAndByMeanCountingTheEmptyMarker) {
  const struct {
    const char* name;
    int command;
    std::vector<float> expected;
  } cases[] = {
      // articulation 2 of comune 1 is empty (-1): the sum counts -1, the mean one value
      {"sum", 113, {9, 9, 0, 0, 5, 50}},
      {"mean", 114, {3, 3, 0, 0, 5, 50}},
  };
  // Each case needs a session of its own, because a converted operand cannot be turned back into
  // one per comune.
  for (const auto& c : cases) {
    ZoningRun run(5);
    threeZones(run);
    // Rows are comuni and columns articulations. "Alto" gets 1 + 2 + 6 = 9 and 4 - 1 + 6 = 9, or 3
    // and 3 as means over three comuni. "Vuoto" gives 0 even as a mean, with no division by its
    // count of 0. The 100 and 1000 of comune 3 go nowhere.
    run.add(P, 2, {1, 4, 2, -1, 6, 6, 100, 1000, 5, 50});
    // Sum or mean must be chosen first: command 111 converts with the choice in force at that
    // moment.
    run.command(c.command);
    run.command(111, "TRE");
    ASSERT_EQ(run.kab.zonType, 1) << c.name;
    EXPECT_TRUE(sameFloats(c.expected, run.values(0))) << c.name;
    EXPECT_EQ(run.kab.operands[0].numRows, 3) << c.name;
  }
}

TEST(ConvertToMacro, RelazionaleSumsAndAveragesPairsOfComuniOfBothZones) {
  // Four comuni: {0, 1} in zone 0, {2} in zone 1, 3 in none; value (i, a, j) = 100a + 10i + j.
  auto values = [] {
    // Order of the cells: origin, then articulation, then destination, so value (i, a, j) is at (i
    // * 2 + a) * 4 + j.
    std::vector<float> v;
    for (int i = 0; i < 4; ++i)
      for (int a = 0; a < 2; ++a)
        for (int j = 0; j < 4; ++j) v.push_back(static_cast<float>(100 * a + 10 * i + j));
    return v;
  }();
  const struct {
    const char* name;
    int command;
    std::vector<float> expected;
  } cases[] = {
      {"sum", 113, {22, 14, 422, 214, 41, 22, 241, 122}},
      {"mean", 114, {5.5f, 7, 105.5f, 107, 20.5f, 22, 120.5f, 122}},
  };
  for (const auto& c : cases) {
    ZoningRun run(4);
    run.zoning("DUE", {"Ovest", "Est"}, {0, 0, 1, -1});
    // Zone 0 to itself in articulation 0 adds the pairs of comuni 0 and 1: 0 + 1 + 10 + 11 = 22,
    // mean 22 / 4 = 5.5. Zone 0 to zone 1 adds 2 + 12 = 14, mean 7. A mean divides by the number
    // of pairs, not of comuni.
    run.add(R, 2, values);
    run.command(c.command);
    run.command(111, "DUE");
    EXPECT_TRUE(sameFloats(c.expected, run.values(0))) << c.name;
  }
}

TEST(ConvertToMacro, OperandsBecomePerZoneInTheirWindows) {
  ZoningRun run(4);
  run.zoning("DUE", {"Ovest", "Est"}, {0, 0, 1, -1}, "ov");
  run.add(P, 2, std::vector<float>(8, 1.0f));
  // The second operand is read-only, so the loop below sees the flag carried to the window in both
  // states.
  run.add(R, 2, std::vector<float>(32, 1.0f), 1);
  run.command(111, "DUE");

  EXPECT_EQ(run.kab.zonType, 1);
  EXPECT_EQ(run.kab.numZon, 2);
  EXPECT_EQ(run.kab.currExt, "ov");
  EXPECT_EQ(run.kab.zonNames, (std::vector<std::string>{"Ovest", "Est"}));
  // Comparing the whole map also proves that no other check mark was touched.
  EXPECT_EQ(run.ui.checks, (std::map<int, bool>{{110, false}, {111, true}, {112, false}}));
  // Every wait that was begun must have ended.
  EXPECT_EQ(run.ui.waitDepth, 0);
  const kab::NameList zones{"Ovest", "Est"};
  for (int s = 0; s < 2; ++s) {
    const kab::SpreadWndStruct& shown = run.window(s).spread;
    EXPECT_EQ(run.kab.operands[s].dataTouched, 1);
    EXPECT_EQ(run.kab.operands[s].numRows, 2);
    EXPECT_EQ(*run.kab.operands[s].rowNames, zones);
    EXPECT_EQ(shown.numRows, 2);
    EXPECT_EQ(shown.maxRows, 2);
    EXPECT_EQ(shown.firstRow, 0);
    EXPECT_EQ(shown.firstColumn, 0);
    // The window must show the converted matrix and names, not those per comune it held before.
    EXPECT_EQ(shown.values, run.kab.operands[s].dataMatrix);
    EXPECT_EQ(shown.rowNames, run.kab.operands[s].rowNames);
    EXPECT_EQ(shown.columnNames, run.kab.operands[s].columnNames);
    EXPECT_EQ(shown.readOnly, run.kab.operands[s].dataReadOnly != 0);
  }
  EXPECT_EQ(*run.kab.operands[0].columnNames, (kab::NameList{"A1", "A2"}));
  EXPECT_EQ(run.window(0).spread.numColumns, 2);
  // The zones repeat once per articulation, so two articulations of two zones give four columns.
  EXPECT_EQ(*run.kab.operands[1].columnNames, (kab::NameList{"Ovest", "Est", "Ovest", "Est"}));
  EXPECT_EQ(run.window(1).spread.numColumns, 4);
  EXPECT_EQ(run.window(1).spread.maxColumns, 4);
}

TEST(ConvertToMacro, WithoutOperandsOnlyTheZoningIsLoaded) {
  ZoningRun run(5);
  threeZones(run);
  run.command(111, "TRE");
  EXPECT_EQ(run.kab.zonType, 1);
  EXPECT_EQ(run.kab.numZon, 3);
  EXPECT_EQ(run.kab.currExt, "TRE");
}

TEST(ConvertToMacro, CancelledMissingAndInvalidFiles) {
  ZoningRun run(5);
  threeZones(run);
  // Well formed but without zones: a count of 0 and 2000 entries of -1. Command 111 needs at least
  // one zone and refuses it.
  run.drive.write("ZERO.KAB", std::string("ZN\0\0", 4) + int16Bytes(0) + std::string(4000, '\xFF'));
  run.add(P, 1, {1, 2, 3, 4, 5});

  run.command(111);  // cancelled
  run.command(111, "ZERO");
  EXPECT_EQ(run.kab.zonType, 0);
  EXPECT_TRUE(sameFloats({1, 2, 3, 4, 5}, run.values(0)));
  // Neither cancelling nor a refused file may move the check marks.
  EXPECT_TRUE(run.ui.checks.empty());
  // Only the refused file gives a message; cancelling is silent.
  ASSERT_EQ(run.ui.boxes.size(), 1u);
  EXPECT_EQ(run.ui.boxes[0].text, "File ZERO.KAB non valido");

  // A file that does not open is told, and the choice comes again.
  run.ui.loadAnswers = {"NONE", "TRE"};
  // One command takes both answers: "NONE" brings the message, then the dialog returns and gets
  // "TRE". The operand becomes 1 + 2 + 3 = 6, 0 for the empty zone and 5.
  run.command(111);
  ASSERT_EQ(run.ui.boxes.size(), 2u);
  EXPECT_EQ(run.ui.boxes[1].text, "Il file specificato non esiste");
  EXPECT_EQ(run.ui.boxes[1].caption, "Errore");
  EXPECT_EQ(run.ui.boxes[1].flags, kab::MB_OK | kab::MB_ICONEXCLAMATION);
  EXPECT_EQ(run.kab.zonType, 1);
  EXPECT_TRUE(sameFloats({6, 0, 5}, run.values(0)));
}

TEST(ZoningModes, TheDefinitionDialogOffersTheComuniOfTheRegister) {
  ZoningRun run(3);
  run.command(kab::CMD_NEW_ZONING);
  EXPECT_EQ(run.ui.zoningDialogs, 1);
  EXPECT_EQ(run.ui.zoningComuni, (std::vector<std::string>{"Comune 1", "Comune 2", "Comune 3"}));
}

TEST(ZoningModes, CheckMarksAndGoingBackPerComune) {
  ZoningRun run(5);
  threeZones(run);
  run.command(114);
  EXPECT_EQ(run.kab.convType, 1);
  // Only these two marks are set: choosing sum or mean leaves the zoning mode alone.
  EXPECT_EQ(run.ui.checks, (std::map<int, bool>{{113, false}, {114, true}}));
  run.command(113);
  EXPECT_EQ(run.kab.convType, 0);
  EXPECT_EQ(run.ui.checks, (std::map<int, bool>{{113, true}, {114, false}}));

  run.add(P, 1, {1, 2, 3, 4, 5});
  run.command(111, "TRE");
  // Nothing converts back: with an operand per zone held, per comune is not
  // offered, and the command does nothing when called all the same.
  run.command(110);
  EXPECT_EQ(run.kab.zonType, 1);
  EXPECT_EQ(run.kab.operands[0].numRows, 3);
  // Closing the window gives up the operand, which was all that kept command 110 from working.
  run.ui.destroyWindow(run.kab.operands[0].dataWindow);
  run.command(110);
  EXPECT_EQ(run.kab.zonType, 0);
  // Per comune, the extension is "DAT" again and each comune counts as its own zone, hence 5.
  EXPECT_EQ(run.kab.currExt, "DAT");
  EXPECT_EQ(run.kab.numZon, 5);
  EXPECT_EQ(run.ui.checks[110], true);
  EXPECT_EQ(run.ui.checks[111], false);
  EXPECT_EQ(run.ui.checks[112], false);
  run.ui.dataTypeAnswers = {1};
  run.command(200);
  // operands[0] is now the operand just created, with a row per comune instead of the three zones
  // of the old one.
  EXPECT_EQ(run.kab.operands[0].numRows, 5);
}

// ---- Filtering on a macrozone ----

// Five comuni alternating between zones "Pari" (0, 2, 4) and "Dispari" (1, 3),
// and a zone "Vuota" without comuni.
void alternating(ZoningRun& run) {
  run.zoning("ALT", {"Pari", "Dispari", "Vuota"}, {0, 1, 0, 1, 0}, "alt");
}

TEST(ConvertToFilter, LoadsTheFilterZoningAndLeavesTheOperands) {
  ZoningRun run(5);
  alternating(run);
  run.add(P, 1, {1, 2, 3, 4, 5});
  // A filter number that the new zoning does not have, to show that loading resets it to -1,
  // meaning unfiltered.
  run.kab.operands[0].zonFilter = 7;
  run.command(112, "ALT");
  EXPECT_EQ(run.kab.zonType, 2);
  EXPECT_EQ(run.kab.numFilter, 3);
  EXPECT_EQ(run.kab.filterExt, "alt");
  // The filter zoning has its own fields. The current extension and zone count stay those per
  // comune, because the operands are not converted.
  EXPECT_EQ(run.kab.currExt, "DAT");
  EXPECT_EQ(run.kab.numZon, 5);
  EXPECT_EQ(run.kab.operands[0].zonFilter, -1);
  EXPECT_EQ(run.ui.checks, (std::map<int, bool>{{110, false}, {111, false}, {112, true}}));
  EXPECT_TRUE(sameFloats({1, 2, 3, 4, 5}, run.values(0)));
}

TEST(ApplyFilter, PuntualeNarrowsToItsZoneAndWidensWithZeros) {
  ZoningRun run(5);
  alternating(run);
  run.command(112, "ALT");
  run.add(P, 2, {1, 10, 2, 20, 3, 30, 4, 40, 5, 50});
  run.add(P, 1, {9, 9, 9, 9, 9});

  // Answer 1 is the complete data and the zones follow from 2, so the zone number is the answer
  // minus 2: here 3 - 2 = 1.
  run.ui.filterAnswers = {3};  // "Dispari"
  // Command 230 acts on the first operand, 231 on the second.
  run.command(230);
  EXPECT_EQ(run.ui.filterLists.back(), (std::vector<std::string>{"Pari", "Dispari", "Vuota"}));
  EXPECT_EQ(run.kab.operands[0].zonFilter, 1);
  EXPECT_EQ(run.kab.operands[0].numRows, 2);
  // Zone 1 holds comuni 1 and 3, so their rows (2, 20) and (4, 40) remain, in register order.
  EXPECT_TRUE(sameFloats({2, 20, 4, 40}, run.values(0)));
  EXPECT_EQ(*run.kab.operands[0].rowNames, (kab::NameList{"Comune 2", "Comune 4"}));
  EXPECT_EQ(*run.kab.operands[0].columnNames, (kab::NameList{"A1", "A2"}));
  EXPECT_EQ(run.window(0).spread.numRows, 2);
  EXPECT_EQ(run.window(0).spread.numColumns, 2);
  EXPECT_EQ(run.window(0).spread.values, run.kab.operands[0].dataMatrix);
  EXPECT_TRUE(sameFloats({9, 9, 9, 9, 9}, run.values(1)));  // only operand 1

  (*run.kab.operands[0].dataMatrix)[0] = 7;  // edited while filtered
  run.ui.filterAnswers = {1};                // "-- Dati completi --"
  run.command(230);
  EXPECT_EQ(run.kab.operands[0].zonFilter, -1);
  EXPECT_EQ(run.kab.operands[0].numRows, 5);
  // Widening puts the two rows back at comuni 1 and 3, the edited 7 included. The other comuni get
  // 0, not their former values, which are not kept.
  EXPECT_TRUE(sameFloats({0, 0, 7, 20, 0, 0, 4, 40, 0, 0}, run.values(0)));
  EXPECT_EQ(run.kab.operands[0].rowNames->size(), 5u);
  EXPECT_EQ(run.window(0).spread.numRows, 5);
  EXPECT_EQ(run.ui.waitDepth, 0);
}

TEST(ApplyFilter, RelazionaleKeepsPairsInsideTheZone) {
  // value (i, a, j) = 100a + 10i + j over five comuni, two articulations
  std::vector<float> v;
  for (int i = 0; i < 5; ++i)
    for (int a = 0; a < 2; ++a)
      for (int j = 0; j < 5; ++j) v.push_back(static_cast<float>(100 * a + 10 * i + j));
  ZoningRun run(5);
  alternating(run);
  run.command(112, "ALT");
  run.add(R, 2, v);
  run.add(R, 1, std::vector<float>(25, 1.0f));

  // One answer for each of the two commands below.
  run.ui.filterAnswers = {3, 3};
  run.command(230);
  run.command(231);
  // Both origin and destination must lie in the zone. For comuni 1 and 3 the first row is 11, 13
  // in articulation 0 and 111, 113 in articulation 1.
  EXPECT_TRUE(sameFloats({11, 13, 111, 113, 31, 33, 131, 133}, run.values(0)));
  // Column names carry the articulation only when there is more than one; the operand below has
  // one and shows bare names.
  EXPECT_EQ(*run.kab.operands[0].columnNames,
            (kab::NameList{"Comune 2 (A1)", "Comune 4 (A1)", "Comune 2 (A2)", "Comune 4 (A2)"}));
  EXPECT_EQ(*run.kab.operands[1].columnNames, (kab::NameList{"Comune 2", "Comune 4"}));
  EXPECT_EQ(run.window(0).spread.numColumns, 4);
  EXPECT_EQ(run.window(0).spread.maxColumns, 4);

  run.ui.filterAnswers = {1};
  run.command(230);
  std::vector<float> widened(50, 0.0f);
  for (int i : {1, 3})
    for (int a = 0; a < 2; ++a)
      for (int j : {1, 3}) widened[(i * 2 + a) * 5 + j] = static_cast<float>(100 * a + 10 * i + j);
  EXPECT_TRUE(sameFloats(widened, run.values(0)));
  EXPECT_EQ(run.kab.operands[0].columnNames->size(), 10u);
  // Columns run through all five comuni of one articulation before the next, so column 5 is comune
  // 0 of the second.
  EXPECT_EQ((*run.kab.operands[0].columnNames)[5], "Comune 1 (A2)");
  EXPECT_EQ(run.window(0).spread.numColumns, 10);
}

TEST(ApplyFilter, ChoicesThatChangeNothing) {
  ZoningRun run(5);
  alternating(run);
  run.command(112, "ALT");
  run.add(P, 1, {1, 2, 3, 4, 5});
  // Kept to show that neither cancelling nor asking for the complete data of an unfiltered operand
  // changes anything.
  const auto before = run.kab.operands[0].dataMatrix;

  run.command(230);            // cancelled
  run.ui.filterAnswers = {1};  // whole already
  run.command(230);
  EXPECT_EQ(run.kab.operands[0].dataMatrix, before);
  EXPECT_TRUE(run.ui.boxes.empty());

  // The first answer filters. The second asks for another zone and is refused with a message,
  // since the operand must be made whole first. The third asks for the zone already shown and does
  // nothing, so only one box appears.
  run.ui.filterAnswers = {2, 3, 2};  // "Pari", then "Dispari" and "Pari" while filtered
  run.command(230);
  const auto filtered = run.kab.operands[0].dataMatrix;
  run.command(230);
  run.command(230);
  EXPECT_EQ(run.kab.operands[0].dataMatrix, filtered);
  EXPECT_EQ(run.kab.operands[0].zonFilter, 0);
  ASSERT_EQ(run.ui.boxes.size(), 1u);
  EXPECT_EQ(run.ui.boxes[0].text, "Passare prima attraverso un\nfiltraggio nullo !");
  EXPECT_EQ(run.ui.boxes[0].caption, "Filtraggio operando");
  EXPECT_EQ(run.ui.boxes[0].flags, kab::MB_OK | kab::MB_ICONEXCLAMATION);
}

TEST(ApplyFilter, AZoneWithoutComuniGivesNoRows) {
  ZoningRun run(5);
  alternating(run);
  run.command(112, "ALT");
  run.add(R, 1, std::vector<float>(25, 1.0f));
  run.ui.filterAnswers = {4};  // "Vuota"
  run.command(230);
  EXPECT_EQ(run.kab.operands[0].numRows, 0);
  EXPECT_TRUE(run.values(0).empty());
  EXPECT_EQ(run.window(0).spread.numRows, 0);
  run.ui.filterAnswers = {1};
  run.command(230);
  // No cell was in the filtered part, so widening gives all 5 * 5 cells back as 0.
  EXPECT_TRUE(sameFloats(std::vector<float>(25, 0.0f), run.values(0)));
}

// The homogeneity commands run from a per-comune operand once the filter
// zoning is loaded, and leave the program per zone of that zoning.
TEST(FilteredMode, HomogeneityRunsFromAPerComuneOperand) {
  // OmSemp's own example: four comuni (1, 3, 10, 10), the first two in zone 0.
  const kab::Block values{1, 3, 10, 10};
  for (int command : {309, 310}) {
    ZoningRun run(4);
    run.zoning("OM", {"Prima", "Seconda"}, {0, 0, 1, 1}, "om");
    run.command(112, "OM");
    run.add(P, 1, values);
    // Both commands must be offered while the operand is still per comune, because the filter
    // zoning supplies the zones they need.
    ASSERT_TRUE(kab::EnableItems(run.kab).at(command));
    // OmSemp reads m[0], one value per comune, and writes m[1], one value per zone. Its result is
    // the expected value for command 309.
    kab::Blocks m{values, kab::Block(2, 0.0f)};
    kab::OmSemp(m, 2, {0, 0, 1, 1}, 1);

    run.command(command);
    // The mode goes from 2, filtering, to 1, per zone, and the filter zoning becomes the current
    // one with its extension "om".
    EXPECT_EQ(run.kab.zonType, 1) << command;
    EXPECT_EQ(run.kab.numZon, 2) << command;
    EXPECT_EQ(run.kab.currExt, "om") << command;
    ASSERT_EQ(run.kab.numOp(), 1) << command;
    EXPECT_EQ(run.kab.operands[0].numRows, 2) << command;
    EXPECT_EQ(*run.kab.operands[0].rowNames, (kab::NameList{"Prima", "Seconda"})) << command;
    EXPECT_EQ(run.ui.checks[111], true) << command;
    // Only the values of command 309 are compared with OmSemp; for 310 the test checks the mode,
    // rows and names.
    if (command == 309) {
      EXPECT_TRUE(sameFloats(m[1], run.values(0)));
      // A fixed number beside the comparison above, which alone would still pass if OmSemp and the
      // command changed together.
      EXPECT_NEAR(run.values(0)[0], 0.0606f, 1e-4f);
    }
  }
}

}  // namespace

// Names of zones, options and files match and sort ignoring the case of the
// letters of Windows-1252, accented ones too.
TEST(ZoningNames, MatchAndSortIgnoringTheCaseOfTheirLetters) {
  struct Case {
    const char *a, *b;
    bool same, before;
  };
  // Equal names are never before one another. "ab" precedes "AB.DAT" as its beginning, and "Zona"
  // precedes "àrea" because accented letters sort after z, not beside their plain letter.
  const Case cases[] = {
      {"Città", "CITTÀ", true, false}, {"Šmarje", "šmarje", true, false}, {"abc", "ABD", false, true},
      {"ABD", "abc", false, false},    {"ab", "AB.DAT", false, true},     {"Zona", "àrea", false, true},
      {"P", "p", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kab::sameName(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(kab::beforeIgnoringCase(c.a, c.b), c.before) << c.a << " " << c.b;
  }
}
