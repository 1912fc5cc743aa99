#include "views/filter_dialog.h"

#include "views/dialog_builder.h"
#include "resources/dialog_templates.h"

namespace kab {

namespace {

class FilterProc : public platform::DialogProc {
 public:
  explicit FilterProc(const std::vector<std::string>& zoneNames) : zoneNames_(zoneNames) {}
  void init(platform::Dialog& d) override {
    d.addString(700, "-- Dati completi --");
    for (const std::string& name : zoneNames_) d.addString(700, name);
    d.enable(701, false);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == 700 && code == platform::Notify::SelChange) {
      d.enable(701, d.curSel(700) >= 0);
    } else if (id == 701 && code == platform::Notify::Clicked) {
      d.end(d.curSel(700) + 1);
    } else if ((id == 702 || id == 2) && code == platform::Notify::Clicked) {
      d.end(0);  // "Annulla", or Escape
    }
  }

 private:
  const std::vector<std::string>& zoneNames_;
};

}  // namespace

int Filter(QWidget* parent, const std::vector<std::string>& zoneNames) {
  FilterProc proc(zoneNames);
  return platform::runDialog(FILTERBOX(), proc, parent);
}

}  // namespace kab
