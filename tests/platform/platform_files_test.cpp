/*
 * Checks how files are found, opened and read as text below a temporary drive root. Each file test
 * makes its own root, writes small files through it and then calls the platform functions with
 * bare names, which are looked up in the current folder. Names are compared ignoring ASCII case
 * but reported as they are stored on disk. The text tests touch no files and compare byte strings
 * with their UTF-8 readings in both directions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/text_codec.h"
#include "tests/support/drive_root.h"

using testing_support::TempDriveRoot;

TEST(DrivePaths, ChangePathCreatesKab) {
  TempDriveRoot drive;
  // The test starts in the parent folder, so ending up in KAB can only be the work of ChangePath.
  // The removal works only while KAB is still empty.
  std::filesystem::current_path(drive.root());
  std::filesystem::remove(drive.kab());
  ASSERT_TRUE(platform::ChangePath());
  EXPECT_EQ(std::filesystem::current_path().string(), drive.kab());
  EXPECT_EQ(platform::multiDirectory(), drive.root() + "/MULTI");
}

TEST(FileAccess, NamesAndPatternsIgnoreCase) {
  TempDriveRoot drive;
  drive.write("pop2011.dat", "x");
  drive.write("B.DAT", "x");
  drive.write("C.Kab", "x");
  EXPECT_TRUE(platform::fileExists("POP2011.DAT"));
  EXPECT_EQ(platform::resolveName("", "POP2011.DAT"), "pop2011.dat");
  // The order counts in this comparison: B.DAT comes first although it was written second.
  EXPECT_EQ(platform::listFiles(drive.kab(), "*.DAT"), (std::vector<std::string>{"B.DAT", "pop2011.dat"}));
  EXPECT_EQ(platform::listFiles(drive.kab(), "*.kab"), (std::vector<std::string>{"C.Kab"}));
  EXPECT_TRUE(platform::matchesPattern("A.DAT", "?.dat"));
  EXPECT_FALSE(platform::matchesPattern("AB.DAT", "?.dat"));
}

TEST(FileAccess, TheUpperCaseOfANameFindsItsFile) {
  // Only ASCII letters change case, as names are compared; so a name chosen
  // in a file dialog and upper-cased still finds its file.
  TempDriveRoot drive;
  drive.write("città.dat", "x");
  // The à is two bytes outside ASCII, so both stay as they are while the letters around it change.
  EXPECT_EQ(platform::upper("città.dat"), "CITTà.DAT");
  EXPECT_EQ(platform::resolveName("", platform::upper("città.dat")), "città.dat");
  EXPECT_TRUE(platform::fileExists(platform::upper("città.dat")));
}

TEST(FileAccess, ExclusiveOpenRefusesAHeldFile) {
  TempDriveRoot drive;
  drive.write("A.DAT", "data");
  platform::ExclusiveFile first = platform::openExclusive("A.DAT", platform::ExclusiveFile::Mode::Read);
  ASSERT_TRUE(first);
  // The other spelling names the same file, so it meets the first holder's lock.
  EXPECT_FALSE(platform::openExclusive("a.dat", platform::ExclusiveFile::Mode::Write));
  EXPECT_EQ(drive.read("A.DAT"), "data");  // the refused writer did not empty it
  first.close();
  EXPECT_TRUE(platform::openExclusive("A.DAT", platform::ExclusiveFile::Mode::Read));
}

TEST(TextCodec, Windows1252AndUtf8) {
  struct Case {
    std::string file;
    std::string text;
  };
  // A lone E0 or 80 byte is not valid UTF-8 and is read as Windows-1252, while the pair C3 A0 is
  // valid and kept as à.
  const Case decode[] = {{"Citt\xE0", "Città"}, {"Citt\xC3\xA0", "Città"}, {"\x80uro", "€uro"}, {"plain", "plain"}};
  for (const Case& c : decode) EXPECT_EQ(platform::fromFileText(c.file), c.text);
  EXPECT_EQ(platform::toFileText("Città €"), "Citt\xE0 \x80");
  EXPECT_EQ(platform::toFileText("Ωmega"), "?mega");
  // Letters missing from Windows-1252 fall back to their base letter (č to c, Ł to L, ź to z); ó
  // and Š have codes there, F3 and 8A. The literal is split after F3 because the following d would
  // be read as another hex digit.
  EXPECT_EQ(platform::toFileText("Sovodnje ob Soči, Łódź, Števerjan"),
            "Sovodnje ob Soci, L\xF3"
            "dz, \x8A"
            "teverjan");
  EXPECT_EQ(platform::characterCount("Città"), 5u);
  // The count is in characters: "Città" takes six bytes, and cutting at five would split the à.
  EXPECT_EQ(platform::leftCharacters("Città di", 5), "Città");
  EXPECT_EQ(platform::leftCharacters("abc", 8), "abc");
}

// Letters of Windows-1252 once decoded as Latin-1 come back; the rest stays.
TEST(TextCodec, Windows1252LettersFromC1Controls) {
  EXPECT_EQ(platform::withWindows1252Letters("Collio-\xC2\x8Ateverjan"), "Collio-Števerjan");
  EXPECT_EQ(platform::withWindows1252Letters("Nabre\xC2\x9Eina"), "Nabrežina");
  // C2 A0 is a no-break space, not a C1 control, and the last C2 has no second byte, so both pass
  // unchanged.
  EXPECT_EQ(platform::withWindows1252Letters("Città \xC2\xA0 \xC2"), "Città \xC2\xA0 \xC2");
}
