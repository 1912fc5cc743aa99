/*
 * Turns a sheet into fixed-width text lines and places them on pages. The column widths are worked
 * out once from the names and values, and both the line maker and the page count use them, so the
 * pages announced agree with the lines sent. Lines go one at a time to a callback, which
 * PrintSheet ties to a LinePrinter; that moves down the page and asks the device for a new one
 * when needed. A refusal travels back the same way and ends the formatting.
 */
#include "commands/table_print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text_codec.h"

namespace kab {

namespace {

constexpr std::size_t kField = 10;

// "%-*s" counted in characters: names are UTF-8 inside the program.
std::string field(const std::string& text, int width) {
  // Characters, not bytes: "Forlì" has five characters in six bytes, so at width 10 it gets five
  // blanks and the next column stays aligned. Text as wide as the field or wider comes back whole,
  // which is why the widths below add one for a blank.
  const std::size_t n = platform::characterCount(text);
  const auto w = static_cast<std::size_t>(width);
  return n >= w ? text : text + std::string(w - n, ' ');
}

std::string cut(const std::string& line, int length) {
  return platform::leftCharacters(line, static_cast<std::size_t>(std::max(length, 0)));
}

// A 16-bit integer toward zero, held within the 16-bit range as the
// spreadsheet shows it.
int toInt16(float value) {
  // NaN passes through clamp unchanged, and converting it to int is undefined, so it is caught
  // first. Otherwise 12.9 gives 12 and -40000 gives -32768.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -32768.0f, 32767.0f));
}

std::string floatText(float value) {
  char text[400];  // "%.2f" of the largest float has 42 characters
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

std::string valueText(const SpreadWndStruct& sheet, std::size_t k) {
  if (!sheet.values || k >= sheet.values->size()) return {};
  const float value = (*sheet.values)[k];
  if (sheet.allowFloats) return floatText(value);
  if (value == kEmptyValue) return {};
  return std::to_string(toInt16(value));
}

std::string nameAt(const std::shared_ptr<NameList>& names, int k) {
  return names && k >= 0 && k < static_cast<int>(names->size()) ? (*names)[static_cast<std::size_t>(k)] : std::string();
}

// Both the measuring and the printing take names through here, so a width always belongs to the
// text as cut.
std::string printName(const std::shared_ptr<NameList>& names, int k) {
  return platform::leftCharacters(nameAt(names, k), kMaxPrintName);
}

int longestName(const std::shared_ptr<NameList>& names, int count) {
  std::size_t longest = 0;
  for (int k = 0; k < count; ++k) longest = std::max(longest, platform::characterCount(printName(names, k)));
  return static_cast<int>(longest);
}

// The longest value text. "%.2f" grows with the size of the number, so of the
// values that need more than a ten-character field the largest or the
// smallest gives the longest text; "-nan" and "-inf" have four characters.
int longestValue(const SpreadWndStruct& sheet) {
  if (!sheet.allowFloats || !sheet.values) return 6;  // "-32768"
  const Block& values = *sheet.values;
  // Starting both at 0 means a sheet without finite values measures "0.00". With -1234567.5 and 12
  // the longest text is "-1234567.50", 11 characters, and the column becomes 12 wide.
  float low = 0, high = 0;
  for (int r = 0; r < sheet.numRows; ++r)
    for (int c = 0; c < sheet.numColumns; ++c) {
      // Rows lie maxColumns apart in the block, even when fewer columns are shown.
      const std::size_t k = static_cast<std::size_t>(r) * sheet.maxColumns + c;
      if (k >= values.size() || !std::isfinite(values[k])) continue;
      low = std::min(low, values[k]);
      high = std::max(high, values[k]);
    }
  return static_cast<int>(std::max({floatText(low).size(), floatText(high).size(), std::size_t{4}}));
}

}  // namespace

PrintColumns printColumns(const SpreadWndStruct& sheet, int pageWidth, int charWidth) {
  PrintColumns columns;
  const int field = static_cast<int>(kField);
  columns.nameWidth = std::max(field, longestName(sheet.rowNames, sheet.numRows) + 1);
  columns.columnWidth =
      std::max({field, longestName(sheet.columnNames, sheet.numColumns) + 1, longestValue(sheet) + 1});
  columns.lineLength = std::clamp(pageWidth / std::max(charWidth, 1), 0, static_cast<int>(kMaxPrintLine));
  // With a 100-character line, a name column of 20 and data columns of 10, (100 - 20) / 10 = 8
  // columns go in a block. The minimum of 1 also keeps the loop over blocks advancing and the
  // division in SheetPrintPages valid.
  if (charWidth > 0) columns.perBlock = std::max((columns.lineLength - columns.nameWidth) / columns.columnWidth, 1);
  return columns;
}

void SheetPrintLines(const SpreadWndStruct& sheet, const std::string& title, int pageWidth, int charWidth,
                     const std::function<bool(const PrintLine&)>& send) {
  const PrintColumns columns = printColumns(sheet, pageWidth, charWidth);
  const int length = columns.lineLength;
  if (!send({cut(title, length), false}) || !send({"", false})) return;
  const std::string rule(static_cast<std::size_t>(length), '-');
  for (int first = 0; first < sheet.numColumns; first += columns.perBlock) {
    const int last = std::min(first + columns.perBlock, sheet.numColumns);
    std::string header = field(" ", columns.nameWidth);
    for (int c = first; c < last; ++c) header += field(printName(sheet.columnNames, c), columns.columnWidth);
    if (!send({cut(header, length), true}) || !send({rule, false})) return;
    for (int r = 0; r < sheet.numRows; ++r) {
      std::string row = field(printName(sheet.rowNames, r), columns.nameWidth);
      for (int c = first; c < last; ++c)
        row += field(valueText(sheet, static_cast<std::size_t>(r) * sheet.maxColumns + c), columns.columnWidth);
      if (!send({cut(row, length), true})) return;
    }
    if (!send({"", false})) return;
  }
}

long long SheetPrintPages(const SpreadWndStruct& sheet, int pageWidth, int charWidth, int pageHeight, int lineHeight) {
  const int perBlock = printColumns(sheet, pageWidth, charWidth).perBlock;
  // Rounded up: 20 columns at 8 per block make (20 + 7) / 8 = 3 blocks.
  const long long blocks = (std::max(sheet.numColumns, 0) + perBlock - 1) / perBlock;
  // Must match what SheetPrintLines sends: title and empty line, then per block a header, a rule,
  // the rows and an empty line. Three blocks of 50 rows give 2 + 3 * 53 = 161 lines, or 3 pages at
  // 60 lines a page.
  const long long lines = 2 + blocks * (std::max(sheet.numRows, 0) + 3LL);
  if (lineHeight <= 0) return 1;
  const long long perPage = pageHeight / lineHeight;
  // A line higher than the page starts a page of its own, after an empty first one.
  if (perPage <= 0) return lines + 1;
  return (lines + perPage - 1) / perPage;
}

bool LinePrinter::printLine(const std::string& text) {
  // Tested before drawing, so a page is ended only when another line follows. A line that ends
  // exactly at the page height still fits: with height 100 and lines of 30, three fit and the
  // fourth would reach 120.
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
  // A refused title, rule or empty line is passed over, and only a refused header or row makes the
  // callback answer false.
  SheetPrintLines(sheet, title, pageWidth, charWidth,
                  [&](const PrintLine& line) { return printer.printLine(line.text) || !line.checked; });
}

}  // namespace kab
