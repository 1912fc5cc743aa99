/*
 * Checks how a sheet becomes lines of text and how those lines fall on pages, with no printer
 * involved. The layout tests collect the lines that SheetPrintLines hands to a callback and
 * compare them with literal texts. The paging tests give LinePrinter a fake device that records
 * the y and text of what is drawn and can fail a page change or report a cancel.
 */
#include "commands/table_print_layout.h"

#include <gtest/gtest.h>

namespace {

// A sheet of `rows` x `columns` with names "R0".. and "C0".. over these values.
kab::SpreadWndStruct sheet(int rows, int columns, std::vector<float> values, bool floats = true) {
  kab::SpreadWndStruct s;
  s.numRows = s.maxRows = rows;
  s.numColumns = s.maxColumns = columns;
  s.rowNames = std::make_shared<kab::NameList>();
  s.columnNames = std::make_shared<kab::NameList>();
  for (int r = 0; r < rows; ++r) s.rowNames->push_back("R" + std::to_string(r));
  for (int c = 0; c < columns; ++c) s.columnNames->push_back("C" + std::to_string(c));
  // Values lie row after row: in a 2 x 4 sheet index 4 is row 1, column 0, so a caller lists rows
  // x columns floats.
  s.values = std::make_shared<std::vector<float>>(std::move(values));
  s.allowFloats = floats;
  return s;
}

std::vector<std::string> lines(const kab::SpreadWndStruct& s, const std::string& title, int width, int cw) {
  std::vector<std::string> out;
  kab::SheetPrintLines(s, title, width, cw, [&](const kab::PrintLine& l) {
    out.push_back(l.text);
    return true;
  });
  return out;
}

std::string pad(const std::string& text) {
  // The size test keeps the unsigned subtraction from wrapping: a 20-character name is returned
  // whole, where 10 - 20 would ask for an enormous fill.
  return text + std::string(text.size() < 10 ? 10 - text.size() : 0, ' ');
}

// Records what the line printer does; refuses or cancels on request.
struct FakeDevice : kab::PrintDevice {
  std::vector<std::pair<int, std::string>> drawn;  // y, text
  int frames = 0;
  int abortAfter = -1;  // lines drawn before Cancel is pressed
  bool frameFails = false;
  bool newFrame() override {
    ++frames;
    return !frameFails;
  }
  void drawLine(int y, const std::string& text) override { drawn.emplace_back(y, text); }
  // A negative abortAfter means no cancel. With 3 the answer turns true once the third line is
  // recorded and stays true.
  bool aborted() override { return abortAfter >= 0 && static_cast<int>(drawn.size()) >= abortAfter; }
};

}  // namespace

TEST(SheetPrint, ColumnsPerPage) {
  // One field of ten characters goes to the row name: 400 / 10 is 40 characters, four fields, so 3
  // columns; 499 / 10 rounds down to 49 and gives the same. One column is returned even where none
  // fits or the character width is 0.
  struct Case {
    const char* name;
    int width, cw, expected;
  } cases[] = {{"forty characters", 400, 10, 3},
               {"just short of five blocks", 499, 10, 3},
               {"page of two fields", 200, 10, 1},
               {"narrower than one field", 50, 10, 1},
               {"no character width", 400, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(kab::columnsPerPage(c.width, c.cw), c.expected) << c.name;
}

TEST(SheetPrint, ColumnsBeyondThePageGoInBlocksOneUnderTheOther) {
  // Width 40 characters: 3 columns per block, 4 columns in all.
  const auto s = sheet(2, 4, {1, 2, 3, 4, 5, 6, 7, 3.14159f});
  // The title appears once; each block then has its header, rule, rows and a closing empty line.
  // The rule spans the page width, 400 / 10 = 40 dashes, even under the single column C3.
  const std::vector<std::string> expected = {"(1) ABC",
                                             "",
                                             pad(" ") + pad("C0") + pad("C1") + pad("C2"),
                                             std::string(40, '-'),
                                             pad("R0") + pad("1.00") + pad("2.00") + pad("3.00"),
                                             pad("R1") + pad("5.00") + pad("6.00") + pad("7.00"),
                                             "",
                                             pad(" ") + pad("C3"),
                                             std::string(40, '-'),
                                             pad("R0") + pad("4.00"),
                                             pad("R1") + pad("3.14"),
                                             ""};
  EXPECT_EQ(lines(s, "(1) ABC", 400, 10), expected);
}

TEST(SheetPrint, ValuesInRealAndIntegerTables) {
  const std::vector<float> values = {3.14159f, -1, 2.9f, -2.9f, 1e6f, 0};
  const auto real = lines(sheet(1, 6, values), "t", 2000, 10);
  EXPECT_EQ(real[4],
            pad("R0") + pad("3.14") + pad("-1.00") + pad("2.90") + pad("-2.90") + pad("1000000.00") + pad("0.00"));
  const auto integer = lines(sheet(1, 6, values, false), "t", 2000, 10);
  // -1 is the empty marker; the others go toward zero, within 16 bits.
  EXPECT_EQ(integer[4], pad("R0") + pad("3") + pad("") + pad("2") + pad("-2") + pad("32767") + pad("0"));
}

TEST(SheetPrint, LongFieldsShiftAndLinesAreCutTo159) {
  auto s = sheet(1, 2, {1, 2});
  (*s.columnNames)[0] = "UnNomeDiColonnaLungo";
  (*s.rowNames)[0] = std::string(200, 'x');
  const auto out = lines(s, std::string(170, 't'), 10000, 10);
  EXPECT_EQ(out[0], std::string(159, 't'));
  EXPECT_EQ(out[2], pad(" ") + "UnNomeDiColonnaLungo" + pad("C1"));  // never cut to ten
  EXPECT_EQ(out[3], std::string(159, '-'));
  EXPECT_EQ(out[4], std::string(159, 'x'));
}

TEST(LinePrinter, NewPageExactlyWhenTheNextLineWouldEndBelowThePage) {
  FakeDevice device;
  kab::LinePrinter printer(device, 30, 10);  // three lines a page: 0, 10, 20
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(printer.printLine("L" + std::to_string(k)));
  // A line that ends exactly at 30 still fits; L3 would end at 40 and moves to y 0. The first page
  // needs no newFrame, so seven lines count two.
  EXPECT_EQ(device.frames, 2);
  const std::vector<std::pair<int, std::string>> expected = {{0, "L0"},  {10, "L1"}, {20, "L2"}, {0, "L3"},
                                                             {10, "L4"}, {20, "L5"}, {0, "L6"}};
  EXPECT_EQ(device.drawn, expected);
}

TEST(LinePrinter, CancelStopsTheSheetAtTheNextHeaderOrRowLine) {
  FakeDevice device;
  device.abortAfter = 3;  // pressed while the header line is drawn
  kab::LinePrinter printer(device, 1000, 10);
  kab::PrintSheet(printer, sheet(3, 1, {1, 2, 3}), "t", 400, 10);
  ASSERT_EQ(device.drawn.size(), 3u);  // title, empty line, header; then no more
  EXPECT_EQ(device.drawn[2].second, pad(" ") + pad("C0"));

  FakeDevice failing;
  failing.frameFails = true;
  // Two lines fill this page, so the third asks for a new frame; when that fails, printLine
  // returns false and draws nothing.
  kab::LinePrinter small(failing, 20, 10);
  EXPECT_TRUE(small.printLine("a"));
  EXPECT_TRUE(small.printLine("b"));
  EXPECT_FALSE(small.printLine("c"));  // the page could not be ended
  EXPECT_EQ(failing.drawn.size(), 2u);
}
