// The port of corvana-cli: the operations take the values of the command
// line, so this port answers no dialog; it records the boxes the commands
// show, keeps no windows but their ids, and draws the maps into files.
#pragma once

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

class CliUi : public kab::Ui {
 public:
  explicit CliUi(kab::Kab& kab) : kab_(kab) {}

  // ---- What the commands said ----
  std::vector<Message> messages;   // every box, in order
  std::optional<Message> failure;  // the first box that ended a command

  // ---- Ui ----
  // A notice (the information icon) does not stop the command; any other
  // box ends it. A question is answered No.
  int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  void aboutBox() override {}
  // The dialogs are the window's: each is cancelled.
  int DoLoad(std::string&, const std::string&) override { return 0; }
  int GetName(const std::string&, const std::string&, int, std::string&) override { return 0; }
  int DoOpLoad(std::vector<std::string>&, const std::string&) override { return 0; }
  int NewDataType() override { return 0; }
  void DistCoef(kab::Coefficients&) override {}
  void ScrollBox(const std::vector<std::string>&) override {}
  void NewZon(const std::vector<std::string>&) override {}
  int ChooseFile(const std::string&, bool, const std::vector<std::string>&, std::string&, int&) override { return 0; }
  int Filter(const std::vector<std::string>&) override { return 0; }
  int PlotOpt(int&, int&, int&, std::array<float, 16>&, int&, int&, int&, int&, float&) override { return 0; }
  int SaveMapName(std::string&, kab::MapReport&) override { return 0; }
  void checkMenuItem(int, bool) override {}
  void beginWait() override {}
  void endWait() override {}
  void DoPlot(const kab::ThematicMap&, const std::string&) override {}  // no window: the picture is exported
  std::string ExportMap(const kab::ThematicMap& map, const std::string& path) override;
  void PrintMap(const kab::ThematicMap& map) override;
  kab::WindowId createOperandWindow(const kab::SpreadWndStruct&, const std::string&) override { return next_++; }
  void setOperandTitle(kab::WindowId, const std::string&) override {}
  void setSpread(kab::WindowId, const kab::SpreadWndStruct&) override {}
  void refreshSpread(kab::WindowId) override {}
  void printSpread(kab::WindowId) override {}  // corvana-cli prints the table itself, into its file
  void destroyWindow(kab::WindowId window) override;
  void resizeOps(const std::vector<kab::WindowId>&) override {}

 private:
  kab::Kab& kab_;
  kab::WindowId next_ = 1;
};

// "Caption: text" as a box would show it; an empty caption is "Errore".
std::string messageLine(const Message& message);

}  // namespace cli
