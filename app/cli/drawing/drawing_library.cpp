// libcorvana_drawing.so: the views that corvana-cli draws with, behind the
// table of app/cli/drawing_library.h.
#include "app/cli/drawing_library.h"

#include <QApplication>
#include <clocale>
#include <optional>

#include "commands/thematic_classes.h"
#include "views/map_picture.h"
#include "views/table_printing.h"

namespace {

std::string printTable(const std::string& file, const kab::SpreadWndStruct& sheet, const std::string& title,
                       const std::function<bool(const std::string& question)>& goOn) {
  return views::PrintTableOn(file, nullptr, sheet, title, goOn);
}

// The application the views paint under: the program's own when it has one.
// Qt's application takes the user's locale: numbers keep being written with
// the C library's point.
std::optional<QApplication> app;
cli::LibraryNote note = nullptr;

// The error stream carries the program's own messages: Qt's notes about the
// offscreen platform are not for the user, and its errors join the run's
// messages (inside the JSON with --json).
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) note(text.toStdString());
}

void startQt(cli::LibraryNote libraryNote) {
  static int argc = 1;
  static char name[] = "corvana-cli";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  note = libraryNote;
  qInstallMessageHandler(quietQt);
  QCoreApplication::setApplicationName(name);
  app.emplace(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
}

// Before the libraries' own ends, as when the application is main's.
void stopQt() {
  app.reset();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const cli::DrawingLibrary* corvana_drawing_library(
    cli::LibraryNote note) {
  startQt(note);
  static const cli::DrawingLibrary table{cli::kDrawingLibraryVersion, views::WriteMapFile, views::PrintMap, printTable,
                                         stopQt};
  return &table;
}
