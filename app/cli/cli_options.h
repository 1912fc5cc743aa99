// The words of one verb of corvana-cli: the verb, its positional arguments
// and its options, parsed by CLI11 against what the verb's record in
// verbs.cpp accepts; and the usage texts of "aiuto" and --help.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A line that is not a valid use of its verb: exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VerbLine {
  std::string verb;
  std::vector<std::string> args;
  std::map<std::string, std::string> values;  // --option VALUE
  std::set<std::string> switches;             // --option

  bool has(const std::string& option) const { return values.count(option) || switches.count(option); }
  std::optional<std::string> value(const std::string& option) const;
};

// words[0] is the verb. --help or -h asks for the verb's usage: the line
// then holds the switch "help" alone. Throws UsageError.
VerbLine ParseVerb(const std::vector<std::string>& words);

// The arguments after the program's name: --radice R, --json, --version and
// --help before the verb, then the verb's line, where --radice may come too.
struct CommandLine {
  VerbLine line;                    // for the program's usage: no verb, the switch "help"
  std::optional<std::string> root;  // --radice R or --radice=R
  bool json = false;                // --json before the verb
  bool quiet = false;               // --quiet before the verb
  bool version = false;             // --version: nothing else is parsed
  std::string error;                // why the words are not a valid use, "" when they are
};

// The options before the verb are read even when the rest is not valid, so
// that --json makes a document of the error too.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "corvana-cli VERSION".
std::string VersionText();

// The words of a line of a command file: blanks separate them, double
// quotes keep blanks inside one. Throws UsageError for an open quote.
std::vector<std::string> SplitLine(const std::string& line);

// The usage of one verb, or of the program when `verb` is empty.
std::string Usage(const std::string& verb);

}  // namespace cli
