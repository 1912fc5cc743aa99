/*
 * Routes the beep through a replaceable hook and ties the wait cursor to an object's lifetime.
 */
#include "views/sound_cursor.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {

namespace {
std::function<void()>& beepHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void beep() {
  if (beepHook())
    beepHook()();
  else
    QApplication::beep();
}

void setBeepHook(std::function<void()> hook) {
  beepHook() = std::move(hook);
}

Hourglass::Hourglass() {
  // Qt stacks override cursors, so nested hourglasses each undo their own.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
Hourglass::~Hourglass() {
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
