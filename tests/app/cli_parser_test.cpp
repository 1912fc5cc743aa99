// The words of corvana-cli as CLI11 parses them against the verbs' records:
// every verb reachable, helped and told in the README; the options of the
// program before or after the verb; the usage errors in Italian.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/cli/cli_options.h"
#include "app/cli/cli_run.h"
#include "app/cli/json.h"
#include "app/cli/verbs.h"
#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDriveRoot;

using testing_support::CliResult;
using testing_support::runCli;

// An unreadable file gives an empty string and no failure of its own; the callers notice it when
// the text they look for is not there.
std::string sourceFile(const std::string& name) {
  std::ifstream in(fs::path(CORVANA_SOURCE_DIR) / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README's section on the command line.
std::string readmeCommandLine() {
  const std::string readme = sourceFile("README.md");
  const std::size_t start = readme.find("## The command line");
  // A function that returns a value cannot use ASSERT_. Without the heading, start is npos and the
  // substr below throws std::out_of_range, which ends the test that called.
  EXPECT_NE(start, std::string::npos);
  // If no further second-level heading follows, find gives npos, and npos - start is still longer
  // than what is left, so substr runs to the end of the README.
  return readme.substr(start, readme.find("\n## ", start + 1) - start);
}

// The shortest line of the verb: as many arguments as it needs.
std::vector<std::string> shortestLine(const cli::Verb& verb) {
  std::vector<std::string> words = {verb.name};
  // A verb with minArgs 2 gives {name, "A0", "A1"}; with 0 the name stands alone. The words are
  // placeholders: the line is parsed and never run.
  for (int k = 0; k < verb.minArgs; ++k) words.push_back("A" + std::to_string(k));
  return words;
}

TEST(CliVerbs, EveryVerbIsParsedHelpedListedAndInTheReadme) {
  const std::string list = runCli({"aiuto"}).out;
  const std::string readme = readmeCommandLine();
  for (const cli::Verb& verb : cli::Verbs()) {
    const std::string name = verb.name;
    std::vector<std::string> words = shortestLine(verb);
    const cli::VerbLine line = cli::ParseVerb(words);
    EXPECT_EQ(line.verb, name);
    // VerbLine keeps the verb apart from its arguments, so the first word is left out of the
    // comparison.
    EXPECT_EQ(line.args, std::vector<std::string>(words.begin() + 1, words.end())) << name;

    // Every option of the record, with its value or as a switch.
    for (const cli::VerbOption& o : verb.options) {
      // The options pile up behind the arguments in one line, so they are parsed together and a
      // clash between two of them would show here.
      words.push_back(std::string("--") + o.name);
      if (o.valued) words.push_back("V");
    }
    const cli::VerbLine all = cli::ParseVerb(words);
    for (const cli::VerbOption& o : verb.options) {
      // An option with a value must be found among the values and not among the switches, and a
      // switch the other way round; the two counts together catch a record whose valued flag
      // disagrees with the parser.
      EXPECT_EQ(all.values.count(o.name), o.valued ? 1u : 0u) << name << " --" << o.name;
      EXPECT_EQ(all.switches.count(o.name), o.valued ? 0u : 1u) << name << " --" << o.name;
      EXPECT_FALSE(std::string(o.help).empty()) << name << " --" << o.name;
    }

    for (const char* help : {"--help", "-h"}) {
      const CliResult r = runCli({name, help});
      EXPECT_EQ(r.status, 0) << name << " " << help << r.err;
      EXPECT_EQ(r.out, cli::Usage(name)) << name << " " << help;
      EXPECT_TRUE(r.out.starts_with("uso: corvana-cli [--radice R] [--json] " + name)) << r.out;
    }
    const std::string usage = verb.usage;
    // A usage may run over several lines, of which the list shows the first, indented by two
    // blanks. The line breaks on both sides make the match a whole line, not a part of a longer
    // one.
    EXPECT_NE(list.find("\n  " + usage.substr(0, usage.find('\n')) + "\n"), std::string::npos) << name;
    // The name has to follow a backtick or "corvana-cli " and end at a blank or a backtick, so a
    // verb that is part of another word does not count. It goes into the expression unescaped: a
    // name with special characters would need escaping.
    EXPECT_TRUE(std::regex_search(readme, std::regex("(`|corvana-cli )" + name + "[ `]")))
        << name << " not in the README";
  }
}

TEST(CliVerbs, WordsParseAsBefore) {
  // The expected containers are compared whole, so an option too many fails a case as much as one
  // missing.
  struct Case {
    std::string line;  // as a line of a command file
    std::vector<std::string> args;
    std::map<std::string, std::string> values;
    std::set<std::string> switches;
  };
  const std::vector<Case> cases = {
      {"calcola 327 DISTANZE --beta -0.05 --salva=DECAD --sovrascrivi --json",
       {"327", "DISTANZE"},
       {{"beta", "-0.05"}, {"salva", "DECAD"}},
       {"sovrascrivi", "json"}},
      // A value is the next word, whatever it looks like.
      {"converti P --salva --somma", {"P"}, {{"salva", "--somma"}}, {}},
      {"mappa P --png \"perc prv.png\" --bn", {"P"}, {{"png", "perc prv.png"}}, {"bn"}},
      {"importa censimento -1 --salva X", {"censimento", "-1"}, {{"salva", "X"}}, {}},
      // A word in [ ] is one word, not a list.
      {"esporta [A,B] C --out [X,Y]", {"[A,B]", "C"}, {{"out", "[X,Y]"}}, {}},
      // After -- every word is an argument.
      {"confini -- --distanze", {"--distanze"}, {}, {}},
  };
  for (const Case& c : cases) {
    // The line passes through both steps a command file's line needs: SplitLine takes the quotes
    // off and keeps "perc prv.png" one word, then ParseVerb sorts the words.
    const cli::VerbLine line = cli::ParseVerb(cli::SplitLine(c.line));
    EXPECT_EQ(line.args, c.args) << c.line;
    EXPECT_EQ(line.values, c.values) << c.line;
    EXPECT_EQ(line.switches, c.switches) << c.line;
  }
}

TEST(CliVerbs, ProgramOptionsBeforeOrAfterTheVerb) {
  struct Case {
    // The --json of the program is the one before the verb. After the verb it stays with the
    // verb's own words, so the fourth case expects false, while --radice is taken out on either
    // side and the last one given wins: A before and B after give B.
    std::vector<std::string> args;
    // No value means that --radice was not given at all, which differs from an empty name.
    std::optional<std::string> root;
    bool json;
  };
  const std::vector<Case> cases = {
      {{"--radice", "R", "aiuto"}, "R", false},
      {{"--radice=R", "--json", "aiuto"}, "R", true},
      {{"aiuto", "--radice", "R"}, "R", false},
      {{"aiuto", "--radice=R", "--json"}, "R", false},
      {{"--radice", "A", "aiuto", "--radice", "B"}, "B", false},
      {{"--", "aiuto"}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const cli::CommandLine command = cli::ParseCommandLine(c.args);
    EXPECT_EQ(command.error, "") << c.args[0];
    EXPECT_EQ(command.line.verb, "aiuto") << c.args[0];
    EXPECT_TRUE(command.line.args.empty()) << c.args[0];
    EXPECT_EQ(command.root, c.root) << c.args[0];
    EXPECT_EQ(command.json, c.json) << c.args[0];
    // The root has been lifted out of the verb's line; left there, the verb would meet an option
    // its record does not have.
    EXPECT_FALSE(command.line.values.count("radice"));
  }

  // The verb runs on the root given after it.
  TempDriveRoot sample;
  sample.copyKab(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"calcola", "300", "POP2011", "--salva", "UNO", "--radice", sample.root()},
           {"calcola", "300", "POP2011", "--radice=" + sample.root(), "--salva", "DUE"},
           {"--radice=" + sample.root(), "calcola", "300", "POP2011", "--salva", "TRE"}}) {
    // Made after the sample, this empty root is the one a run without --radice would work on. The
    // files turn up in the sample only if the option was followed.
    TempDriveRoot elsewhere;
    const CliResult r = runCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  // A different name for each of the three lines shows which position of --radice failed.
  for (const char* name : {"UNO.DAT", "DUE.DAT", "TRE.DAT"}) EXPECT_TRUE(sample.exists(name)) << name;
}

TEST(CliVerbs, HelpAndVersion) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--json", "--help"}, {"aiuto"}}) {
    const CliResult r = runCli(args);
    EXPECT_EQ(r.status, 0) << args[0];
    // With --json the usage is one document, as every line printed.
    EXPECT_EQ(r.out, args[0] == "--json" ? cli::JsonLine(cli::Json{{"uso", cli::Usage("")}}) : cli::Usage(""))
        << args[0];
    EXPECT_EQ(r.err, "") << args[0];
  }
  // --help anywhere in a verb's line, even among words that would not do.
  CliResult r = runCli({"--radice", "/nessuna", "calcola", "300", "--veloce", "-h"});
  // Help wins over everything else on the line: the root does not exist and --veloce is unknown,
  // yet the status is 0.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, cli::Usage("calcola"));
  EXPECT_EQ(runCli({"aiuto", "mappa"}).out, cli::Usage("mappa"));

  // The version is the project's, as CMake has it.
  std::smatch version;
  const std::string cmake = sourceFile("CMakeLists.txt");
  // The match holds iterators into cmake, so that string has to outlive it. The assertion stops
  // the test before version[1] is read from a failed match.
  ASSERT_TRUE(std::regex_search(cmake, version, std::regex(R"(project\(Corvana VERSION ([0-9.]+))")));
  r = runCli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "corvana-cli " + version[1].str() + "\n");
  EXPECT_EQ(cli::VersionText() + "\n", r.out);
}

