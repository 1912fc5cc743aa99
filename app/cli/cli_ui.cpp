/*
 * Stands in for the window: boxes are recorded and answered at once, so no command waits for a
 * person, and maps go to the drawing library.
 */
#include "app/cli/cli_ui.h"

#include "app/cli/drawing_library.h"
#include "model/operand_table.h"

namespace cli {

std::string messageLine(const Message& message) {
  return (message.caption.empty() ? std::string("Errore") : message.caption) + ": " + message.text;
}

int CliUi::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
  messages.push_back({text, caption, flags});
  // Masks out the button bits to leave the icon. Just the first box that is no notice becomes
  // failure; later ones are still kept in messages.
  const unsigned icon = flags & 0xF0;
  if (icon != kab::MB_ICONINFORMATION && !failure) failure = messages.back();
  return flags & kab::MB_YESNO ? kab::IDNO : kab::IDOK;
}

std::string CliUi::ExportMap(const kab::ThematicMap& map, const std::string& path) {
  // Hides the member of the same name: the reason goes back as the result.
  std::string failure;
  const DrawingLibrary* drawing = drawingLibrary(failure);
  return drawing ? drawing->writeMapFile(map, path) : failure;
}

void CliUi::PrintMap(const kab::ThematicMap& map) {
  std::string failure;
  if (const DrawingLibrary* drawing = drawingLibrary(failure)) drawing->printMap(map);
}

void CliUi::destroyWindow(kab::WindowId window) {
  kab::RemoveOperand(kab_, *this, window);
}

}  // namespace cli
