// The record that creates a spreadsheet window and installs new data in it.
// The value block and the name lists belong to the operand table; the window
// only shares them, so they stay valid while slots move.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "indicators/indicators.h"

namespace kab {

using NameList = std::vector<std::string>;

struct SpreadWndStruct {
  int numRows = 0;           // data rows shown and scrolled through
  int numColumns = 0;        // data columns shown and scrolled through
  int displayedRows = 0;     // kept by the window
  int displayedColumns = 0;  // kept by the window
  int firstRow = 0;
  int firstColumn = 0;
  int maxRows = 0;     // rows of the value block (carried)
  int maxColumns = 0;  // values per stored row: (r, c) is r * maxColumns + c
  std::shared_ptr<NameList> columnNames;
  std::shared_ptr<NameList> rowNames;
  std::shared_ptr<Block> values;
  bool allowFloats = true;
  bool readOnly = false;
  std::string title;  // carried; the caption comes from the creation call
};

// The empty marker: a cell whose value is exactly -1 has no value.
inline constexpr float kEmptyValue = -1.0f;

}  // namespace kab
