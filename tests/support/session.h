// A model session for tests: a register of its own drive root, the state of
// a run started on it, and the scripted Ui.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/kab_state.h"
#include "model/ui.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"

namespace kab {

// A block equals the same floats in a plain vector, as tests write them.
inline bool operator==(const Block& block, const std::vector<float>& floats) {
  return std::equal(block.begin(), block.end(), floats.begin(), floats.end());
}

}  // namespace kab

namespace testing_support {

// The values of an operand a test adds: a block, a plain vector of floats
// or a list of them.
struct OperandValues {
  OperandValues(kab::Block values) : block(std::move(values)) {}
  OperandValues(const std::vector<float>& values) : block(values.begin(), values.end()) {}
  OperandValues(std::initializer_list<float> values) : block(values) {}
  kab::Block block;
};

// Adds an operand in the free slot as the commands do: `values` in the
// layout of `type` (0 Puntuale, 1 Relazionale) over the current rows,
// articulations named <prefix>1, <prefix>2...
void addOperand(kab::Kab& kab, kab::Ui& ui, int type, int arts, OperandValues values, const std::string& prefix = "A",
                bool readOnly = false);

struct Session {
  // A register of `zones` comuni named "Comune 1"...
  explicit Session(int zones);
  // A register of these COM.DSC lines, `zones` comuni.
  Session(const std::string& comDsc, int zones);

  void command(int c);
  // Writes the operand file `name` as the program does: its type, then its floats.
  void writeOperand(const std::string& name, short type, const std::vector<float>& values) {
    drive.write(name, int16Bytes(type) + floatsBytes(values));
  }
  kab::Block values(int slot = 0) const { return *kab.operands[slot].dataMatrix; }
  // Exactly one message box was shown, this one.
  void expectBox(const std::string& text, const std::string& caption, unsigned flags) const;

  TempDriveRoot drive;
  kab::Kab kab;
  FakeUi ui{kab};

 private:
  void start(int zones);
};

// A run started on a copy of a bundled region's KAB folder (such as
// data/sample/KAB), with its operand POP2011 loaded.
struct RegionRun {
  explicit RegionRun(const std::string& kabFolder);

  TempDriveRoot drive;
  kab::Kab kab;
  FakeUi ui{kab};
  bool started = false;
};

}  // namespace testing_support
