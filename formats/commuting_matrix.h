// The national commuting matrix as the statistics office publishes it: one
// record a line, fifteen fields parted by any run of blanks or tabs.
//
//   1 type: S persons counted, L persons estimated also by means, time, duration
//   2 residence: 1 household, 2 institution
//   3-4 province and comune of residence
//   5 sex: 1 male, 2 female        6 reason: 1 study, 2 work
//   7 place: 1 the same comune, 2 another comune of Italy, 3 abroad
//   8-9 province and comune of study or work (000 abroad)
//   10 foreign country (000 in Italy)
//   11 means 01..12   12 departure 1..4   13 duration 1..4   (L records)
//   14 estimated persons (L records)    15 persons (S records)
//
// A field that does not apply holds a placeholder: "+", "ND", or zeros for a
// code. The reader makes one pass through the file and keeps none of it:
// each record adds its persons to the cell of its pair of rows.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "model/commuting_options.h"
#include "model/kab_state.h"

namespace kab {

// A comune's code as the file writes it: province * 1000 + comune.
inline constexpr int kCommutingCodes = 1000 * 1000;

// The code as six digits, "054039".
std::string commutingCodeText(int code);

// Comuni merged or renamed: each old code with its successor's.
using CodeChanges = std::vector<std::pair<int, int>>;

// Where the persons of each code go: the row (and column) of the operand.
struct CommutingRows {
  static constexpr int kNotInRegister = -1;
  static constexpr int kOutsideZones = -2;  // a comune of the register in no zone
  std::vector<int> row = std::vector<int>(kCommutingCodes, kNotInRegister);
  std::vector<char> successor = std::vector<char>(kCommutingCodes, 0);  // 1: read as the comune that followed it
  int numRows = 0;
};

// The rows of the register's comuni, or with `zonIndex` of their zones; the
// old codes of `changes` not in the register take their successor's row.
CommutingRows commutingRows(const Kab& kab, const std::vector<int>* zonIndex, int numZon, const CodeChanges& changes);

// Reads a CSV of old code;new code (six digits each, or with the region in
// front; a header line may come first). Returns "" or what is wrong, with
// the line.
std::string readCodeChanges(std::FILE* file, CodeChanges& changes);

// What a reading found. Persons are of the records the operand is made
// from (S, or L for means, time and duration): read = kept by the options'
// choices and left out, and the kept ones are in the operand, abroad, of a
// comune not in the register or of one in no zone.
struct CommutingSummary {
  long long recordsS = 0, recordsL = 0;
  bool estimates = false;  // the operand is made from the L records
  double personsRead = 0;
  double personsNotChosen = 0;  // of another reason or residence than asked
  double personsAbroad = 0;
  double personsUnknown = 0;                         // of a comune of residence or destination not in the register
  std::vector<std::pair<int, double>> unknownCodes;  // the first ten codes met, with their persons
  long long unknownCodeCount = 0;                    // every such code
  double personsMoved = 0;                           // of old comuni, given to their successors
  double personsOutsideZones = 0;
  double personsInOperand = 0;
  long long malformedLines = 0, firstMalformedLine = 0;
};

int commutingArticulationCount(CommutingSplit split);
// The articulations' names: the means grouped in ten, the departure times,
// the durations, the sexes, the reasons; "Pendolari" for none.
std::vector<std::string> commutingArticulationNames(CommutingSplit split);
bool fromEstimates(CommutingSplit split);

// Longest line of a record, in bytes; a longer one is malformed.
inline constexpr std::size_t kMaxCommutingLine = 200;

// The bytes read at once: the file goes through in blocks of this size.
inline constexpr std::size_t kCommutingBlock = std::size_t{8} << 20;

// Adds the persons of every record kept to `values`, rows.numRows squared
// times the articulations, laid out as a Relazionale operand's block: row,
// then articulation, then column. Malformed lines are counted and passed
// over. The persons of each cell are added in the order of the file, so the
// block is the same whatever the size of the blocks and the threads.
CommutingSummary readCommutingMatrix(std::FILE* file, const CommutingOptions& options, const CommutingRows& rows,
                                     Block& values, std::size_t blockBytes = kCommutingBlock);

}  // namespace kab
