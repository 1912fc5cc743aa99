// corvana-cli as a shell expects: files to import anywhere, "-" for the
// standard streams, --quiet for scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli/cli_run.h"
#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runCli;

// The sample region in a fresh drive root, with a folder outside it.
struct Sample {
  Sample() {
    drive.copyKab(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
    fs::create_directory(outside);
  }
  testing_support::TempDriveRoot drive;
  // Must stay declared after drive: members are initialized in order of declaration and this one
  // asks drive for its root. Both are ready when the constructor's body creates the folder.
  std::string outside = drive.root() + "/altrove";
};

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST(ShellHabits, FilesToImportAreFoundByTheirPathAnywhere) {
  const Sample s;
  // The files are moved, not copied, so an import that looked only in the data folder would fail.
  // The first one's new name also has a space in it.
  fs::rename(s.drive.kab() + "/CENS2011.TXT", s.outside + "/censimento 2011.txt");
  fs::rename(s.drive.kab() + "/CENS2011.ASC", s.outside + "/CENS.asc");
  const struct {
    std::vector<std::string> args;
    // Empty for the case that must be refused once its file has been read.
    std::string saved;
  } cases[] = {{{"importa", "censimento", s.outside + "/censimento 2011.txt", "--salva", "CENS"}, "CENS.DAT"},
               {{"importa", "ascii", "CENS.asc", "--salva", "ASC"}, "ASC.DAT"},  // from the working folder
               {{"importa", "censimento", "../KAB/FLUSSI.TXT", "--su", "POP2011", "--salva", "F"}, ""}};
  for (const auto& c : cases) {
    fs::current_path(s.outside);  // each run starts where the shell is; the last one ended in R/KAB
    const testing_support::CliResult r = runCli(c.args);
    if (c.saved.empty()) {
      EXPECT_EQ(r.status, 1) << c.args[2];  // a flow file is no census: the file was found and read
      EXPECT_NE(r.err.find("Tipo di dati non valido"), std::string::npos) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 0) << c.args[2] << ": " << r.err;
    EXPECT_TRUE(s.drive.exists(c.saved)) << c.saved;
  }
  // The operands stay in the drive root: a path is no name to save under.
  fs::current_path(s.outside);
  // The input path is the flow file again, but here the status is 2 and the message is about the
  // name given to --salva, not about the type of the data.
  const testing_support::CliResult r =
      runCli({"importa", "censimento", "../KAB/FLUSSI.TXT", "--salva", s.outside + "/X"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--salva: nome non valido"), std::string::npos) << r.err;
}

TEST(ShellHabits, ExportsGoToAPathAnywhereOrAsANameInTheDataFolder) {
  const Sample s;
  fs::current_path(s.outside);
  // The three ways to name an output: "pop.out", with its extension, goes to the working folder; a
  // full path is used as it is; the bare name "POPOUT" goes to the data folder and gets the
  // extension .OUT.
  const struct {
    std::vector<std::string> args;
    std::string file;
  } cases[] = {{{"esporta", "POP2011", "--out", "pop.out"}, s.outside + "/pop.out"},
               {{"esporta", "POP2011", "--ascii", s.outside + "/pop2011.asc"}, s.outside + "/pop2011.asc"},
               {{"esporta", "POP2011", "--out", "POPOUT"}, s.drive.kab() + "/POPOUT.OUT"}};
  for (const auto& c : cases) {
    fs::current_path(s.outside);
    const testing_support::CliResult r = runCli(c.args);
    EXPECT_EQ(r.status, 0) << c.file << ": " << r.err;
    EXPECT_TRUE(fs::is_regular_file(c.file)) << c.file;
  }
  fs::current_path(s.outside);
  // pop.out is there from the first case, so the same command must now refuse to write over it.
  const testing_support::CliResult again = runCli({"esporta", "POP2011", "--out", "pop.out"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("--sovrascrivi lo ricopre"), std::string::npos) << again.err;
}

TEST(ShellHabits, ADashIsStandardOutputWhereAFileIsWritten) {
  const Sample s;
  // The byte-order mark is a literal of its own because a hex escape takes every hex digit that
  // follows: joined to "Codice", the "C" would be read as part of \xBF.
  const struct {
    std::vector<std::string> args;
    std::string starts;
  } cases[] = {
      {{"esporta", "POP2011", "--csv", "-"},
       "\xEF\xBB\xBF"
       "Codice;Nome;POP2011"},
      {{"calcola", "300", "POP2011", "--csv", "-", "--punto-decimale"},
       "\xEF\xBB\xBF"
       "Codice,Nome,"},
      {{"mappa", "POP2011", "--png", "-"}, "\x89PNG"},
      {{"mappa", "POP2011", "--svg", "-"}, "<?xml"},
      {{"stampa", "POP2011", "--pdf", "-"}, "%PDF"},
      {{"esporta", "POP2011", "--geojson", "-"}, "{"},
      {{"esporta", "POP2011", "--out", "-"}, "\"Assisi\",27377"},
  };
  for (const auto& c : cases) {
    const testing_support::CliResult r = runCli(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << ": " << r.err;
    EXPECT_TRUE(r.out.starts_with(c.starts)) << c.args[0] << " " << c.args[2] << ": " << r.out.substr(0, 40);
    // "-" must not be taken for a bare name, which would put a file in the data folder.
    EXPECT_FALSE(fs::exists(s.drive.kab() + "/-")) << c.args[0];
  }
  // Beyond the first bytes, standard output must hold exactly what the same export writes to a
  // file.
  EXPECT_EQ(runCli({"esporta", "POP2011", "--csv", "-"}).out, [&] {
    runCli({"esporta", "POP2011", "--csv", s.outside + "/p.csv"});
    return fileText(s.outside + "/p.csv");
  }());
}

TEST(ShellHabits, ADashIsStandardInputForTheCommandsAndQuietSilencesSummaries) {
  const Sample s;
  std::string commands = "converti POP2011 --zonizzazione PROVINCE --somma --salva POPPRV\ncalcola 300 POP2011\n";
  // The stream reads straight from the string's buffer, so the string must outlive it and stay
  // unchanged until fclose.
  std::FILE* in = fmemopen(commands.data(), commands.size(), "r");
  std::ostringstream out, err;
  // RunCli is called directly here because the helper takes only the arguments, while this run
  // needs its own input stream as the last field.
  EXPECT_EQ(cli::RunCli({"esegui", "-"}, {out, err, false, in}), 0) << err.str();
  std::fclose(in);
  // The file comes from the first line of the commands and the unsaved result from the second, so
  // the two checks together show that both lines ran.
  EXPECT_TRUE(s.drive.exists("POPPRV.PRV"));
  EXPECT_NE(out.str().find("Risultato (non salvato)"), std::string::npos) << out.str();

  // The option is tried before the verb and after its arguments.
  for (const std::vector<std::string>& quiet :
       {std::vector<std::string>{"--quiet", "calcola", "300", "POP2011"}, {"calcola", "300", "POP2011", "--quiet"}}) {
    const testing_support::CliResult r = runCli(quiet);
    EXPECT_EQ(r.status, 0) << r.err;
    // Joining the streams checks in one comparison that both are empty.
    EXPECT_EQ(r.out + r.err, "") << quiet[0];
  }
  std::ostringstream shown, errors;
  // The third field is true here, the setting for a terminal, where progress could be shown.
  EXPECT_EQ(cli::RunCli({"--quiet", "calcola", "300", "POP2011", "--salva", "P"}, {shown, errors, true}), 0);
  EXPECT_EQ(errors.str(), "");  // no progress line, even on a terminal
  // A failed line is still told, and a bad command on standard input is named by its line.
  std::string bad = "calcola 300 NESSUNO\n";
  in = fmemopen(bad.data(), bad.size(), "r");
  std::ostringstream out2, err2;
  // --quiet hides summaries but neither the error nor the failing status.
  EXPECT_EQ(cli::RunCli({"--quiet", "esegui", "-"}, {out2, err2, false, in}), 1);
  std::fclose(in);
  EXPECT_NE(err2.str().find("ingresso, riga 1: Errore: Impossibile aprire il file: NESSUNO.DAT"), std::string::npos)
      << err2.str();
}
