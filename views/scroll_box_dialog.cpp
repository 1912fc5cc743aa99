/*
 * Opens a modeless list window and returns at once, so the click handler lives on the heap until
 * the box is destroyed.
 */
#include "views/scroll_box_dialog.h"

#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"

namespace kab {

namespace {

class ScrollBoxProc : public platform::DialogProc {
 public:
  explicit ScrollBoxProc(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id != scrollbox::kOk || code != platform::Notify::Clicked) return;
    if (onClose_) onClose_();
    d.hide();
    // This runs inside the box's own click handling, so deletion waits for the event loop; hide()
    // makes the box vanish already.
    d.deleteLater();
  }

 private:
  std::function<void()> onClose_;
};

}  // namespace

platform::Dialog* OpenScrollBox(QWidget* owner, const std::vector<std::string>& lines, std::function<void()> onClose) {
  auto* proc = new ScrollBoxProc(std::move(onClose));
  auto* box = new platform::Dialog(SCROLLBOX(), *proc, owner);
  // Frees proc with the box, whichever way the box is destroyed.
  QObject::connect(box, &QObject::destroyed, [proc] { delete proc; });
  box->setWindowTitle(QString());  // the caption nothing sets
  for (const std::string& line : lines) box->addString(scrollbox::kLines, line);
  box->setModal(false);
  box->show();
  return box;
}

}  // namespace kab
