// Corvana: start-up, then the main window's event loop.
#include <QApplication>
#include <QScreen>
#include <clocale>

#include "commands/startup.h"
#include "model/kab_state.h"
#include "platform/atomic_write.h"
#include "platform/drive_lock.h"
#include "views/main_window.h"
#include "views/qt_texts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Corvana");
  views::InstallItalianQtTexts();
  kab::Kab kab;
  kab::MainWindow window(kab);
  platform::ignoreFileSizeSignal();
  const platform::DriveRootLock lock;
  if (!kab::TakeDriveRoot(window, lock) || !kab::InitInstance(kab, window)) return 0;
  // Without a window manager "maximized" means nothing: fill the screen first.
  window.setGeometry(window.screen()->availableGeometry());
  window.showMaximized();
  return QApplication::exec();
}
