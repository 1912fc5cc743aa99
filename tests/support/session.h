// A model session for tests: a register of its own drive root, the state of
// a run started on it, and the scripted Ui.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/kab_state.h"
#include "model/ui.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"

namespace testing_support {

// Adds an operand in the free slot as the commands do: `values` in the
// layout of `type` (0 Puntuale, 1 Relazionale) over the current rows,
// articulations named <prefix>1, <prefix>2...
void addOperand(kab::Kab& kab, kab::Ui& ui, int type, int arts, std::vector<float> values,
                const std::string& prefix = "A", bool readOnly = false);

struct Session {
  // A register of `zones` comuni named "Comune 1"...
  explicit Session(int zones);
  // A register of these COM.DSC lines, `zones` comuni.
  Session(const std::string& comDsc, int zones);

  void command(int c);
  std::vector<float> values(int slot = 0) const { return *kab.operands[slot].dataMatrix; }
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
