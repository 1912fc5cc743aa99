// Numbers in the cells of a table as spreadsheets and statistics offices
// write them: a decimal comma or point, and in Italian tables a dot between
// the thousands ("27.377" persons, "27.377,5"). Which one a dot is, a column
// says as a whole: never a silent guess.
#pragma once

#include <string>

namespace kab {

// How one column writes its numbers.
struct NumberStyle {
  char decimal = ',';         // ',' or '.'
  bool thousandsDot = false;  // a dot parts the thousands (with a decimal comma)
};

// The number in a cell written in `style` (blanks around it allowed). False
// for any text that is not a number so written. A thousands dot is taken
// only between groups of three digits of the whole part ("1.234.567,5").
bool parseStyledNumber(const std::string& text, NumberStyle style, double& value);

// A cell that holds no value: empty, or as statistics offices mark it ("NA",
// "n.d.", "n.a.", "-", "..", "…"). Such a cell is stored as 0 and told.
bool isMissingValue(const std::string& text);

// What the cells of one column say of its dots, seen one by one.
class ColumnDots {
 public:
  void see(const std::string& cell);

  enum class Verdict {
    NoDots,        // no cell has a dot: the column takes the file's decimal mark
    Decimal,       // a dot is the decimal mark (some cell cannot be read otherwise)
    Thousands,     // a dot parts the thousands, the decimal mark is the comma
    Either,        // every dotted cell reads both ways, and nothing else says which
    Contradicting  // some cells want one reading and others the other
  };
  Verdict verdict() const;

 private:
  int decimalOnly_ = 0;    // "27.37", "0.377", "1234.5": a decimal point
  int thousandsOnly_ = 0;  // "1.234.567", "27.377,5": thousands dots
  int either_ = 0;         // "27.377": one dot and three digits after it
  int otherwise_ = 0;      // no dot: "512", "27377,5"
};

}  // namespace kab
