/*
 * Holds the line reader, the exchange-line parsers and the comune index to reference results. Two
 * line readers run over the same bytes in a temporary file: kab::GetString gives the expected
 * lines, kab::LineReader the ones under test. Parsed lines are compared with sscanf, in count
 * first and then in the fields that count covers. The index must return the same position as
 * kab::GetIndex, also for duplicate codes and codes beyond 16 bits.
 */
#include "territory/import_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "model/comuni_register.h"

namespace {

// The lines of `bytes` as a reader gives them.
template <typename Next>
std::vector<std::string> readAll(const std::string& bytes, Next next) {
  // tmpfile opens in binary update mode, so CR and LF reach the reader unchanged. The rewind is
  // required between writing and reading the same stream.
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
  // What sscanf returned: the fields converted before the first mismatch, or EOF if the input
  // ended before any conversion. Codes past the count stay 0.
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

// The widths split 1203045 into 12, 03 and 045, read as decimal 12, 3 and 45. A space in the
// format matches any run of whitespace, even none.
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
  // "x" must give 0 and an empty line EOF. A failed ASSERT leaves only this helper, so the caller
  // goes on to its next line.
  ASSERT_EQ(n, s.count);
  const int flowCodes[] = {flow.prov1, flow.com1, flow.prov2, flow.com2};
  for (int k = 0; k < std::min(n, 4); ++k) EXPECT_EQ(flowCodes[k], s.codes[k]);
  if (n == 5) {
    EXPECT_EQ(flow.value, s.value);
    // -0 and 0 compare equal, so the sign needs its own check; the "-0" line depends on it.
    EXPECT_EQ(std::signbit(flow.value), std::signbit(s.value));
  }

  // Reuses the text after the last comma as the pair's value. Without a comma, npos + 1 wraps to 0
  // and the whole line is taken: "x" then stops both readings at 6 fields.
  const std::string pairLine = "1203045 0101001 " + line.substr(line.rfind(',') + 1);
  kab::AsciiPairLine pair;
  const Scanned p = scanPair(pairLine);
  ASSERT_EQ(kab::parseAsciiPairLine(pairLine, pair), p.count);
  if (p.count == 7) {
    EXPECT_EQ(pair.value, p.value);
  }
}

}  // namespace

TEST(LineReader, ReadsLinesAsGetStringDoes) {
  const std::string cases[] = {
      "a\r\nb\r\n",       "a\nb",       "a\r\n\r\nb",       "\r",
      "a\rxb\r\n",        "",           "last line no end", std::string(300, 'x') + "\r\nshort\r\n",
      "a\r\r\nb\r\n\r\n", "trailing\r",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    const auto expected = readAll(bytes, [](std::FILE* f, std::string& l) { return kab::GetString(f, l); });
    std::FILE* opened = nullptr;
    std::unique_ptr<kab::LineReader> lines;
    const auto got = readAll(bytes, [&](std::FILE* f, std::string& l) {
      // The file exists only inside readAll, so the reader is built on the first call and then
      // kept, with its position, for the following lines.
      if (f != opened) lines = std::make_unique<kab::LineReader>(opened = f);
      return lines->next(l);
    });
    EXPECT_EQ(got, expected);
  }
}

TEST(LineReader, LinesAcrossTheBufferEdge) {
  // A CR LF split between two reads of the buffer.
  std::string bytes;
  std::vector<std::string> expected;
  // Lengths follow the size so far: 1, 4, 10 and so on. One line ends at byte 65,537, which puts
  // its CR last in the first 65,536 bytes and its LF just after them.
  while (bytes.size() < (1u << 16) + 100) {
    const std::string line = std::string(bytes.size() % 37 + 1, 'a' + static_cast<char>(bytes.size() % 26));
    expected.push_back(line);
    bytes += line + "\r\n";
  }
  std::FILE* opened = nullptr;
  std::unique_ptr<kab::LineReader> lines;
  EXPECT_EQ(readAll(bytes,
                    [&](std::FILE* f, std::string& l) {
                      if (f != opened) lines = std::make_unique<kab::LineReader>(opened = f);
                      return lines->next(l);
                    }),
            expected);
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
    // Odd k uses "%f", even k pads with blanks to 14 characters. The divisor runs from 1 to 2^23,
    // taking the bound of 1e7 down to about 1.2.
    std::snprintf(text, sizeof text, k % 2 ? "1,2,3,4,%f" : "1,2,3,4,%14.4f", dist(gen) / float(1 << (k % 24)));
    expectSameAsScanf(text);
  }
}

TEST(ExchangeLines, AsciiCodesAreFixedWidth) {
  kab::AsciiPairLine pair;
  ASSERT_EQ(kab::parseAsciiPairLine("1203045 0101001     2.5000", pair), 7);
  EXPECT_EQ(std::vector<int>({pair.reg1, pair.prov1, pair.com1, pair.reg2, pair.prov2, pair.com2}),
            std::vector<int>({12, 3, 45, 1, 1, 1}));
  EXPECT_EQ(pair.value, 2.5f);
  // A short code still gives 7 fields: 120304 reads as 12, 3 and 4, the blank ending the third.
  // The line without a value gives 6.
  const std::string odd[] = {" 1203045 0101001 1", "12030450101001 1", "1203045\t0101001\t-3", "120304 0101001 1",
                             "1203045 0101001"};
  for (const std::string& line : odd) {
    SCOPED_TRACE(line);
    const Scanned s = scanPair(line);
    ASSERT_EQ(kab::parseAsciiPairLine(line, pair), s.count);
    if (s.count == 7) {
      EXPECT_EQ(pair.value, s.value);
    }
  }
}

TEST(ComuneIndex, FirstComuneOfACodeLikeGetIndex) {
  kab::Kab kab;
  kab.numCom = 4;
  // Comuni 0 and 2 share the code 12/3/45, so a lookup must return 0; comune 1 differs from them
  // by region alone.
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
  // 1 + 65536 has the same low 16 bits as 1, so a key cut to 16 bits would wrongly find comune 3.
  EXPECT_EQ(index.findInProvince(4, 1 + 65536), -1);
}
