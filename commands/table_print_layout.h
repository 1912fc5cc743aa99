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

// Data columns of one block of the print: page width / (10 character
// widths) - 1, and at least one, so a narrow page still goes on.
int columnsPerPage(int pageWidth, int charWidth);

// The title, an empty line, then per block of columns a header line, a rule
// line as wide as the page, one line per data row and an empty line. Every
// field is padded to ten characters ("%-10s") and never cut; a line is cut
// to kMaxPrintLine characters. Calls `send` for each line in order and stops
// when it answers false, so a cancelled job formats no further lines.
void SheetPrintLines(const SpreadWndStruct& sheet, const std::string& title, int pageWidth, int charWidth,
                     const std::function<bool(const PrintLine&)>& send);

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
