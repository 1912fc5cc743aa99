// GDAL's plugin: found beside the program, and when it is missing or is no
// library, every command that needs it says so, naming the file, and the
// others go on as before.
#include "formats/gdal_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"

namespace {

using testing_support::runCli;

// The lookup pointed at one folder for the test, then back at the usual places.
struct PluginFolder {
  explicit PluginFolder(const std::string& folder) { kab::lookForGdalLibraryIn(folder); }
  ~PluginFolder() { kab::lookForGdalLibraryIn(""); }
};

}  // namespace

TEST(GdalLibrary, FoundBesideTheProgram) {
  std::string failure;
  const kab::GdalLibrary* gdal = kab::gdalLibrary(failure);
  ASSERT_NE(gdal, nullptr) << failure;
  std::string error;
  const kab::MapPoint p = gdal->comunePoint({{{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}}}, error);
  EXPECT_EQ(error, "");
  EXPECT_DOUBLE_EQ(p.x, 2);
  EXPECT_DOUBLE_EQ(p.y, 1);
}

TEST(GdalLibrary, AMissingOrBrokenPluginIsAMessageNamingIt) {
  testing_support::TempDriveRoot drive;
  drive.copyKab(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
  const std::string folder = drive.root() + "/plugin";
  std::filesystem::create_directory(folder);
  const std::string plugin = folder + "/" + kab::kGdalLibraryFile;
  const struct {
    const char* what;
    const char* bytes;  // of the file in the plugin's place; null: none
    std::string said;
  } cases[] = {
      {"missing", nullptr, "Manca la libreria libcorvana_gdal.so"},
      {"no library", "not an ELF file", "Impossibile caricare la libreria " + plugin},
  };
  const std::vector<std::vector<std::string>> commands = {
      {"confini", drive.root() + "/comuni.shp"},
      {"esporta", "POP2011", "--gpkg", drive.root() + "/p.gpkg"},
      {"esporta", "POP2011", "--csv", drive.root() + "/p.xlsx"},
      {"importa-csv", drive.kab() + "/CONFINI.GPKG.xlsx", "--salva", "X"},
  };
  std::ofstream(drive.kab() + "/CONFINI.GPKG.xlsx") << "PK";
  std::ofstream(drive.root() + "/comuni.shp") << "x";
  for (const auto& c : cases) {
    std::filesystem::remove(plugin);
    std::filesystem::remove(drive.root() + "/p.csv");
    if (c.bytes) std::ofstream(plugin) << c.bytes;
    const PluginFolder only(folder);
    for (const auto& command : commands) {
      const auto got = runCli(command);
      EXPECT_EQ(got.status, 1) << c.what << ": " << command[0] << " " << command[1];
      EXPECT_NE(got.err.find(c.said), std::string::npos) << c.what << ": " << got.err;
      if (!c.bytes) EXPECT_NE(got.err.find(plugin), std::string::npos) << got.err;
    }
    EXPECT_EQ(runCli({"esporta", "POP2011", "--csv", drive.root() + "/p.csv"}).status, 0) << c.what;
  }
}
