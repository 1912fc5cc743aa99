// The measure of corvana-cli's start: a Qt application that starts as
// corvana-cli does (QApplication on the offscreen platform) and does nothing.
#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return 0;
}
