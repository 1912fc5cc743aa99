/*
 * Lets the user set the options of an import in a modal form and writes them to the caller's
 * object only on OK. Positions in the lists double as enum values in both directions, so lines and
 * enumerators must keep the same order. The status line follows the articulation chosen and is
 * refreshed by each command that does not close the dialog.
 */
#include "views/commuting_dialog.h"

#include <algorithm>

#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"

namespace views {

namespace {

using platform::Dialog;
using platform::Notify;
using namespace kab::commutingbox;  // the controls: kFileName, kReason, ...

class CommutingProc : public platform::DialogProc {
 public:
  CommutingProc(const std::string& fileName, kab::CommutingOptions& options) : fileName_(fileName), options_(options) {}

  void init(Dialog& d) override {
    d.setText(kFileName, fileName_);
    // A line added or moved here needs the same change in its enum: "Studio", at index 1, is cast
    // to CommutingReason 1 on OK.
    for (const char* line : {"Tutti", "Studio", "Lavoro"}) d.addString(kReason, line);
    for (const char* line : {"Tutte", "In famiglia", "In convivenza"}) d.addString(kResidence, line);
    for (const char* line :
         {"Nessuna", "Per sesso", "Per motivo", "Per mezzo (stime)", "Per orario (stime)", "Per durata (stime)"})
      d.addString(kSplit, line);
    d.setCurSel(kReason, static_cast<int>(options_.reason));
    d.setCurSel(kResidence, static_cast<int>(options_.residence));
    d.setCurSel(kSplit, static_cast<int>(options_.split));
    d.setText(kChanges, options_.changesPath);
    tell(d);
  }

  void command(Dialog& d, int id, Notify code) override {
    if (id == kOk && code == Notify::Clicked) {
      // curSel gives -1 with nothing selected; max turns that into 0, the first line.
      options_.reason = static_cast<kab::CommutingReason>(std::max(0, d.curSel(kReason)));
      options_.residence = static_cast<kab::CommutingResidence>(std::max(0, d.curSel(kResidence)));
      options_.split = static_cast<kab::CommutingSplit>(std::max(0, d.curSel(kSplit)));
      options_.changesPath = d.text(kChanges);
      d.end(1);
    } else if ((id == kCancel && code == Notify::Clicked) || id == kab::IDCANCEL) {
      d.end(0);
    } else {
      tell(d);
    }
  }

 private:
  // Which records the operand comes from, as the articulation chosen says.
  static void tell(Dialog& d) {
    // Indexes 3 to 5 are the lines marked "(stime)"; 0 to 2, and -1 for no selection, give the S
    // text.
    const int split = d.curSel(kSplit);
    d.setText(kStatus, split >= 3 ? "Dalle stime per mezzo, orario e durata (record L)"
                                  : "Dai conteggi esatti delle persone (record S)");
  }

  const std::string& fileName_;
  kab::CommutingOptions& options_;
};

}  // namespace

int CommutingImport(QWidget* parent, const std::string& fileName, kab::CommutingOptions& options) {
  CommutingProc proc(fileName, options);
  return platform::runDialog(kab::COMMUTINGBOX(), proc, parent);
}

}  // namespace views
