/*
 * Holds four small dialog handlers and the functions that run them: picking one file, typing a
 * short text, picking several files and choosing between two data types. Each function builds a
 * handler around a variable that receives the answer and passes it with a template to runDialog,
 * whose result it returns, 0 meaning cancelled. The handlers keep the OK button in step with the
 * input, so that an answer is complete when OK can be clicked.
 */
#include "views/file_dialogs.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "model/kab_state.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/text_codec.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"

namespace kab {

namespace {

constexpr int kMaxNameLength = 8;
constexpr int kMaxOperandFiles = 10;

void fillWithFiles(platform::Dialog& d, int list, const std::string& pattern) {
  platform::ChangePath();
  for (const std::string& name : platform::listFiles(platform::kabDirectory(), pattern)) d.addString(list, name);
}

// The edit and the list both lead to the name: choosing a line copies its base name into the edit,
// and OK reads the edit alone.
class LoadProc : public platform::DialogProc {
 public:
  LoadProc(std::string& result, const std::string& pattern) : result_(result), pattern_(pattern) {}
  void init(platform::Dialog& d) override {
    fillWithFiles(d, loadbox::kFiles, pattern_);
    d.enable(loadbox::kOk, false);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == loadbox::kName && code == platform::Notify::Changed) {
      d.enable(loadbox::kOk, isValidFileName(d.text(loadbox::kName)));
    } else if (id == loadbox::kFiles && code == platform::Notify::SelChange) {
      // With no line selected curSel() is -1, which empties the name and disables OK. When
      // setText() changes the edit, it sends Changed at once, so a name taken from the list passes
      // through isValidFileName too.
      const int sel = d.curSel(loadbox::kFiles);
      const std::string text = sel < 0 ? std::string() : baseName(d.lineText(loadbox::kFiles, sel));
      d.enable(loadbox::kOk, !text.empty());
      d.setText(loadbox::kName, text);
    } else if (id == loadbox::kOk && code == platform::Notify::Clicked) {
      // A longer name is cut, not refused: "CENSIMENTO" becomes "CENSIMEN". DoLoad turns it to
      // upper case afterwards.
      result_ = platform::leftCharacters(d.text(loadbox::kName), kMaxNameLength);
      d.end(1);
    } else if (id == loadbox::kCancel && code == platform::Notify::Clicked) {
      d.end(0);
    }
  }

 private:
  std::string& result_;
  std::string pattern_;
};

// `result_` works both ways: its text on entry is offered in the edit, and OK overwrites it.
// Cancelling leaves it as it was.
class NameProc : public platform::DialogProc {
 public:
  NameProc(std::string caption, std::string text, int limit, std::string& result)
      : caption_(std::move(caption)), text_(std::move(text)), limit_(limit), result_(result) {}
  void init(platform::Dialog& d) override {
    d.enable(namebox::kOk, false);
    d.setWindowTitle(QString::fromStdString(caption_));
    d.setText(namebox::kPrompt, text_);
    // Set through Qt's property system, so the edit's class is not needed here; this limit
    // replaces the one from the template.
    if (auto* edit = d.item(namebox::kName)) edit->setProperty("maxLength", limit_);
    // A text offered at opening (the last value of a setting) is selected,
    // so typing replaces it and OK takes it as it is.
    if (!result_.empty()) {
      d.setText(namebox::kName, result_);
      // Needed because the Changed handler below is silent during init().
      d.enable(namebox::kOk, true);
      if (auto* edit = d.item(namebox::kName)) QMetaObject::invokeMethod(edit, "selectAll");
    }
    d.focus(namebox::kName);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == namebox::kName && code == platform::Notify::Changed)
      d.enable(namebox::kOk, !d.text(namebox::kName).empty());
    if (code != platform::Notify::Clicked) return;
    if (id == namebox::kOk) {
      result_ = platform::leftCharacters(d.text(namebox::kName), static_cast<std::size_t>(limit_));
      d.end(1);
    } else if (id == namebox::kCancel || id == IDCANCEL) {
      // Escape and the close button arrive as IDCANCEL by way of Dialog::reject().
      d.end(0);
    }
  }

