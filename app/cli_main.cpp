// corvana-cli: the commands of Corvana from the command line. The maps and
// the printed tables are painted by the window's own views, on Qt's offscreen
// platform, so no display is needed.
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/cli/cli_options.h"
#include "app/cli/cli_run.h"
#include "platform/atomic_write.h"

namespace {

// The error stream carries the program's own messages: Qt's notes about the
// offscreen platform are not for the user, and its errors join the run's
// messages (inside the JSON with --json).
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) cli::LibraryMessage(text.toStdString());
}

// Only the verbs that may paint a map or a page start Qt's application (the
// offscreen platform and its fonts, half of a run's start): the usage, the
// list of commands and a wrong line are text alone.
bool paints(const std::vector<std::string>& args) {
  const cli::CommandLine command = cli::ParseCommandLine(args);
  if (!command.error.empty() || command.version || command.line.switches.count("help")) return false;
  return command.line.verb != "aiuto" && command.line.verb != "comandi";
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(quietQt);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<QApplication> app;
  if (paints(args)) app.emplace(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("corvana-cli");
  platform::ignoreFileSizeSignal();
  return cli::RunCli(args, {std::cout, std::cerr, isatty(STDERR_FILENO) == 1});
}
