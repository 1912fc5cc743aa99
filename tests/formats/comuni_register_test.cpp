/*
 * Feeds small byte strings and generated COM.DSC and COMUNI.VEC files to the register code and
 * checks what reaches kab::Kab and which message boxes appear. The tests climb from the line
 * reader, through the number and code splitting of one line, to readComDat, and then to
 * InitInstance, which reads the register first and the outlines after it. That order matters,
 * because the size expected of COMUNI.VEC follows from the number of comuni found in COM.DSC. The
 * tests that touch files build their own temporary drive root, and FakeUi collects the boxes
 * instead of showing them.
 */
#include "formats/comuni_register.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "commands/startup.h"
#include "platform/line_reader.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"

using testing_support::FakeUi;
using testing_support::TempDriveRoot;

namespace {

// Reads the bytes through an in-memory stream, so line ends reach LineReader exactly as written.
// The const_cast only satisfies the signature of fmemopen; mode "rb" never writes to the string.
// The caller must keep the string alive until the return.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  std::vector<std::string> lines;
  std::string line;
  platform::LineReader reader(f);
  while (reader.next(line)) lines.push_back(line);
  std::fclose(f);
  return lines;
}

}  // namespace

TEST(LineReader, LineEnds) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    V lines;
  };
  // A carriage return ends the line and takes the next byte with it, whatever that byte is: in
  // "a\rXb" the X is lost and the second line is "b". An empty line comes back as an empty string,
  // which readComDat needs to see where the register ends.
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", V{"a", "b"}},
      {"lf alone", "a\nb\n", V{"a", "b"}},
      {"last line without end", "a\r\nb", V{"a", "b"}},
      {"byte after cr discarded", "a\rXb\r\n", V{"a", "b"}},
      {"empty line kept", "a\r\n\r\nb\r\n", V{"a", "", "b"}},
      {"empty file", "", V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.bytes), c.lines) << c.name;
}

