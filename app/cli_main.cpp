// corvana-cli: the commands of Corvana from the command line. The maps and
// the printed tables are painted by the window's own views, on Qt's offscreen
// platform, so no display is needed; they and all of Qt are in the drawing
// plugin, opened by the first verb that draws (app/cli/drawing_library.h).
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>

#include "app/cli/cli_run.h"
#include "app/cli/drawing_library.h"
#include "platform/atomic_write.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::setlocale(LC_NUMERIC, "C");
  platform::ignoreFileSizeSignal();
  const int status = cli::RunCli(args, {std::cout, std::cerr, isatty(STDERR_FILENO) == 1});
  cli::closeDrawingLibrary();
  return status;
}
