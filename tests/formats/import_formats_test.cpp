#include "formats/import_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "formats/comuni_register.h"
#include "platform/line_reader.h"

namespace {

// The lines of `bytes` as a reader gives them.
template <typename Next>
std::vector<std::string> readAll(const std::string& bytes, Next next) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  std::vector<std::string> lines;
  for (std::string line; next(f, line);) lines.push_back(line);
  std::fclose(f);
  return lines;
}

// A flow or ASCII pair line read by sscanf with the format itself.
struct Scanned {
  int count;
  std::vector<int> codes;
  float value;
};

Scanned scanFlow(const std::string& line) {
  int a = 0, b = 0, c = 0, d = 0;
  float v = 0;
  const int n = std::sscanf(line.c_str(), "%d,%d,%d,%d,%f", &a, &b, &c, &d, &v);
  return {n, {a, b, c, d}, v};
}

Scanned scanPair(const std::string& line) {
  int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  float v = 0;
  const int n = std::sscanf(line.c_str(), "%02d%02d%03d %02d%02d%03d %f", &a, &b, &c, &d, &e, &f, &v);
  return {n, {a, b, c, d, e, f}, v};
}

// The fields that the count says were read must agree, the value bit for bit.
void expectSameAsScanf(const std::string& line) {
  SCOPED_TRACE(line);
  kab::FlowLine flow;
  const Scanned s = scanFlow(line);
  const int n = kab::parseFlowLine(line, flow);
  ASSERT_EQ(n, s.count);
  const int flowCodes[] = {flow.prov1, flow.com1, flow.prov2, flow.com2};
  for (int k = 0; k < std::min(n, 4); ++k) EXPECT_EQ(flowCodes[k], s.codes[k]);
  if (n == 5) {
    EXPECT_EQ(flow.value, s.value);
    EXPECT_EQ(std::signbit(flow.value), std::signbit(s.value));
  }

  // A pair line recognised by its layout reads its value as sscanf does.
  const std::string pairLine = "1203045 0101001 " + line.substr(line.rfind(',') + 1);
  const kab::AsciiLine pair = kab::readAsciiLine(pairLine);
  if (pair.kind == 1) {
    const Scanned p = scanPair(pairLine);
    ASSERT_EQ(p.count, 7);
    EXPECT_EQ(pair.value, p.value);
    EXPECT_EQ(std::signbit(pair.value), std::signbit(p.value));
  }
}

// The register's rule for a line, one byte at a time: the reference the
// buffered reader must match.
bool lineByBytes(std::FILE* file, std::string& line) {
  line.clear();
  bool any = false;
  for (int c; (c = std::getc(file)) != EOF;) {
    any = true;
    if (c == '\r') {
      std::getc(file);
      return true;
    }
    if (c == '\n') return true;
    if (line.size() < platform::kMaxLineLength) line += static_cast<char>(c);
  }
  return any;
}

}  // namespace

TEST(LineReader, ReadsLinesAsOneByteAtATime) {
  const std::string cases[] = {
      "a\r\nb\r\n",       "a\nb",       "a\r\n\r\nb",       "\r",
      "a\rxb\r\n",        "",           "last line no end", std::string(300, 'x') + "\r\nshort\r\n",
      "a\r\r\nb\r\n\r\n", "trailing\r",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    const auto expected = readAll(bytes, lineByBytes);
    std::FILE* opened = nullptr;
    std::unique_ptr<platform::LineReader> lines;
    const auto got = readAll(bytes, [&](std::FILE* f, std::string& l) {
      if (f != opened) lines = std::make_unique<platform::LineReader>(opened = f);
      return lines->next(l);
    });
    EXPECT_EQ(got, expected);
  }
}

TEST(LineReader, LinesAcrossTheBufferEdge) {
  // A CR LF split between two reads of the buffer.
  std::string bytes;
  std::vector<std::string> expected;
  while (bytes.size() < (1u << 16) + 100) {
    const std::string line = std::string(bytes.size() % 37 + 1, 'a' + static_cast<char>(bytes.size() % 26));
    expected.push_back(line);
    bytes += line + "\r\n";
  }
  std::FILE* opened = nullptr;
  std::unique_ptr<platform::LineReader> lines;
  EXPECT_EQ(readAll(bytes,
                    [&](std::FILE* f, std::string& l) {
                      if (f != opened) lines = std::make_unique<platform::LineReader>(opened = f);
                      return lines->next(l);
                    }),
            expected);
}

// CSV tables and command files: a line ends at LF, its CR before it goes,
// any other CR stays, and no line is cut.
TEST(LineReader, LfEndsAsTheStandardLineReading) {
  using V = std::vector<std::string>;
  const std::string longLine(70000, 'x');  // longer than the buffer too
  struct Case {
    const char* name;
    std::string bytes;
    V lines;
  };
  const Case cases[] = {
      {"CR LF and LF", "a\r\nb\nc", V{"a", "b", "c"}},
      {"a lone CR stays", "a\rb\r\n", V{"a\rb"}},
      {"empty lines", "a\n\n\r\nb\n", V{"a", "", "", "b"}},
      {"a last CR without LF", "last\r", V{"last"}},
      {"nothing", "", V{}},
      {"no limit", longLine + "\r\nnext", V{longLine, "next"}},
  };
  for (const Case& c : cases) {
    std::FILE* opened = nullptr;
    std::unique_ptr<platform::LineReader> lines;
    bool cut = false;
    EXPECT_EQ(readAll(c.bytes,
                      [&](std::FILE* f, std::string& l) {
                        if (f != opened)
                          lines = std::make_unique<platform::LineReader>(opened = f, platform::kNoLineLimit,
                                                                         platform::LineEnds::Lf);
                        const bool got = lines->next(l);
                        cut = cut || lines->cut();
                        return got;
                      }),
              c.lines)
        << c.name;
    EXPECT_FALSE(cut) << c.name;
  }
}

