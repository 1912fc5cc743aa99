// corvana-cli: every command of the menu without the window. Each verb runs
// on a fresh state of the run started on the drive root, and reaches the
// commands through MainCommand and the command line's own port.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a command said why it could not be done
inline constexpr int kExitUsage = 2;   // the line is not a valid use of its verb

struct Streams {
  std::ostream& out;
  std::ostream& err;
  bool progress = false;  // the error stream is a terminal: show a progress line
  std::FILE* in = stdin;  // where "esegui -" reads its commands
};

// Runs the arguments after the program name; returns the exit status.
int RunCli(const std::vector<std::string>& args, Streams streams);

// A note of a library (Qt, GDAL) during the run, told among the run's own
// messages: as a notice on the error stream, inside the JSON with --json.
void LibraryMessage(const std::string& text);

}  // namespace cli
