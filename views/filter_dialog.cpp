/*
 * Shows a list with a fixed "complete data" line followed by the zone names, and returns the
 * chosen line as a number that keeps 0 free for cancel.
 */
#include "views/filter_dialog.h"

#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"

namespace kab {

namespace {

class FilterProc : public platform::DialogProc {
 public:
  explicit FilterProc(const std::vector<std::string>& zoneNames) : zoneNames_(zoneNames) {}
  void init(platform::Dialog& d) override {
    d.addString(filterbox::kZones, "-- Dati completi --");
    for (const std::string& name : zoneNames_) d.addString(filterbox::kZones, name);
    // Nothing is selected at the start; the first selection change enables OK.
    d.enable(filterbox::kOk, false);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == filterbox::kZones && code == platform::Notify::SelChange) {
      d.enable(filterbox::kOk, d.curSel(filterbox::kZones) >= 0);
    } else if (id == filterbox::kOk && code == platform::Notify::Clicked) {
      // The fixed line is row 0 and returns 1; zone 0 is row 1 and returns 2. This holds while the
      // list keeps the order of insertion.
      d.end(d.curSel(filterbox::kZones) + 1);
    } else if ((id == filterbox::kCancel || id == IDCANCEL) && code == platform::Notify::Clicked) {
      d.end(0);  // "Annulla", or Escape
    }
  }

 private:
  // Only a reference: the caller's names must live until the dialog ends.
  const std::vector<std::string>& zoneNames_;
};

}  // namespace

int Filter(QWidget* parent, const std::vector<std::string>& zoneNames) {
  FilterProc proc(zoneNames);
  return platform::runDialog(FILTERBOX(), proc, parent);
}

}  // namespace kab