TEST(LineReader, CutsLongLinesAt199) {
  // The 101 characters beyond the first 199 are dropped up to the line end. They must not come
  // back as a second line, or one long line would shift the entries that follow.
  const auto lines = linesOf(std::string(300, 'x') + "\r\nnext\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(199, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(ComuneCodes, EightDigitsHoldAThreeDigitProvince) {
  struct Case {
    const char* line;
    int region, province, comune;
  };
  // Exactly eight leading digits split as 2, 3 and 3, so 01103001 is region 1, province 103,
  // comune 1. Other lengths split from the right as 3 and 2 digits with the rest as region:
  // 123456789 gives 789, 56 and 1234. A sign takes the line out of the eight-digit form, so
  // +01103001 counts as 1103001 and gives 11, 3, 1.
  const Case cases[] = {
      {"01103001 \"Verbania\"", 1, 103, 1},
      {"  20111107\"Villasor\"", 20, 111, 107},
      {"10054001 \"Assisi\"", 10, 54, 1},
      {"1054001 \"seven digits\"", 10, 54, 1},
      {"123456789 \"nine digits\"", 1234, 56, 789},
      {"+01103001 \"signed\"", 11, 3, 1},
      {"\"no number\"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const kab::ComuneCode code = kab::lineCode(c.line);
    EXPECT_EQ(code.region, c.region) << c.line;
    EXPECT_EQ(code.province, c.province) << c.line;
    EXPECT_EQ(code.comune, c.comune) << c.line;
  }
}

TEST(ComuneCodes, LeadingNumberAndSplit) {
  struct Case {
    const char* line;
    long number;
    int region, province, comune;
  };
  // Blanks and a plus sign may precede the number, and a line without one gives 0. A number too
  // large stops at 2147483647 instead of wrapping, which then splits into 21474, 83 and 647.
  const Case cases[] = {
      {"1203045 \"A\"", 1203045, 12, 3, 45},
      {"2099999 \"B\"", 2099999, 20, 99, 999},
      {" \t+1054001\"C\"", 1054001, 10, 54, 1},
      {"\"no number\"", 0, 0, 0, 0},
      {"abc \"x\"", 0, 0, 0, 0},
      {"99999999999 \"big\"", 2147483647, 21474, 83, 647},
  };
  for (const Case& c : cases) {
    const long n = kab::readLeadingNumber(c.line);
    EXPECT_EQ(n, c.number) << c.line;
    const kab::ComuneCode code = kab::splitCode(n);
    EXPECT_EQ(code.region, c.region) << c.line;
    EXPECT_EQ(code.province, c.province) << c.line;
    EXPECT_EQ(code.comune, c.comune) << c.line;
  }
}

TEST(ReadComDat, NamesCodesAndWhereTheRegisterEnds) {
  TempDriveRoot drive;
  // The pair of quotes with nothing between them is still an entry, with an empty name and code 0,
  // so later comuni keep their index. The first line without quotes ends the register, and text
  // after a closing quote is ignored.
  drive.write("COM.DSC",
              "1054001 \"Assisi\"\r\n"
              "1054002 \"Citt\xE0 di Castello\" trailing\r\n"  // Windows-1252 à
              "\"\"\r\n"
              "1054003 \"Gualdo\"\r\n"
              "no quotes here\r\n"
              "1054004 \"Never read\"\r\n");
  kab::Kab kab;
  ASSERT_EQ(kab::readComDat(kab), kab::ComDatResult::Ok);
  ASSERT_EQ(kab.numCom, 4);
  EXPECT_EQ(kab.comNames[0], "Assisi");
  EXPECT_EQ(kab.comNames[1], "Città di Castello");
  EXPECT_EQ(kab.comNames[2], "");
  EXPECT_EQ(kab.comReg[2], 0);
  EXPECT_EQ(kab.comNames[3], "Gualdo");
  EXPECT_EQ(kab.comProv[3], 54);
  EXPECT_EQ(kab.comCodes[3], 3);
}

TEST(ReadComDat, EmptyLineEndsTheRegisterAndUtf8NamesStay) {
  TempDriveRoot drive;
  // The file is found under its lower-case name too, and its lines end in a bare line feed. The
  // accented name is already UTF-8 and must not be converted a second time as Windows-1252 would
  // be.
  drive.write("com.dsc", "1054001 \"Perugia\"\n1054002 \"Todi è\"\n\n1054003 \"After\"\n");
  kab::Kab kab;
  ASSERT_EQ(kab::readComDat(kab), kab::ComDatResult::Ok);
  ASSERT_EQ(kab.numCom, 2);
  EXPECT_EQ(kab.comNames[1], "Todi è");
}

TEST(ReadComDat, TakesUpTo10000ComuniAndRefusesMore) {
  {
    TempDriveRoot drive;
    drive.writeComDat(10000);
    // With 10000 comuni already read, the next line has no quotes and must end the register
    // normally. The comune after it would be number 10001, so reading on would wrongly refuse the
    // file.
    drive.write("COM.DSC", drive.read("COM.DSC") + "no quotes: the register ends here\r\n1054001 \"Not read\"\r\n");
    kab::Kab kab;
    ASSERT_EQ(kab::readComDat(kab), kab::ComDatResult::Ok);
    EXPECT_EQ(kab.numCom, 10000);
    EXPECT_EQ(kab.comNames[9999], "Comune 10000");
  }
  TempDriveRoot drive;
  drive.writeComDat(10001);
  kab::Kab kab;
  // The refusal goes through InitInstance to check both the box and the state left behind: the
  // count is 0 and the names are empty, not the first 10000 entries.
  FakeUi ui(kab);
  EXPECT_FALSE(kab::InitInstance(kab, ui));
  EXPECT_EQ(kab.numCom, 0);
  EXPECT_TRUE(kab.comNames.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "File COM.DSC non valido: piu' di 10000 comuni");
  EXPECT_EQ(ui.boxes[0].caption, "Errore");
  EXPECT_EQ(ui.boxes[0].flags, kab::MB_OK | kab::MB_ICONHAND);
}

// COM.DSC never gives two comuni of one code (it is refused); a register
// made otherwise still answers the first.
TEST(GetIndex, FirstMatchOrMinusOne) {
  kab::Kab kab;
  kab.numCom = 3;
  kab.comReg = {10, 10, 10};
  kab.comProv = {54, 54, 54};
  kab.comCodes = {1, 2, 2};
  // Indexes 1 and 2 carry the same code, and the lower one is answered.
  EXPECT_EQ(kab::GetIndex(kab, 10, 54, 2), 1);
  EXPECT_EQ(kab::GetIndex(kab, 10, 54, 1), 0);
  // Region and comune match here but the province does not; the three parts have to agree
  // together.
  EXPECT_EQ(kab::GetIndex(kab, 10, 55, 1), -1);
}

TEST(ComuniVec, PointsAtFixedPlacesCountsLimited) {
  TempDriveRoot drive;
  drive.writeComDat(3);
  std::string vec;
  // Each comune has 40 point slots of two 16-bit numbers, used or not, so comune k starts at slot
  // 40 * k. The coordinates encode their own place: slot 5 of comune 2 holds 205 and 1205.
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 40; ++j)
      vec += testing_support::int16Bytes(static_cast<short>(100 * k + j)) +
             testing_support::int16Bytes(static_cast<short>(1000 + 100 * k + j));
  // The counts follow after the points of the last comune. They are limited to the 40 slots: 55
  // becomes 40 and -2 becomes 0, so code that loops over a count stays within its comune's slots.
  vec += testing_support::int16Bytes(3) + testing_support::int16Bytes(55) + testing_support::int16Bytes(-2);
  drive.write("COMUNI.VEC", vec);
  kab::Kab kab;
  FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(kab.comNumPoint[0], 3);
  EXPECT_EQ(kab.comNumPoint[1], 40);
  EXPECT_EQ(kab.comNumPoint[2], 0);
  EXPECT_EQ(kab.comPoints[2 * 40 + 5].x, 205);
  EXPECT_EQ(kab.comPoints[2 * 40 + 5].y, 1205);
}

// The command line starts without the outlines: they are read, and a fault
// told, at the first command that draws them, once.
TEST(ComuniVec, ReadAtTheFirstMapWhenLeftAtStart) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present);
    TempDriveRoot drive;
    drive.writeComDat(1);
    // One comune takes 162 bytes: a first point of 4, 39 zero points of 156, and the count of 2
    // added below when the file is to be present.
    std::string vec = testing_support::int16Bytes(7) + testing_support::int16Bytes(9) + std::string(39 * 4, '\0');
    if (present) drive.write("COMUNI.VEC", vec + testing_support::int16Bytes(1));
    kab::Kab kab;
    FakeUi ui(kab);
    // The last argument leaves the outlines unread, so even a missing COMUNI.VEC gives no box yet.
    ASSERT_TRUE(kab::InitInstance(kab, ui, false));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(kab.comNumPoint[0], 0);
    // The second call must not tell the fault again: with the file missing there is one box after
    // both calls, not two.
    kab::ReadOutlines(kab, ui);
    kab::ReadOutlines(kab, ui);
    EXPECT_EQ(ui.boxes.size(), present ? 0u : 1u);
    EXPECT_EQ(kab.comNumPoint[0], present ? 1 : 0);
    EXPECT_EQ(kab.comPoints[0].x, present ? 7 : 0);
    EXPECT_EQ(kab.comPoints[0].y, present ? 9 : 0);
  }
}