TEST(CliVerbs, UsageErrorsAreTheProgramsOwn) {
  struct Case {
    std::vector<std::string> args;
    // The start of the message: some errors go on with the verb's usage after it.
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, "manca il verbo (corvana-cli aiuto li descrive)"},
      {{"somma"}, "verbo sconosciuto: somma (corvana-cli aiuto li descrive)"},
      {{"--veloce", "aiuto"}, "opzione sconosciuta --veloce (corvana-cli aiuto descrive l'uso)"},
      {{"--radice"}, "--radice vuole la cartella radice"},
      {{"aiuto", "--radice"}, "--radice vuole la cartella radice"},
      {{"calcola", "300", "P", "--veloce"}, "calcola: opzione sconosciuta --veloce"},
      {{"calcola", "300", "P", "--veloce=2"}, "calcola: opzione sconosciuta --veloce"},
      {{"calcola", "300", "P", "-v"}, "calcola: opzione sconosciuta -v"},
      {{"calcola", "300", "P", "--salva", "A", "--salva=B"}, "calcola: opzione ripetuta --salva"},
      {{"calcola", "300", "P", "--sovrascrivi", "--sovrascrivi"}, "calcola: opzione ripetuta --sovrascrivi"},
      {{"calcola", "300", "P", "--sovrascrivi=si"}, "calcola: --sovrascrivi non vuole un valore"},
      {{"mappa", "P", "--png"}, "mappa: --png vuole un valore"},
      {{"esegui", "A", "B"}, "esegui: argomenti sbagliati\nuso: corvana-cli esegui FILE\n"},
      {{"comandi", "--version"}, "comandi: opzione sconosciuta --version"},
  };
  for (const Case& c : cases) {
    const CliResult r = runCli(c.args);
    // The cases are named by their message, not by args[0], because the first has no words at all.
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_TRUE(r.err.starts_with("corvana-cli: " + c.message)) << r.err;
    EXPECT_EQ(r.out, "") << c.message;
  }

  // The options of the program are not a line's.
  EXPECT_THROW(cli::ParseVerb({"aiuto", "--radice", "R"}), cli::UsageError);

  // For programs the error is one document, its keys in this order.
  CliResult r = runCli({"--json", "somma"});
  // The text is compared as it stands, not parsed, since a parsed object would no longer show the
  // order of the keys.
  EXPECT_EQ(r.err,
            "{\"errore\":{\"stato\":2,\"titolo\":\"\",\"messaggio\":\"verbo sconosciuto: somma (corvana-cli aiuto li "
            "descrive)\"}}\n");
  r = runCli({"--json", "esegui"});
  // Only the beginning is compared, as the usage goes on; the line breaks within the message
  // arrive escaped, which keeps the document on one line.
  EXPECT_TRUE(r.err.starts_with(
      "{\"errore\":{\"stato\":2,\"titolo\":\"\",\"messaggio\":\"esegui: argomenti sbagliati\\nuso: corvana-cli "
      "esegui FILE\\n"))
      << r.err;
}

}  // namespace
