// The one reader of text lines, for every text file the program reads.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Longest line a reader keeps; longer lines are cut, and the readers refuse
// a file with a cut line rather than read part of it.
inline constexpr std::size_t kMaxLineLength = 199;

// Reads text lines from a buffered chunk of the file instead of one byte per
// call, for files of millions of lines. A line ends at CR (the byte after
// it, normally LF, is discarded) or at a lone LF; a last line without an end
// is delivered too.
class LineReader {
 public:
  explicit LineReader(std::FILE* file) : file_(file) {}
  bool next(std::string& line);  // false at end of file
  // Whether the line last read was longer than kMaxLineLength and was cut.
  bool cut() const { return cut_; }

 private:
  bool fill();  // false at end of file
  std::FILE* file_;
  std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
  std::size_t pos_ = 0, end_ = 0;
  bool cut_ = false;
};

}  // namespace platform
