// The port of corvana-cli: the commands ask their questions and open their
// dialogs as they do in the window, and this port answers them from the
// command line's options. An answer is given once; a dialog asked again
// (a file choice after a refusal) is cancelled, so nothing waits for input.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/kab_state.h"
#include "model/ui.h"

namespace cli {

// A message box the commands showed.
struct Message {
  std::string text, caption;
  unsigned flags;
};

// The plot options as PLOTOPTBOX would be filled in.
struct PlotAnswer {
  int colorType = 0;                // a PlotScale
  std::optional<int> numColors;     // the classes chosen in the list, 1..16
  std::vector<std::string> limits;  // the texts typed in the limit fields (manual scale)
  bool blackWhite = false;
  std::optional<int> colorRamp;  // the colours chosen in their list
  bool showCounts = false;
};

// A field of DISTCOEFBOX or PLOTOPTBOX shows its value as "%f"; OK reads
// every field back, the ones left as they were included.
float fieldValue(const std::string& text);
std::string shownValue(float value);

class CliUi : public kab::Ui {
 public:
  explicit CliUi(kab::Kab& kab) : kab_(kab) {}

  // ---- Answers for the next command ----
  std::optional<PlotAnswer> plotOptions;  // PLOTOPTBOX
  std::optional<std::string> mapPath;     // the save dialog of the map's picture
  std::optional<std::string> printFile;   // the PDF file a table is printed into
  bool overwrite = false;                 // "Ricoprire ?" is answered Yes
  bool allPages = false;                  // "Continuare ?" before a long print is answered Yes

  // ---- What the commands said ----
  std::vector<Message> messages;   // every box, in order
  std::optional<Message> failure;  // the first box that ended a command

  void clearAnswers();

  // ---- Ui ----
  int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  void aboutBox() override {}
  // The operations take the names and files of the line: no dialog is answered.
  int DoLoad(std::string&, const std::string&) override { return 0; }
  int GetName(const std::string&, const std::string&, int, std::string&) override { return 0; }
  int DoOpLoad(std::vector<std::string>&, const std::string&) override { return 0; }  // the operations load
  int NewDataType() override { return 0; }
  void DistCoef(kab::Coefficients&) override {}                // the coefficients are set as typed
  void ScrollBox(const std::vector<std::string>&) override {}  // the lines are the statistic's result
  void checkMenuItem(int, bool) override {}
  void beginWait() override {}
  void endWait() override {}
  void NewZon(const std::vector<std::string>&) override {}
  int ChooseFile(const std::string&, bool, const std::vector<std::string>&, std::string&, int&) override { return 0; }
  int Filter(const std::vector<std::string>&) override { return 0; }    // the zone is the operation's
  void DoPlot(const kab::ThematicMap&, const std::string&) override {}  // no window: the picture is exported
  int PlotOpt(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits, int& colorRamp,
              int& showCounts) override;
  int SaveMapName(std::string& path) override;
  bool ExportMap(const kab::ThematicMap& map, const std::string& path) override;
  void PrintMap(const kab::ThematicMap& map) override;
  kab::WindowId createOperandWindow(const kab::SpreadWndStruct& init, const std::string& title) override;
  void setOperandTitle(kab::WindowId window, const std::string& title) override;
  void setSpread(kab::WindowId window, const kab::SpreadWndStruct& data) override;
  void refreshSpread(kab::WindowId) override {}
  void printSpread(kab::WindowId window) override;
  void destroyWindow(kab::WindowId window) override;
  void resizeOps(const std::vector<kab::WindowId>&) override {}

 private:
  void fail(const std::string& text, const std::string& caption);

  struct Sheet {
    kab::SpreadWndStruct spread;
    std::string title;
  };
  kab::Kab& kab_;
  std::map<kab::WindowId, Sheet> sheets_;
  kab::WindowId next_ = 1;
};

// "Caption: text" as a box would show it; an empty caption is "Errore".
std::string messageLine(const Message& message);

}  // namespace cli
