// A scripted Ui for model tests: records message boxes and window calls,
// answers message boxes and dialogs from queues.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "commands/thematic_classes.h"
#include "model/ui.h"

namespace testing_support {

struct ShownBox {
  std::string text, caption;
  unsigned flags;
};

struct FakeWindow {
  kab::SpreadWndStruct spread;
  std::string title;
  int refreshes = 0;
  int prints = 0;
};

class FakeUi : public kab::Ui {
 public:
  explicit FakeUi(kab::Kab& kab) : kab_(kab) {}

  std::vector<ShownBox> boxes;
  std::deque<int> boxAnswers;  // IDYES/IDNO...; IDOK when empty
  std::map<kab::WindowId, FakeWindow> windows;
  std::map<int, bool> checks;
  int abouts = 0;
  int waitDepth = 0;
  int boxesUnderHourglass = 0;  // boxes shown while the hourglass was up
  int tilings = 0;

  // Answers of the dialogs, taken in order; an empty queue cancels.
  struct NameAnswer {
    std::string caption, prompt;
    int editLen;
    std::string offered;
  };
  std::deque<std::string> loadAnswers;                 // DoLoad
  std::deque<std::string> nameAnswers;                 // GetName
  std::vector<NameAnswer> namePrompts;                 // what GetName was asked
  std::deque<std::vector<std::string>> opLoadAnswers;  // DoOpLoad
  std::vector<std::string> opLoadPatterns;
  std::deque<int> dataTypeAnswers;                    // NewDataType
  std::vector<std::vector<std::string>> listWindows;  // ScrollBox
  std::deque<kab::Coefficients> coefficientAnswers;   // DistCoef; empty cancels

  int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  int DoLoad(std::string& fileName, const std::string& pattern) override;
  int GetName(const std::string& captionText, const std::string& fixedText, int editLen, std::string& text) override;
  int DoOpLoad(std::vector<std::string>& names, const std::string& pattern) override;
  int NewDataType() override;
  void DistCoef(kab::Coefficients& coefficients) override;
  void ScrollBox(const std::vector<std::string>& lines) override { listWindows.push_back(lines); }
  // ---- Zoning dialogs ----
  int zoningDialogs = 0;                              // NewZon
  std::deque<int> filterAnswers;                      // Filter; empty cancels
  std::vector<std::vector<std::string>> filterLists;  // the zones Filter offered
  std::vector<std::string> zoningComuni;              // the comuni NewZon offered
  void NewZon(const std::vector<std::string>& comNames) override {
    ++zoningDialogs;
    zoningComuni = comNames;
  }
  int Filter(const std::vector<std::string>& zoneNames) override;
  // ---- Import, export and printing ----
  struct FileAnswer {
    std::string path;
    int type = 0;
  };
  std::deque<FileAnswer> fileAnswers;               // ChooseFile; empty cancels
  std::vector<std::vector<std::string>> fileTypes;  // the types each ChooseFile offered
  // CsvImport: each answer edits the proposal it is given; empty cancels.
  std::deque<std::function<void(kab::CsvChoice&)>> csvAnswers;
  std::vector<kab::CsvPreview> csvPreviews;  // what CsvImport showed
  int ChooseFile(const std::string&, bool, const std::vector<std::string>& types, std::string& path,
                 int& type) override {
    fileTypes.push_back(types);
    if (fileAnswers.empty()) return 0;
    path = fileAnswers.front().path;
    type = fileAnswers.front().type;
    fileAnswers.pop_front();
    return 1;
  }
  int CsvImport(const std::string&, const kab::CsvPreview& preview, kab::CsvChoice& choice) override {
    csvPreviews.push_back(preview);
    if (csvAnswers.empty()) return 0;
    csvAnswers.front()(choice);
    csvAnswers.pop_front();
    return choice.reread ? 2 : 1;
  }
  // CommutingImport: each answer sets the options; empty cancels.
  std::deque<kab::CommutingOptions> commutingAnswers;
  int CommutingImport(const std::string&, kab::CommutingOptions& options) override {
    if (commutingAnswers.empty()) return 0;
    options = commutingAnswers.front();
    commutingAnswers.pop_front();
    return 1;
  }
  // ---- Map ----
  struct PlotCall {
    kab::ThematicMap map;  // its title is the picture's
    std::string title;     // the map window's
    std::string path;      // ExportMap: the file written
  };
  std::vector<PlotCall> plots;              // DoPlot
  std::vector<PlotCall> exports;            // ExportMap
  std::vector<PlotCall> printedMaps;        // PrintMap
  int plotOptions = 0;                      // PlotOpt, always cancelled
  std::deque<std::string> mapNameAnswers;   // SaveMapName; empty cancels
  std::vector<std::string> mapNamePrompts;  // the paths SaveMapName proposed
  bool exportWrites = true;                 // what ExportMap answers
  int waitDepthAtExport = 0;
  void DoPlot(const kab::ThematicMap& map, const std::string& windowTitle) override {
    plots.push_back({map, windowTitle, ""});
  }
  int PlotOpt(int&, int&, int&, std::array<float, 16>&, int&, int&, int&, int&, float&) override {
    ++plotOptions;
    return 0;
  }
  int SaveMapName(std::string& path, kab::MapReport& report) override;
  std::string ExportMap(const kab::ThematicMap& map, const std::string& path) override;
  void PrintMap(const kab::ThematicMap& map) override { printedMaps.push_back({map, "", ""}); }
  void aboutBox() override { ++abouts; }
  void checkMenuItem(int command, bool checked) override { checks[command] = checked; }
  void beginWait() override { ++waitDepth; }
  void endWait() override { --waitDepth; }
  kab::WindowId createOperandWindow(const kab::SpreadWndStruct& init, const std::string& title) override;
  void setOperandTitle(kab::WindowId window, const std::string& title) override { windows.at(window).title = title; }
  void setSpread(kab::WindowId window, const kab::SpreadWndStruct& data) override { windows.at(window).spread = data; }
  void refreshSpread(kab::WindowId window) override { ++windows.at(window).refreshes; }
  void printSpread(kab::WindowId window) override { ++windows.at(window).prints; }
  void destroyWindow(kab::WindowId window) override;
  std::vector<kab::WindowId> tiledOrder;  // the windows as last tiled
  void resizeOps(const std::vector<kab::WindowId>& windows) override {
    ++tilings;
    tiledOrder = windows;
  }

  std::string title(int slot) const { return windows.at(kab_.operands[slot].dataWindow).title; }

 private:
  kab::Kab& kab_;
  kab::WindowId next_ = 1;
};

}  // namespace testing_support
