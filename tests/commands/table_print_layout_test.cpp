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
  s.values = std::make_shared<kab::Block>(values.begin(), values.end());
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
  bool aborted() override { return abortAfter >= 0 && static_cast<int>(drawn.size()) >= abortAfter; }
};

}  // namespace

// Name and column widths from the longest name or value, blocks from what
// fits beside the name column; page widths in pixels of 10-pixel characters.
TEST(SheetPrint, ColumnsFromTheLongestNamesAndValuesAndThePage) {
  struct Case {
    const char* name;
    std::string rowName, columnName;
    float value;
    int width, cw;
    kab::PrintColumns expected;  // name width, column width, per block, line length
  } cases[] = {
      {"forty characters", "R0", "C0", 1, 400, 10, {10, 10, 3, 40}},
      {"just short of five blocks", "R0", "C0", 1, 499, 10, {10, 10, 3, 49}},
      {"page of two fields", "R0", "C0", 1, 200, 10, {10, 10, 1, 20}},
      {"narrower than one field", "R0", "C0", 1, 50, 10, {10, 10, 1, 5}},
      {"no character width", "R0", "C0", 1, 400, 0, {10, 10, 1, 159}},
      {"wide page: the lines' buffer", "R0", "C0", 1, 10000, 10, {10, 10, 14, 159}},
      {"row name of ten", "Bastia Umb", "C0", 1, 400, 10, {11, 10, 2, 40}},
      {"row name of twelve", "Bastia Umbra", "C0", 1, 400, 10, {13, 10, 2, 40}},
      {"row name beyond thirty", std::string(45, 'x'), "C0", 1, 1000, 10, {31, 10, 6, 100}},
      {"column name", "R0", "Castiglione del Lago", 1, 1000, 10, {10, 21, 4, 100}},
      {"column name beyond thirty", "R0", std::string(45, 'y'), 1, 1000, 10, {10, 31, 2, 100}},
      {"large value", "R0", "C0", 1234567936.0f, 400, 10, {10, 14, 2, 40}},
      {"large negative value", "R0", "C0", -1234567936.0f, 400, 10, {10, 15, 2, 40}},
  };
  for (const Case& c : cases) {
    auto s = sheet(2, 2, {0, 1, 2, c.value});
    (*s.rowNames)[1] = c.rowName;
    (*s.columnNames)[1] = c.columnName;
    const kab::PrintColumns got = kab::printColumns(s, c.width, c.cw);
    EXPECT_EQ(got.nameWidth, c.expected.nameWidth) << c.name;
    EXPECT_EQ(got.columnWidth, c.expected.columnWidth) << c.name;
    EXPECT_EQ(got.perBlock, c.expected.perBlock) << c.name;
    EXPECT_EQ(got.lineLength, c.expected.lineLength) << c.name;
  }
}

TEST(SheetPrint, ColumnsBeyondThePageGoInBlocksOneUnderTheOther) {
  // Width 40 characters: 3 columns per block, 4 columns in all.
  const auto s = sheet(2, 4, {1, 2, 3, 4, 5, 6, 7, 3.14159f});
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
  // "1000000.00" fills ten characters: the columns widen to keep a blank after it.
  auto wide = [](const std::string& text) { return text + std::string(11 - text.size(), ' '); };
  EXPECT_EQ(real[4], pad("R0") + wide("3.14") + wide("-1.00") + wide("2.90") + wide("-2.90") + wide("1000000.00") +
                         wide("0.00"));
  const auto integer = lines(sheet(1, 6, values, false), "t", 2000, 10);
  // -1 is the empty marker; the others go toward zero, within 16 bits.
  EXPECT_EQ(integer[4], pad("R0") + pad("3") + pad("") + pad("2") + pad("-2") + pad("32767") + pad("0"));
}

// A row name longer than ten characters ran into the numbers ("Bastia
// Umbra66721.63"), a long column name into the next one.
TEST(SheetPrint, LongNamesWidenTheirColumnsAndNoLinePassesThePage) {
  auto s = sheet(2, 3, {66721.63f, 2, 3, 4, 5, 6});
  (*s.rowNames)[0] = "Bastia Umbra";
  (*s.columnNames)[0] = "Castiglione del Lago";
  (*s.rowNames)[1] = std::string(40, 'x');
  const auto out = lines(s, std::string(170, 't'), 800, 10);  // 80 characters: two columns a block
  const std::string rule(80, '-'), blank(31, ' '), longName = std::string(30, 'x') + ' ';
  auto col = [](const std::string& text) { return text + std::string(21 - text.size(), ' '); };
  const std::vector<std::string> expected = {std::string(80, 't'),
                                             "",
                                             blank + col("Castiglione del Lago") + col("C1"),
                                             rule,
                                             "Bastia Umbra" + std::string(19, ' ') + col("66721.63") + col("2.00"),
                                             longName + col("4.00") + col("5.00"),
                                             "",
                                             blank + col("C2"),
                                             rule,
                                             "Bastia Umbra" + std::string(19, ' ') + col("3.00"),
                                             longName + col("6.00"),
                                             ""};
  EXPECT_EQ(out, expected);

  // A page narrower than one field cuts every line to its width.
  for (const std::string& line : lines(s, "titolo", 150, 10)) EXPECT_LE(line.size(), 15u) << line;
}

// The page count of the question is the one the line printer makes.
TEST(SheetPrint, PagesAsTheLinePrinterFillsThem) {
  struct Case {
    const char* name;
    int rows, columns, width, height, dy;
  } cases[] = {{"one page", 3, 2, 400, 300, 10},        {"no columns", 5, 0, 400, 30, 10},
               {"exactly full", 1, 1, 400, 60, 10},     {"one line more", 2, 1, 400, 60, 10},
               {"several blocks", 50, 7, 400, 120, 12}, {"line higher than the page", 2, 1, 400, 5, 10}};
  for (const Case& c : cases) {
    const auto s = sheet(c.rows, c.columns, std::vector<float>(static_cast<std::size_t>(c.rows) * c.columns, 1));
    FakeDevice device;
    kab::LinePrinter printer(device, c.height, c.dy);
    kab::PrintSheet(printer, s, "t", c.width, 10);
    EXPECT_EQ(kab::SheetPrintPages(s, c.width, 10, c.height, c.dy), device.frames + 1) << c.name;
  }
}

TEST(LinePrinter, NewPageExactlyWhenTheNextLineWouldEndBelowThePage) {
  FakeDevice device;
  kab::LinePrinter printer(device, 30, 10);  // three lines a page: 0, 10, 20
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(printer.printLine("L" + std::to_string(k)));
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
  kab::LinePrinter small(failing, 20, 10);
  EXPECT_TRUE(small.printLine("a"));
  EXPECT_TRUE(small.printLine("b"));
  EXPECT_FALSE(small.printLine("c"));  // the page could not be ended
  EXPECT_EQ(failing.drawn.size(), 2u);
}
