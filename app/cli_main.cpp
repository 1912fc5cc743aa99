// corvana-cli: the commands of Corvana from the command line. The maps and
// the printed tables are painted by the window's own views, on Qt's offscreen
// platform, so no display is needed; they and Qt's application are in the
// drawing plugin, opened by the first verb that draws (app/cli/drawing_library.h).
#include <unistd.h>

#include <QCoreApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "app/cli/cli_run.h"
#include "app/cli/drawing_library.h"
#include "platform/atomic_write.h"

namespace {

// The error stream carries the program's own messages: Qt's notes about the
// offscreen platform are not for the user, and its errors join the run's
// messages (inside the JSON with --json).
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) cli::LibraryMessage(text.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(quietQt);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::setlocale(LC_NUMERIC, "C");
  QCoreApplication::setApplicationName("corvana-cli");
  platform::ignoreFileSizeSignal();
  const int status = cli::RunCli(args, {std::cout, std::cerr, isatty(STDERR_FILENO) == 1});
  cli::closeDrawingLibrary();
  return status;
}