TEST(ExchangeLines, ReadExactlyAsTheirFormats) {
  const std::string lines[] = {
      "1,2,3,4,5.5",
      " 12 , 3,4,5,6",      // a blank before a comma stops the reading
      "12, 3, 4, 5, 6.25",  // blanks before a number are skipped
      "-1,+2,3,4,-0",
      "1,2,3,4,1e3",
      "1,2,3,4,.5",
      "1,2,3,4,1.5abc",
      "1,2,3,4,",
      "1,2,3",
      "x",
      "",
      "1234567890,2,3,4,5",
      "1,2,3,4,16777217",  // halfway between two floats: ties go to even
      "1,2,3,4,16777217.0000001",
      "1,2,3,4,0.1",
      "1,2,3,4,3.4028235e38",
      "1,2,3,4,340282356779733661637539395458142568448",
      "1,2,3,4,0.00000000000000000000000000000000000000001",
      "1,2,3,4,123456789012345678901234.5",
      "1,2,3,4,inf",
      "1,2,3,4,1.",
  };
  for (const std::string& line : lines) expectSameAsScanf(line);
  // Values as the exports write them, "%f" and "%14.4f" of random floats.
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> dist(-1e7f, 1e7f);
  for (int k = 0; k < 20000; ++k) {
    char text[80];
    std::snprintf(text, sizeof text, k % 2 ? "1,2,3,4,%f" : "1,2,3,4,%14.4f", dist(gen) / float(1 << (k % 24)));
    expectSameAsScanf(text);
  }
}

TEST(ExchangeLines, AsciiLinesAreRecognisedByTheirLayout) {
  constexpr int P = 0, R = 1, None = -1;
  const struct {
    const char* line;
    int kind;
    std::vector<int> codes;  // region, province, comune (twice for a pair)
    float value;
  } cases[] = {
      {"1203045 0101001     2.5000", R, {12, 3, 45, 1, 1, 1}, 2.5f},
      {"1203045        2.5000", P, {12, 3, 45}, 2.5f},
      // Read by the formats alone, each of these filled the other kind's fields.
      {"1054001    27377.0000", P, {10, 54, 1}, 27377.0f},
      {"1054001 1054002   12.0000", R, {10, 54, 1, 10, 54, 2}, 12.0f},
      // Values as the export writes them: wide, negative, not a number.
      {"1054001 1234567936.0000", P, {10, 54, 1}, 1234567936.0f},
      {"1054001 1054001 1234567936.0000", R, {10, 54, 1, 10, 54, 1}, 1234567936.0f},
      {"1054001        -1.0000", P, {10, 54, 1}, -1.0f},
      {"1054001            inf", P, {10, 54, 1}, INFINITY},
      {"1054001 7 ", P, {10, 54, 1}, 7.0f},
      {"1054001 1e3", P, {10, 54, 1}, 1000.0f},
      {"1054001\t0101001\t3", None, {}, 0},  // the codes of a pair are one blank apart
      {"1054001  0101001 3", None, {}, 0},
      {" 1203045 0101001 1", None, {}, 0},
      {"12030450101001 1", None, {}, 0},
      {"120304 0101001 1", None, {}, 0},
      {"1203045 0101001", P, {12, 3, 45}, 101001.0f},  // a seven-digit value
      {"1203045 0101001 1.5abc", None, {}, 0},
      {"1203045 1,5", None, {}, 0},  // files keep the decimal point
      {"1203045", None, {}, 0},
      {"1203045 ", None, {}, 0},
      {"", None, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const kab::AsciiLine a = kab::readAsciiLine(c.line);
    ASSERT_EQ(a.kind, c.kind);
    if (c.kind == None) continue;
    const std::vector<int> all{a.reg1, a.prov1, a.com1, a.reg2, a.prov2, a.com2};
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + static_cast<long>(c.codes.size())), c.codes);
    EXPECT_EQ(a.value, c.value);
  }
}

TEST(ComuneIndex, FirstComuneOfACodeLikeGetIndex) {
  kab::Kab kab;
  kab.numCom = 4;
  kab.comReg = {12, 13, 12, 12};
  kab.comProv = {3, 3, 3, 4};
  kab.comCodes = {45, 45, 45, 1};
  const kab::ComuneIndex index(kab);
  const struct {
    int reg, prov, com;
  } codes[] = {{12, 3, 45}, {13, 3, 45}, {12, 4, 1}, {12, 4, 2}, {70000, 3, 45}, {12 + 65536, 3, 45}};
  for (const auto& c : codes) EXPECT_EQ(index.find(c.reg, c.prov, c.com), kab::GetIndex(kab, c.reg, c.prov, c.com));
  EXPECT_EQ(index.findInProvince(3, 45), 0);  // the region is not compared
  EXPECT_EQ(index.findInProvince(4, 1), 3);
  EXPECT_EQ(index.findInProvince(4, 1 + 65536), -1);
}
