#include "commands/table_print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text_codec.h"

namespace kab {

namespace {

constexpr std::size_t kField = 10;

// "%-10s" counted in characters: names are UTF-8 inside the program.
std::string field(const std::string& text) {
  const std::size_t n = platform::characterCount(text);
  return n >= kField ? text : text + std::string(kField - n, ' ');
}

std::string cut(const std::string& line) {
  return platform::leftCharacters(line, kMaxPrintLine);
}

// A 16-bit integer toward zero, held within the 16-bit range as the
// spreadsheet shows it.
int toInt16(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -32768.0f, 32767.0f));
}

std::string valueText(const SpreadWndStruct& sheet, std::size_t k) {
  if (!sheet.values || k >= sheet.values->size()) return {};
  const float value = (*sheet.values)[k];
  char text[400];  // "%.2f" of the largest float has 42 characters
  if (sheet.allowFloats) {
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
  }
  if (value == kEmptyValue) return {};
  std::snprintf(text, sizeof text, "%d", toInt16(value));
  return text;
}

std::string nameAt(const std::shared_ptr<NameList>& names, int k) {
  return names && k >= 0 && k < static_cast<int>(names->size()) ? (*names)[static_cast<std::size_t>(k)] : std::string();
}

}  // namespace

int columnsPerPage(int pageWidth, int charWidth) {
  if (charWidth <= 0) return 1;
  return std::max(pageWidth / (charWidth * 10) - 1, 1);
}

void SheetPrintLines(const SpreadWndStruct& sheet, const std::string& title, int pageWidth, int charWidth,
                     const std::function<bool(const PrintLine&)>& send) {
  if (!send({cut(title), false}) || !send({"", false})) return;
  const int perPage = columnsPerPage(pageWidth, charWidth);
  const auto ruleLength = static_cast<std::size_t>(std::max(pageWidth / std::max(charWidth, 1), 0));
  const std::string rule = cut(std::string(ruleLength, '-'));
  for (int first = 0; first < sheet.numColumns; first += perPage) {
    const int last = std::min(first + perPage, sheet.numColumns);
    std::string header = field(" ");
    for (int c = first; c < last; ++c) header += field(nameAt(sheet.columnNames, c));
    if (!send({cut(header), true}) || !send({rule, false})) return;
    for (int r = 0; r < sheet.numRows; ++r) {
      std::string row = field(nameAt(sheet.rowNames, r));
      for (int c = first; c < last; ++c)
        row += field(valueText(sheet, static_cast<std::size_t>(r) * sheet.maxColumns + c));
      if (!send({cut(row), true})) return;
    }
    if (!send({"", false})) return;
  }
}

bool LinePrinter::printLine(const std::string& text) {
  if (yExtSoFar_ + dy_ > yExtPage_) {
    if (!device_.newFrame() || device_.aborted()) return false;
    yExtSoFar_ = 0;
  }
  device_.drawLine(yExtSoFar_, text);
  if (device_.aborted()) return false;
  yExtSoFar_ += dy_;
  return true;
}

void PrintSheet(LinePrinter& printer, const SpreadWndStruct& sheet, const std::string& title, int pageWidth,
                int charWidth) {
  SheetPrintLines(sheet, title, pageWidth, charWidth,
                  [&](const PrintLine& line) { return printer.printLine(line.text) || !line.checked; });
}

}  // namespace kab
