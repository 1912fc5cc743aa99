// A table printed as plain text lines: the lines of a sheet and where each
// line goes on the pages. The painting itself is the print view's; what is
// decided here needs no printer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/spread_wnd_struct.h"

namespace kab {

// The sheet print builds each line in a buffer of 160 bytes.
inline constexpr std::size_t kMaxPrintLine = 159;

struct PrintLine {
  std::string text;
  bool checked;  // a header or row line: when the printer refuses it, the print stops
};

// The columns of a print. The name column is as wide as the longest row name
// (at most kMaxPrintName characters) and a blank, and at least ten; a data
// column as wide as its longest header name (at most kMaxPrintName) or value
// and a blank, and at least ten. A block holds the data columns that fit in
// the page's line beside the name column, and at least one, so a narrow page
// still goes on; a line is cut to the page's width, and to kMaxPrintLine.
inline constexpr int kMaxPrintName = 30;

struct PrintColumns {
  int nameWidth = 10;
  int columnWidth = 10;
  int perBlock = 1;
  int lineLength = 0;  // characters of the page's line
};

PrintColumns printColumns(const SpreadWndStruct& sheet, int pageWidth, int charWidth);

// The title, an empty line, then per block of columns a header line, a rule
// line as wide as the page, one line per data row and an empty line. Names
// longer than kMaxPrintName are cut to it. Calls `send` for each line in
// order and stops when it answers false, so a cancelled job formats no
// further lines.
void SheetPrintLines(const SpreadWndStruct& sheet, const std::string& title, int pageWidth, int charWidth,
                     const std::function<bool(const PrintLine&)>& send);

// The pages the LinePrinter fills with those lines on pages of `pageHeight`
// with lines of `lineHeight`.
long long SheetPrintPages(const SpreadWndStruct& sheet, int pageWidth, int charWidth, int pageHeight, int lineHeight);

// Prints above this many pages ask first.
inline constexpr long long kPagesWithoutQuestion = 20;

// What the line printer needs of a print job.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual bool newFrame() = 0;                                // ends the page; false when that fails
  virtual void drawLine(int y, const std::string& text) = 0;  // at x = 0, top at y
  virtual bool aborted() = 0;                                 // lets waiting events through, then tells
};

// Places lines from the top of each page downwards and starts a new page
// when the next line would end below the printable height.
class LinePrinter {
 public:
  LinePrinter(PrintDevice& device, int yExtPage, int dy) : device_(device), yExtPage_(yExtPage), dy_(dy) {}
  // False when the job was cancelled or a page could not be ended.
  bool printLine(const std::string& text);

 private:
  PrintDevice& device_;
  int yExtPage_, dy_;
  int yExtSoFar_ = 0;
};

// Prints the sheet's lines until a checked line is refused.
void PrintSheet(LinePrinter& printer, const SpreadWndStruct& sheet, const std::string& title, int pageWidth,
                int charWidth);

}  // namespace kab
