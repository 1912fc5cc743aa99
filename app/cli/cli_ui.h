// The port of corvana-cli: the commands ask their questions and open their
// dialogs as they do in the window, and this port answers them from the
// command line's options. An answer is given once; a dialog asked again
// (a file choice after a refusal) is cancelled, so nothing waits for input.
#pragma once

#include <map>
#include <optional>
#include <string>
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
  int colorType = 0;                // 0 linear, 1 mean-variance, 2 manual
  std::optional<int> numColors;     // the classes chosen in the list, 1..16
  std::vector<std::string> limits;  // the texts typed in the limit fields (manual scale)
  bool blackWhite = false;
};

// Where the map or the printed table goes: "png", "svg" or "pdf", and the path.
struct OutputFile {
  std::string format, path;
};

// The coefficients typed in DISTCOEFBOX: texts of the fields changed.
struct CoefficientAnswer {
  std::map<int, std::string> beta, mu;  // field index 0..9 -> text
  std::optional<std::string> alfabeta, tLim;
};

class CliUi : public kab::Ui {
 public:
  explicit CliUi(kab::Kab& kab) : kab_(kab) {}

  // ---- Answers for the next command ----
  std::optional<std::string> loadName;                  // LOADBOX
  std::optional<std::string> typedName;                 // NAMEBOX
  std::optional<std::vector<std::string>> operandFiles;  // OPLOADBOX, names as given
  int dataType = 0;                                     // NEWDATATYPEBOX: 1 Puntuale, 2 Relazionale
  std::optional<std::string> zone;                      // FILTERBOX: a zone name, or "" for the whole data
  std::optional<CoefficientAnswer> coefficients;        // DISTCOEFBOX
  std::optional<PlotAnswer> plotOptions;                // PLOTOPTBOX
  std::optional<OutputFile> output;                     // the map or the printed table
  bool overwrite = false;                               // "Ricoprire ?" is answered Yes
  int mapWidth = 622, mapHeight = 442;                  // the map window's first size

  // ---- What the commands said ----
  std::vector<Message> messages;             // every box, in order
  std::optional<Message> failure;            // the first box that ended a command
  std::vector<std::vector<std::string>> lists;  // the list windows' lines

  void clearAnswers();

  // ---- Ui ----
  int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  void aboutBox() override {}
  int DoLoad(std::string& fileName, const std::string& pattern) override;
  int GetName(const std::string& captionText, const std::string& fixedText, int editLen,
              std::string& text) override;
  int DoOpLoad(std::vector<std::string>& names, const std::string& pattern) override;
  int NewDataType() override;
  void DistCoef(kab::Coefficients& coefficients) override;
  void ScrollBox(const std::vector<std::string>& lines) override { lists.push_back(lines); }
  void checkMenuItem(int, bool) override {}
  void beginWait() override {}
  void endWait() override {}
  void NewZon() override {}
  int Filter(const std::vector<std::string>& zoneNames) override;
  void DoPlot(const kab::Block& dataMatrix, int zonType, int zonFilter, const std::vector<int>& zonIndex,
              int numZon) override;
  int PlotOpt(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits) override;
  kab::WindowId createOperandWindow(const kab::SpreadWndStruct& init, const std::string& title) override;
  void setOperandTitle(kab::WindowId window, const std::string& title) override;
  void setSpread(kab::WindowId window, const kab::SpreadWndStruct& data) override;
  void refreshSpread(kab::WindowId) override {}
  void printSpread(kab::WindowId window) override;
  void destroyWindow(kab::WindowId window) override;
  void resizeOps() override {}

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
