#include "app/cli/cli_ui.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commands/thematic_classes.h"
#include "commands/typed_numbers.h"
#include "model/operand_table.h"
#include "platform/text_codec.h"
#include "views/map_picture.h"
#include "views/table_printing.h"

namespace cli {

float fieldValue(const std::string& text) {
  return static_cast<float>(std::atof(platform::withDecimalPoint(text.substr(0, 99)).c_str()));
}

std::string shownValue(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return buffer;
}

std::string messageLine(const Message& message) {
  return (message.caption.empty() ? std::string("Errore") : message.caption) + ": " + message.text;
}

void CliUi::clearAnswers() {
  plotOptions.reset();
  mapPath.reset();
  printFile.reset();
}

void CliUi::fail(const std::string& text, const std::string& caption) {
  const Message m{text, caption, kab::MB_OK | kab::MB_ICONHAND};
  messages.push_back(m);
  if (!failure) failure = m;
}

int CliUi::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
  if (flags & kab::MB_YESNO) {
    // The only questions are whether a file may be replaced; the answer is told with them.
    if (overwrite) {
      messages.push_back({text + "\nSi' (--sovrascrivi).", caption, flags});
      return kab::IDYES;
    }
    messages.push_back({text, caption, flags});
    fail(text + "\nNo: il file resta com'era (--sovrascrivi lo ricopre).", caption);
    return kab::IDNO;
  }
  messages.push_back({text, caption, flags});
  // A notice (the information icon) does not stop the command; stop and
  // exclamation boxes end it.
  const unsigned icon = flags & 0xF0;
  if (icon != kab::MB_ICONINFORMATION && !failure) failure = messages.back();
  return kab::IDOK;
}

int CliUi::PlotOpt(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits, int& colorRamp,
                   int& showCounts) {
  if (!plotOptions) return 0;
  const PlotAnswer answer = *plotOptions;
  plotOptions.reset();
  colorType = answer.colorType;
  if (answer.numColors) numColors = *answer.numColors;
  // OK reads the first numColors limit fields: "--" (0) where they are
  // closed, a number where the manual scale opens them.
  for (int k = 0; k < numColors && k < 16; ++k) {
    if (colorType != kab::SCALE_MANUALE) {
      limits[k] = fieldValue("--");
      continue;
    }
    const std::string text = k < static_cast<int>(answer.limits.size()) ? answer.limits[k] : shownValue(limits[k]);
    const std::optional<double> value = platform::typedNumber(text);
    if (!value) {
      fail(platform::notANumberText(text), "Opzioni Grafico");
      return 0;
    }
    limits[k] = static_cast<float>(*value);
  }
  displayBN = answer.blackWhite ? 1 : 0;
  if (answer.colorRamp) colorRamp = *answer.colorRamp;
  showCounts = answer.showCounts ? 1 : 0;
  return 1;
}

int CliUi::SaveMapName(std::string& path) {
  if (!mapPath) return 0;
  path = *mapPath;
  mapPath.reset();
  return 1;
}

bool CliUi::ExportMap(const kab::ThematicMap& map, const std::string& path) {
  return views::WriteMapFile(map, path);
}

void CliUi::PrintMap(const kab::ThematicMap& map) {
  views::PrintMap(map);
}

kab::WindowId CliUi::createOperandWindow(const kab::SpreadWndStruct& init, const std::string& title) {
  const kab::WindowId id = next_++;
  sheets_[id] = {init, title};
  return id;
}

void CliUi::setOperandTitle(kab::WindowId window, const std::string& title) {
  if (auto it = sheets_.find(window); it != sheets_.end()) it->second.title = title;
}

void CliUi::setSpread(kab::WindowId window, const kab::SpreadWndStruct& data) {
  if (auto it = sheets_.find(window); it != sheets_.end()) it->second.spread = data;
}

void CliUi::printSpread(kab::WindowId window) {
  const auto it = sheets_.find(window);
  if (it == sheets_.end() || !printFile) return;
  const std::string file = *printFile;
  printFile.reset();
  views::PrintTableOn(file, nullptr, it->second.spread, it->second.title, [this](const std::string& question) {
    messages.push_back(
        {question + (allPages ? "\nSi' (--continua)." : ""), "Stampa", kab::MB_YESNO | kab::MB_ICONQUESTION});
    if (!allPages) fail(question + "\nNo: la tabella non si stampa (--continua la stampa tutta).", "Stampa");
    return allPages;
  });
}

void CliUi::destroyWindow(kab::WindowId window) {
  sheets_.erase(window);
  kab::RemoveOperand(kab_, *this, window);
}

}  // namespace cli
