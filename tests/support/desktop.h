// The real main window on a small register of its own drive root, for GUI
// tests on the offscreen platform. Dialogs are answered by scripts.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "commands/commands.h"
#include "commands/startup.h"
#include "tests/support/drive_root.h"
#include "views/dialog_builder.h"
#include "views/main_window.h"
#include "views/modal.h"

namespace testing_support {

using DialogAnswer = std::function<int(platform::Dialog&)>;

struct Desktop {
  explicit Desktop(int zones) {
    drive.writeComDat(zones);
    drive.write("COMUNI.VEC", std::string(static_cast<std::size_t>(zones) * 162, '\0'));
    started = kab::InitInstance(kab, window);
    window.resize(1000, 700);
    window.show();
    answer({});
  }
  ~Desktop() { platform::setModalHook({}); }

  // The next dialogs are answered by these scripts, in order; once they are
  // used up every dialog is cancelled and every message box answered OK.
  void answer(std::vector<DialogAnswer> scripts) {
    auto queue = std::make_shared<std::deque<DialogAnswer>>(scripts.begin(), scripts.end());
    platform::setModalHook([queue](QDialog& d) {
      if (queue->empty()) return 0;
      DialogAnswer script = queue->front();
      queue->pop_front();
      return script(static_cast<platform::Dialog&>(d));
    });
  }
  void command(int c) { kab::MainCommand(kab, window, c); }
  QMdiSubWindow* sub(int slot) const { return window.operandWindow(kab.operands[slot].dataWindow); }

  TempDriveRoot drive;
  kab::Kab kab;
  kab::MainWindow window{kab};
  bool started = false;
};

// Presses a button of a dialog and gives back its result.
inline int press(platform::Dialog& d, int button) {
  d.sendCommand(button, platform::Notify::Clicked);
  return d.result();
}

}  // namespace testing_support
