// Corvana: start-up, then the main window's event loop.
#include <QApplication>
#include <QScreen>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "commands/startup.h"
#include "model/kab_state.h"
#include "platform/atomic_write.h"
#include "platform/data_folder.h"
#include "platform/drive_lock.h"
#include "views/main_window.h"
#include "views/qt_texts.h"
#include "views/window_settings.h"

namespace {

// --radice CARTELLA chooses the data folder, as it does for corvana-cli.
void chooseRoot(int argc, char** argv) {
  for (int k = 1; k + 1 < argc; ++k)
    if (std::string_view(argv[k]) == "--radice") {
      std::error_code failed;
      setenv("CORVANA_ROOT", std::filesystem::absolute(argv[k + 1], failed).c_str(), 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Corvana");
  QGuiApplication::setDesktopFileName("corvana");  // the installed desktop entry and its icon
  views::InstallItalianQtTexts();
  chooseRoot(argc, argv);
  const platform::DataFolderSetup made = platform::prepareDefaultDataFolder();
  kab::Kab kab;
  kab::MainWindow window(kab);
  if (!made.failure.empty()) {
    window.messageBox(made.failure, "Errore", kab::MB_OK | kab::MB_ICONHAND);
    return 1;
  }
  platform::ignoreFileSizeSignal();
  // The window reads R while it is open, and writes it only inside a DriveRootWrite.
  const platform::DriveRootLock lock(platform::DriveRootLock::Mode::Shared);
  if (!kab::TakeDriveRoot(window, lock) || !kab::InitInstance(kab, window)) return 0;
  // The size and place of the last run; the first run fills the screen
  // (without a window manager "maximized" means nothing).
  if (views::restoreWindowGeometry(window)) {
    window.show();
  } else {
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
  }
  if (!made.notice.empty()) window.messageBox(made.notice, "Corvana", kab::MB_OK | kab::MB_ICONINFORMATION);
  return QApplication::exec();
}
