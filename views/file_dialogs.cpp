#include "views/file_dialogs.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "views/dialog_builder.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/text_codec.h"
#include "resources/dialog_templates.h"

namespace kab {

namespace {

constexpr int kMaxNameLength = 8;
constexpr int kMaxOperandFiles = 10;

void fillWithFiles(platform::Dialog& d, int list, const std::string& pattern) {
  platform::ChangePath();
  for (const std::string& name : platform::listFiles(platform::kabDirectory(), pattern)) d.addString(list, name);
}

class LoadProc : public platform::DialogProc {
 public:
  LoadProc(std::string& result, const std::string& pattern) : result_(result), pattern_(pattern) {}
  void init(platform::Dialog& d) override {
    fillWithFiles(d, 500, pattern_);
    d.enable(501, false);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == 504 && code == platform::Notify::Changed) {
      d.enable(501, isValidFileName(d.text(504)));
    } else if (id == 500 && code == platform::Notify::SelChange) {
      const int sel = d.curSel(500);
      const std::string text = sel < 0 ? std::string() : baseName(d.lineText(500, sel));
      d.enable(501, !text.empty());
      d.setText(504, text);
    } else if (id == 501 && code == platform::Notify::Clicked) {
      result_ = platform::leftCharacters(d.text(504), kMaxNameLength);
      d.end(1);
    } else if (id == 502 && code == platform::Notify::Clicked) {
      d.end(0);
    }
  }

 private:
  std::string& result_;
  std::string pattern_;
};

class NameProc : public platform::DialogProc {
 public:
  NameProc(std::string caption, std::string text, int limit, std::string& result)
      : sCaption(std::move(caption)), sText(std::move(text)), sLimit(limit), sResult(result) {}
  void init(platform::Dialog& d) override {
    d.enable(402, false);
    d.setWindowTitle(QString::fromStdString(sCaption));
    d.setText(400, sText);
    if (auto* edit = d.item(401)) edit->setProperty("maxLength", sLimit);
    // A text offered at opening (the last value of a setting) is selected,
    // so typing replaces it and OK takes it as it is.
    if (!sResult.empty()) {
      d.setText(401, sResult);
      d.enable(402, true);
      if (auto* edit = d.item(401)) QMetaObject::invokeMethod(edit, "selectAll");
    }
    d.focus(401);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == 401 && code == platform::Notify::Changed) d.enable(402, !d.text(401).empty());
    if (code != platform::Notify::Clicked) return;
    if (id == 402) {
      sResult = platform::leftCharacters(d.text(401), static_cast<std::size_t>(sLimit));
      d.end(1);
    } else if (id == 403 || id == 2) {
      d.end(0);
    }
  }

 private:
  std::string sCaption, sText;
  int sLimit;
  std::string& sResult;
};

class OpLoadProc : public platform::DialogProc {
 public:
  OpLoadProc(std::vector<std::string>& result, const std::string& pattern) : result_(result), pattern_(pattern) {}
  void init(platform::Dialog& d) override {
    fillWithFiles(d, 500, pattern_);
    d.enable(501, false);
    selCount = 0;
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == 500 && code == platform::Notify::SelChange) {
      selCount = static_cast<int>(d.selectedIndexes(500).size());
      d.enable(501, selCount >= 1 && selCount <= kMaxOperandFiles);
    } else if (id == 501 && code == platform::Notify::Clicked) {
      result_.clear();
      for (int index : d.selectedIndexes(500)) result_.push_back(platform::upper(baseName(d.lineText(500, index))));
      d.end(selCount);
    } else if (id == 502 && code == platform::Notify::Clicked) {
      d.end(0);
    }
  }

 private:
  std::vector<std::string>& result_;
  std::string pattern_;
  int selCount = 0;
};

class NewDataTypeProc : public platform::DialogProc {
 public:
  explicit NewDataTypeProc(int& type) : type_(type) {}
  void init(platform::Dialog& d) override {
    d.setChecked(600, type_ == 0);
    d.setChecked(601, type_ == 1);
  }
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (code != platform::Notify::Clicked) return;
    if (id == 600 || id == 601) {
      type_ = id - 600;
      d.setChecked(600, type_ == 0);
      d.setChecked(601, type_ == 1);
    } else if (id == 602) {
      d.end(type_ + 1);
    } else if (id == 603 || id == 2) {
      d.end(0);
    }
  }

 private:
  int& type_;
};

}  // namespace

bool isValidFileName(const std::string& name) { return platform::isPlainFileName(name); }

std::string baseName(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

int DoLoad(QWidget* parent, std::string& fileName, const std::string& pattern) {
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
