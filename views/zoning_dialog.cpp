/*
 * Runs a dialog in which the user names zones, assigns comuni to them and keeps the result in .KAB
 * files. Control notifications enter through command, which calls one handler and then refreshes
 * the buttons; the handlers change the zoning held in memory and bring the lists and edits into
 * line with it. List positions serve directly as indexes, so the zone list must match the zone
 * names one for one. The zoning is discarded when the dialog closes, so only what was saved
 * remains.
 */
#include "views/zoning_dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <cstdio>

#include "formats/zoning_file.h"
#include "platform/drive_lock.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/system_reason.h"
#include "platform/text_codec.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"
#include "views/file_dialogs.h"
#include "views/modal.h"

namespace kab {

namespace {

constexpr const char* kCaption = "Definizione Zonizzazione";

using namespace newzonbox;  // the controls: kZoningName, kComuni, ...

class NewZonProc : public platform::DialogProc {
 public:
  explicit NewZonProc(const std::vector<std::string>& comNames) : comNames_(comNames) {}

  void init(platform::Dialog& d) override {
    // Without the close button, and with Escape only updating the buttons, OK is the one command
    // here that ends the dialog.
    d.setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Added in register order, so a row of kComuni is also the index of that comune in zonIndex.
    for (const std::string& name : comNames_) d.addString(kComuni, name);
    // Clicking the zone already selected assigns the comuni too.
    if (auto* zones = qobject_cast<QListWidget*>(d.item(kZones)))
      QObject::connect(zones, &QListWidget::itemClicked, &d, [this, &d] {
        // A click on this path does not pass through command, so it must refresh the buttons
        // itself.
        assignSelection(d);
        EnableButtons(d);
      });
    zoning_ = Zoning{};  // every opening starts without zones
    EnableButtons(d);
  }

  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (quiet_) return;  // the lists' own notifications while this procedure fills them
    const bool clicked = code == platform::Notify::Clicked;
    switch (id) {
      case kComuni:
        showZoneOfSelection(d);
        break;
      case kZones:
        if (code == platform::Notify::SelChange) assignSelection(d);
        break;
      case kAddZone:
        if (clicked) addZone(d);
        break;
      case kDeleteZone:
        if (clicked) deleteZone(d);
        break;
      case kRenameZone:
        if (clicked) renameZone(d);
        break;
      case kNew:
        if (clicked) newZoning(d);
        break;
      case kLoad:
        if (clicked) loadZoning(d);
        break;
      case kSave:
        if (clicked) saveZoning(d);
        break;
      case kDeleteFile:
        if (clicked) deleteZoningFile(d);
        break;
      case kOk:
        if (clicked) {
          d.end(1);
          return;
        }
        break;
      default:
        break;  // the edits and Escape only update the buttons
    }
    EnableButtons(d);
  }

 private:
  void EnableButtons(platform::Dialog& d) {
    // Only presence is tested here; whether a name or extension is valid is checked by the
    // handler, after the click.
    const bool zoneName = !d.text(kZoneName).empty(), zoningName = !d.text(kZoningName).empty();
    const bool selected = d.curSel(kZones) >= 0;
    d.enable(kAddZone, zoneName);
    d.enable(kSave, zoningName && !d.text(kExtension).empty() && !zoning_.names.empty());
    d.enable(kDeleteFile, zoningName);
    d.enable(kDeleteZone, selected);
    d.enable(kRenameZone, zoneName && selected);
  }

  void tell(platform::Dialog& d, const std::string& text, const std::string& caption) {
    platform::messageBox(&d, text, caption, MB_OK | MB_ICONEXCLAMATION);
  }

  // Lists the zones again, with zone `selected` (or none) selected.
  void fillZones(platform::Dialog& d, int selected) {
    // Muted because a selection change reported during the refill would reach assignSelection and
    // move the selected comuni to another zone.
    quiet_ = true;
    d.resetContent(kZones);
    for (const std::string& name : zoning_.names) d.addString(kZones, name);
    d.setCurSel(kZones, selected);
    quiet_ = false;
  }

  void showZoneOfSelection(platform::Dialog& d) {
    const int first = d.curSel(kComuni);
    // With several comuni selected, the row curSel returns decides: for rows 2 and 5 in zones 0
    // and 3, a result of 2 shows zone 0. Without quiet_, that selection change would count as the
    // user's choice and put comune 5 in zone 0 too.
    const int z = first < 0 ? -1 : zoning_.zonIndex[first];
    quiet_ = true;
    d.setCurSel(kZones, z);
    // The zone shown is the one named: a rename then renames it.
    if (z >= 0) d.setText(kZoneName, zoning_.names[z]);
    quiet_ = false;
  }

  void assignSelection(platform::Dialog& d) {
    const int z = d.curSel(kZones);
    if (z < 0) return;
    d.setText(kZoneName, zoning_.names[z]);
    // Overwrites an earlier zone: with zone 1 chosen and comuni 0 and 4 selected, entries 0 and 4
    // become 1. With no comuni selected only the name edit changes.
    for (int k : d.selectedIndexes(kComuni)) zoning_.zonIndex[k] = z;
  }

