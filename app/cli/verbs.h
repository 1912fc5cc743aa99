// The verbs of corvana-cli, one record each: what the parser accepts, what
// "aiuto" and --help print and who runs it. A new verb is a new record of
// the table in verbs.cpp, and nothing else names it.
#pragma once

#include <string>
#include <vector>

#include "app/cli/cli_options.h"

namespace cli {

// A run of corvana-cli: its streams, its drive root, the file being run.
struct Run;
using VerbRunner = int (*)(Run&, const VerbLine&);

struct VerbOption {
  const char* name;  // without the "--"
  bool valued;       // --name VALUE or --name=VALUE; else a switch
  const char* help;
};

struct Verb {
  const char* name;
  int minArgs, maxArgs;  // how many positional arguments
  std::vector<VerbOption> options;
  const char* usage;  // the form on the first line, then what the verb does
  VerbRunner runner;
};

// Every verb, in the order "aiuto" lists them.
const std::vector<Verb>& Verbs();

// nullptr when `name` is no verb.
const Verb* FindVerb(const std::string& name);

// The runners, in cli_run.cpp. Study plans and runs the commands of the menu.
int RunStudy(Run& run, const VerbLine& line);
int RunHelp(Run& run, const VerbLine& line);
int RunCommandList(Run& run, const VerbLine& line);
int RunScript(Run& run, const VerbLine& line);
int RunBoundaries(Run& run, const VerbLine& line);

}  // namespace cli
