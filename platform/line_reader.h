// The one reader of text lines, for every text file the program reads.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Longest line a reader of the program's own files keeps; longer lines are
// cut, and the readers refuse a file with a cut line rather than read part of it.
inline constexpr std::size_t kMaxLineLength = 199;
inline constexpr std::size_t kNoLineLimit = std::string::npos;

// Where a line ends.
enum class LineEnds {
  // At CR, the byte after it (normally LF) going too, or at a lone LF: the
  // rule of the register and of the program's import files.
  CrOrLf,
  // At LF, without the CR before it; a CR elsewhere stays in the line: the
  // rule of CSV tables and command files.
  Lf,
};

// Reads text lines from a buffered chunk of the file instead of one byte per
// call, for files of millions of lines. A last line without an end is
// delivered too.
class LineReader {
 public:
  explicit LineReader(std::FILE* file, std::size_t maxLength = kMaxLineLength, LineEnds ends = LineEnds::CrOrLf)
      : file_(file), maxLength_(maxLength), ends_(ends) {}
  bool next(std::string& line);  // false at end of file
  // Whether the line last read was longer than the limit and was cut.
  bool cut() const { return cut_; }

 private:
  bool fill();  // false at end of file
  std::FILE* file_;
  std::size_t maxLength_;
  LineEnds ends_;
  std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
  std::size_t pos_ = 0, end_ = 0;
  bool cut_ = false;
};

}  // namespace platform