  void addZone(platform::Dialog& d) {
    // Cut first, so that the checks see exactly the text that will be stored.
    const std::string name = platform::leftCharacters(d.text(kZoneName), kZoneNameLength);
    if (!isValidZoneName(name)) return tell(d, "Nome della zona non valido", kCaption);
    if (zoning_.find(name) != -1) return tell(d, "Nome duplicato", "Errore");
    if (static_cast<int>(zoning_.names.size()) >= kMaxZones) return tell(d, "Raggiunto numero max di zone", kCaption);
    // Appended at the end of both names and list, so the existing zone indexes stay valid.
    zoning_.names.push_back(name);
    quiet_ = true;
    d.addString(kZones, name);
    quiet_ = false;
    if (auto* edit = qobject_cast<QLineEdit*>(d.item(kZoneName))) edit->selectAll();
    d.focus(kZoneName);
  }

  void deleteZone(platform::Dialog& d) {
    const int z = d.curSel(kZones);
    if (z < 0) return;
    zoning_.deleteZone(z);
    fillZones(d, -1);
  }

  void renameZone(platform::Dialog& d) {
    const int z = d.curSel(kZones);
    if (z < 0) return;
    const std::string name = platform::leftCharacters(d.text(kZoneName), kZoneNameLength);
    if (!isValidZoneName(name)) return tell(d, "Nome della zona non valido", kCaption);
    const int other = zoning_.find(name);
    // A match on z itself is allowed, so giving a zone its own name again is no duplicate.
    if (other != -1 && other != z) return tell(d, "Nome duplicato", "Errore");
    // The index stays the same, so comuni assigned to z keep their zone under the new name.
    zoning_.names[z] = name;
    fillZones(d, z);
  }

  void newZoning(platform::Dialog& d) {
    if (platform::messageBox(&d, "Nuova zonizzazione: confermi ?", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    zoning_ = Zoning{};
    fillZones(d, -1);
    d.setText(kZoningName, "");
    d.setText(kZoneName, "");
    d.setText(kExtension, "");
  }

  // The current work is replaced without a question.
  void loadZoning(platform::Dialog& d) {
    // Read into a local object: when the choice returns 0, the current zoning and the edits stay
    // as they were.
    Zoning loaded;
    std::string name;
    const int read = chooseZoningFile([&d](std::string& chosen) { return DoLoad(&d, chosen, "*.KAB"); },
                                      [&d](const std::string& text, const std::string& caption, unsigned flags) {
                                        platform::messageBox(&d, text, caption, flags);
                                      },
                                      static_cast<int>(comNames_.size()), 0, loaded, name);
    if (!read) return;
    zoning_ = std::move(loaded);
    d.setText(kZoningName, name);
    d.setText(kExtension, zoning_.extension);
    fillZones(d, -1);
  }

  // The zoning name of edit kZoningName, or empty after telling why it cannot name a file.
  std::string fileName(platform::Dialog& d) {
    const std::string name = platform::leftCharacters(d.text(kZoningName), kZoningNameLength);
    if (isValidZoningName(name)) return name + ".KAB";
    tell(d, "Nome del file non valido.", kCaption);
    return {};
  }

  void saveZoning(platform::Dialog& d) {
    const std::string file = fileName(d);
    if (file.empty()) return;
    const std::string extension = d.text(kExtension);
    if (!isValidZoningExtension(extension)) return tell(d, "Estensione non valida", kCaption);
    // Stored before the write, so the extension stays set even if writing fails.
    zoning_.extension = extension;
    platform::ChangePath();
    // Lives until the function returns, so it spans the whole write below.
    const platform::DriveRootWrite writing;
    if (!writing.held())
      return tell(d, "Impossibile creare il file: " + platform::systemReason(platform::kDriveRootBusy), kCaption);
    if (!writeZoningFile(file, zoning_, static_cast<int>(comNames_.size())))
      tell(d, "Impossibile creare il file", kCaption);
  }

  void deleteZoningFile(platform::Dialog& d) {
    const std::string file = fileName(d);
    if (file.empty()) return;
    platform::ChangePath();
    // A file that is there goes only when the user confirms it, named as it is on disk.
    const std::string found = platform::resolveName("", file);
    // With no such file the question is skipped, and remove then fails and reports it.
    if (platform::fileExists(file) &&
        platform::messageBox(&d, "Eliminare il file " + found + " ?", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    if (std::remove(found.c_str()) != 0) tell(d, "Impossibile cancellare il file", kCaption);
  }

  const std::vector<std::string>& comNames_;
  Zoning zoning_;
  bool quiet_ = false;
};

}  // namespace

int NewZon(QWidget* parent, const std::vector<std::string>& comNames) {
  NewZonProc proc(comNames);
  return platform::runDialog(NEWZONBOX(), proc, parent);
}

}  // namespace kab
