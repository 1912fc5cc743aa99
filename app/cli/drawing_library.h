// What corvana-cli asks of the window's views: the maps drawn into files or
// printed, and the tables printed into PDF files. The plugin
// libcorvana_drawing.so (app/cli/drawing/) holds the views and Qt's widgets,
// fonts and painting, and is opened by the first verb that draws, so that the
// others start without Qt. Opening it starts Qt's application, on
// the offscreen platform, unless the program has one already.
#pragma once

#include <functional>
#include <string>

#include "model/spread_wnd_struct.h"
#include "model/ui.h"

namespace cli {

inline constexpr const char* kDrawingLibraryFile = "libcorvana_drawing.so";
inline constexpr const char* kDrawingLibraryEntry = "corvana_drawing_library";
// Raised whenever the table below changes: a plugin of another build is refused.
inline constexpr int kDrawingLibraryVersion = 1;

// Where the plugin tells the errors of Qt's own (the run's LibraryMessage).
using LibraryNote = void (*)(const std::string& text);

struct DrawingLibrary {
  int version = kDrawingLibraryVersion;
  // Empty when done, else what to tell the user (as views::WriteMapFile and views::PrintMap).
  std::string (*writeMapFile)(const kab::ThematicMap& map, const std::string& path);
  std::string (*printMap)(const kab::ThematicMap& map);
  // The table printed into `file` (as views::PrintTableOn, with no window).
  std::string (*printTable)(const std::string& file, const kab::SpreadWndStruct& sheet, const std::string& title,
                            const std::function<bool(const std::string& question)>& goOn);
  // Ends the application the plugin started, if it started one.
  void (*stopQt)();
};

// The plugin's table, opened at the first call (beside the executable, or in
// <bin>/../lib/corvana once installed); null with the reason in Italian when
// it cannot be opened. A program that links the views itself (the tests)
// gets its own table.
const DrawingLibrary* drawingLibrary(std::string& failure);

// Ends what the plugin started, if it was opened: called once, at the end of the run.
void closeDrawingLibrary();

}  // namespace cli