// A file made for another number of comuni would be read at the wrong
// offsets: it is told, and the run starts without outlines.
TEST(ComuniVec, FileOfAnotherSizeGivesNoOutlines) {
  // Two comuni need 2 * 162 = 324 bytes. The sizes tried are an empty file, one count short at
  // 322, one byte over at 325, and a file for three comuni at 486.
  for (const int size : {0, 2 * 162 - 2, 2 * 162 + 1, 3 * 162}) {
    SCOPED_TRACE(size);
    TempDriveRoot drive;
    drive.writeComDat(2);
    std::string vec(static_cast<std::size_t>(size), '\1');
    // The counts of a two-comuni file start at byte 320. Clearing each high byte turns them into
    // 1, so a file taken by mistake would leave a 1 in comNumPoint and fail the checks for 0.
    for (std::size_t k = 320; k + 1 < vec.size(); k += 2) vec[k + 1] = 0;  // counts of 1
    drive.write("COMUNI.VEC", vec);
    kab::Kab kab;
    FakeUi ui(kab);
    ASSERT_TRUE(kab::InitInstance(kab, ui));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "File COMUNI.VEC non valido: non corrisponde ai 2 comuni di COM.DSC.\n"
              "I confini dei comuni non saranno disponibili.");
    EXPECT_EQ(ui.boxes[0].caption, "Errore");
    EXPECT_EQ(ui.boxes[0].flags, kab::MB_OK | kab::MB_ICONINFORMATION);
    EXPECT_EQ(kab.comNumPoint[0], 0);
    EXPECT_EQ(kab.comNumPoint[1], 0);
  }
}

