// The words of one verb of corvana-cli: the verb, its positional arguments
// and its options, checked against what each verb accepts; and the usage
// texts of "aiuto". A verb is a row of the table in cli_options.cpp and,
// unless it is a command of the menu planned by Study, a runner in
// cli_run.cpp's table.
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

// words[0] is the verb. Throws UsageError.
VerbLine ParseVerb(const std::vector<std::string>& words);

// The words of a line of a command file: blanks separate them, double
// quotes keep blanks inside one. Throws UsageError for an open quote.
std::vector<std::string> SplitLine(const std::string& line);

bool IsVerb(const std::string& word);

// The usage of one verb, or of the program when `verb` is empty.
std::string Usage(const std::string& verb);

}  // namespace cli
