// Without a chosen folder the programs work in ~/.corvana, made on first use
// from the sample region.
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/drive_paths.h"
#include "tests/support/cli_runner.h"

namespace {

namespace fs = std::filesystem;

// A fresh home folder and no CORVANA_ROOT, both put back at the end.
class FreshHome {
 public:
  // The old values are read before either variable is changed, so the destructor can undo whatever
  // the test does to them later.
  FreshHome() {
    std::string pattern = (fs::temp_directory_path() / "corvana-home-XXXXXX").string();
    // mkdtemp fills in the six X's inside the pattern's own buffer and returns a pointer to it;
    // home_ keeps a copy that outlives the pattern.
    home_ = mkdtemp(pattern.data());
    for (auto& [name, value] : saved_)
      if (const char* old = std::getenv(name)) value = old;
    setenv("HOME", home_.c_str(), 1);
    unsetenv("CORVANA_ROOT");
  }
  ~FreshHome() {
    // A variable that was unset before must be unset again, as setting it to an empty string would
    // leave it present in the environment.
    for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    // The overload with an error code reports through it and does not throw on a file system
    // error, which would end the program from inside a destructor.
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  const std::string& home() const { return home_; }

 private:
  std::string home_;
  // An empty optional means the variable was not set when the test began.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_{{"HOME", {}}, {"CORVANA_ROOT", {}}};
};

}  // namespace

TEST(DataFolder, TheFirstRunMakesItFromTheSampleOnce) {
  const FreshHome fresh;
  EXPECT_EQ(platform::driveRoot(), fresh.home() + "/.corvana");
  const platform::DataFolderSetup made = platform::prepareDefaultDataFolder();
  EXPECT_EQ(made.failure, "");
  EXPECT_TRUE(made.notice.starts_with("Creata la cartella dati " + fresh.home() + "/.corvana")) << made.notice;
  EXPECT_NE(made.notice.find("data/sample"), std::string::npos) << made.notice;  // no installed sample here
  EXPECT_TRUE(fs::is_regular_file(fresh.home() + "/.corvana/KAB/COM.DSC"));
  EXPECT_TRUE(fs::is_directory(fresh.home() + "/.corvana/MULTI"));
  // No half-made copy may stay beside the finished KAB folder.
  EXPECT_FALSE(fs::exists(fresh.home() + "/.corvana/.KAB.copia"));
  // The user's own files are never copied over.
  std::ofstream(fresh.home() + "/.corvana/KAB/COM.DSC") << "mine";
  // The temporary stream above is closed at the end of its statement, so "mine" is on disk before
  // this second call.
  const platform::DataFolderSetup again = platform::prepareDefaultDataFolder();
  EXPECT_EQ(again.notice + again.failure, "");
  std::ifstream in(fresh.home() + "/.corvana/KAB/COM.DSC");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
}

TEST(DataFolder, AChosenFolderIsLeftAloneAndAFailureSaysHowToChooseOne) {
  {
    // This home ends with its block, and its destructor drops the CORVANA_ROOT set here before the
    // second case makes its own.
    const FreshHome fresh;
    setenv("CORVANA_ROOT", (fresh.home() + "/altrove").c_str(), 1);
    const platform::DataFolderSetup made = platform::prepareDefaultDataFolder();
    EXPECT_EQ(made.notice + made.failure, "");
    EXPECT_FALSE(fs::exists(fresh.home() + "/altrove"));
    EXPECT_FALSE(fs::exists(fresh.home() + "/.corvana"));
  }
  const FreshHome fresh;
  // A regular file under the folder's own name makes creating the folder fail whatever the user's
  // permissions are.
  std::ofstream(fresh.home() + "/.corvana") << "a file in the way";
  const platform::DataFolderSetup made = platform::prepareDefaultDataFolder();
  EXPECT_EQ(made.notice, "");
  EXPECT_NE(made.failure.find(fresh.home() + "/.corvana"), std::string::npos) << made.failure;
  EXPECT_NE(made.failure.find("--radice"), std::string::npos) << made.failure;
}

TEST(DataFolder, TheCommandLineStartsOnItAndSaysSo) {
  const FreshHome fresh;
  const testing_support::CliResult r =
      testing_support::runCli({"esporta", "POP2011", "--csv", fresh.home() + "/p.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Creata la cartella dati"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_regular_file(fresh.home() + "/p.csv"));
  // The second run finds the folder already there, so the notice must not appear again and the
  // error stream stays empty.
  EXPECT_EQ(testing_support::runCli({"esporta", "POP2011", "--csv", fresh.home() + "/q.csv"}).err, "");
}

TEST(DataFolder, FoldersAreShownWithTheHomeAsTilde) {
  const FreshHome fresh;
  // The third case begins with the home's characters but is another folder: comparing bare
  // prefixes would wrongly shorten it to "~x/KAB". The home must end at a slash or at the end of
  // the name.
  const struct {
    std::string folder, shown;
  } cases[] = {{fresh.home(), "~"},
               {fresh.home() + "/.corvana", "~/.corvana"},
               {fresh.home() + "x/KAB", fresh.home() + "x/KAB"},
               {"/srv/dati", "/srv/dati"}};
  for (const auto& c : cases) EXPECT_EQ(platform::shownFolder(c.folder), c.shown) << c.folder;
}