TEST(InitInstance, FailureMessages) {
  struct Case {
    const char* name;
    const char* comDsc;
    bool writeVec;
    bool runs;
    const char* text;
    unsigned flags;
  };
  // A fault in COM.DSC stops the start, while a missing COMUNI.VEC is told with the information
  // icon and the run goes on. In the third case the empty first line ends the register before its
  // only comune is reached.
  const Case cases[] = {
      {"com.dsc missing", nullptr, true, false,
       "File COM.DSC mancante nella cartella R/KAB\n"
       "Un'altra cartella dati si sceglie con --radice CARTELLA o con la variabile CORVANA_ROOT.",
       kab::MB_ICONHAND},
      {"no usable line", "no quotes\r\n", true, false, "File COM.DSC non valido: nessun comune definito",
       kab::MB_ICONHAND},
      {"lf only last line without quotes", "\n1054001 \"A\"\n", true, false,
       "File COM.DSC non valido: nessun comune definito", kab::MB_ICONHAND},
      {"comuni.vec missing", "1054001 \"A\"\r\n", false, true,
       "Impossibile aprire il file COMUNI.VEC nella cartella R/KAB", kab::MB_ICONINFORMATION},
  };
  for (const Case& c : cases) {
    TempDriveRoot drive;
    if (c.comDsc) drive.write("COM.DSC", c.comDsc);
    // 162 zero bytes are the right size for one comune with no points, so the outlines add no box
    // of their own.
    if (c.writeVec) drive.write("COMUNI.VEC", std::string(162, '\0'));
    kab::Kab kab;
    FakeUi ui(kab);
    EXPECT_EQ(kab::InitInstance(kab, ui), c.runs) << c.name;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.name;
    // The messages name the folder they looked in.
    std::string text = ui.boxes[0].text;
    // The temporary folder differs from run to run; it is put back to R/KAB so that the texts can
    // be compared whole.
    if (const std::size_t at = text.find(drive.kab()); at != std::string::npos)
      text.replace(at, drive.kab().size(), "R/KAB");
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(ui.boxes[0].caption, "Errore") << c.name;
    EXPECT_EQ(ui.boxes[0].flags, c.flags) << c.name;
    // A run that starts without outlines is otherwise complete: there are as many zones as comuni,
    // and the count of outline points stays 0.
    if (c.runs) {
      EXPECT_EQ(kab.numZon, kab.numCom);
      EXPECT_EQ(kab.zonType, 0);
      EXPECT_EQ(kab.comNumPoint[0], 0);
    }
  }
}

TEST(InitInstance, EntersTheDataDirectory) {
  TempDriveRoot drive;
  drive.writeComDat(1);
  // Starting from the root ensures that the data directory found below was entered by InitInstance
  // and was not already the current one.
  std::filesystem::current_path(drive.root());
  kab::Kab kab;
  FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), drive.kab());
}