 private:
  std::string caption_, text_;
  int limit_;
  std::string& result_;
};

class OpLoadProc : public platform::DialogProc {
 public:
  OpLoadProc(std::vector<std::string>& result, const std::string& pattern) : result_(result), pattern_(pattern) {}
  void init(platform::Dialog& d) override {
    fillWithFiles(d, oploadbox::kFiles, pattern_);
    d.enable(oploadbox::kOk, false);
    selCount_ = 0;
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == oploadbox::kFiles && code == platform::Notify::SelChange) {
      selCount_ = static_cast<int>(d.selectedIndexes(oploadbox::kFiles).size());
      // Selecting an eleventh line disables OK until the selection shrinks again.
      d.enable(oploadbox::kOk, selCount_ >= 1 && selCount_ <= kMaxOperandFiles);
    } else if (id == oploadbox::kOk && code == platform::Notify::Clicked) {
      // Emptied only on OK, so cancelling keeps the caller's earlier names.
      result_.clear();
      for (int index : d.selectedIndexes(oploadbox::kFiles))
        result_.push_back(platform::upper(baseName(d.lineText(oploadbox::kFiles, index))));
      // `selCount_` follows each selection change and so equals the number of names just stored;
      // OK needs at least one, which keeps the result apart from 0 for cancel.
      d.end(selCount_);
    } else if (id == oploadbox::kCancel && code == platform::Notify::Clicked) {
      d.end(0);
    }
  }

 private:
  std::vector<std::string>& result_;
  std::string pattern_;
  int selCount_ = 0;
};

class NewDataTypeProc : public platform::DialogProc {
 public:
  explicit NewDataTypeProc(int& type) : type_(type) {}
  void init(platform::Dialog& d) override {
    // The radio buttons do not exclude each other by themselves, so both are set here and again
    // after each click.
    d.setChecked(newdatatypebox::kPuntuale, type_ == kPuntuale);
    d.setChecked(newdatatypebox::kRelazionale, type_ == kRelazionale);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (code != platform::Notify::Clicked) return;
    if (id == newdatatypebox::kPuntuale || id == newdatatypebox::kRelazionale) {
      // Relies on the two control ids being consecutive and in the order of the type values 0 and
      // 1. The caller's variable changes at the click, not at OK.
      type_ = id - newdatatypebox::kPuntuale;
      d.setChecked(newdatatypebox::kPuntuale, type_ == kPuntuale);
      d.setChecked(newdatatypebox::kRelazionale, type_ == kRelazionale);
    } else if (id == newdatatypebox::kOk) {
      // Shifted by one because 0 means cancelled: type 0 returns 1, type 1 returns 2.
      d.end(type_ + 1);
    } else if (id == newdatatypebox::kCancel || id == IDCANCEL) {
      d.end(0);
    }
  }

 private:
  int& type_;
};

}  // namespace

bool isValidFileName(const std::string& name) {
  return platform::isPlainFileName(name);
}

std::string baseName(const std::string& fileName) {
  // Without a full stop find() gives npos and the whole name is returned; "A.B.TXT" gives "A".
  return fileName.substr(0, fileName.find('.'));
}

int DoLoad(QWidget* parent, std::string& fileName, const std::string& pattern) {
  // A local string takes the answer, so `fileName` changes only after OK.
  std::string chosen;
  LoadProc proc(chosen, pattern);
  const int result = platform::runDialog(LOADBOX(), proc, parent);
  if (result) fileName = platform::upper(chosen);
  return result;
}

int GetName(QWidget* parent, const std::string& captionText, const std::string& fixedText, int editLen,
            std::string& text) {
  NameProc proc(captionText, fixedText, editLen, text);
  return platform::runDialog(NAMEBOX(), proc, parent);
}

int DoOpLoad(QWidget* parent, std::vector<std::string>& names, const std::string& pattern) {
  OpLoadProc proc(names, pattern);
  return platform::runDialog(OPLOADBOX(), proc, parent);
}

int NewDataType(QWidget* parent, int& type) {
  NewDataTypeProc proc(type);
  return platform::runDialog(NEWDATATYPEBOX(), proc, parent);
}

}  // namespace kab
