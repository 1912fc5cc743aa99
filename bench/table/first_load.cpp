// The first load of an operand in the window, as a user makes it: the
// program's own main window on the drive root, the file chosen in the load
// box, until the operand's spreadsheet has been painted.
#include <QApplication>
#include <QScreen>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "bench/table/measure.h"
#include "commands/operand_commands.h"
#include "commands/startup.h"
#include "platform/drive_lock.h"
#include "views/main_window.h"
#include "views/spread_window.h"

namespace bench {

namespace {

// The main window whose load box answers with one file.
class ChosenFileWindow : public kab::MainWindow {
 public:
  ChosenFileWindow(kab::Kab& kab, std::string name) : MainWindow(kab), name_(std::move(name)) {}
  int DoOpLoad(std::vector<std::string>& names, const std::string&) override {
    names = {name_};
    return 1;
  }

 private:
  std::string name_;
};

}  // namespace

double firstWindowLoad(const std::string& name) {
  auto kab = std::make_unique<kab::Kab>();
  ChosenFileWindow window(*kab, name);
  const platform::DriveRootLock lock;
  if (!kab::TakeDriveRoot(window, lock) || !kab::InitInstance(*kab, window)) return -1;
  window.setGeometry(window.screen()->availableGeometry());
  window.show();
  QApplication::processEvents();
  const auto start = std::chrono::steady_clock::now();
  kab::LoadOperand(*kab, window);
  if (kab->numOp() != 1) return -1;
  window.spread(kab->operands[0].dataWindow)->repaint();
  QApplication::processEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
