// The main window "Corvana": the menu KabMenu, the operand windows as child
// windows tiled side by side, and the Qt side of the port to the model.
#pragma once

#include <QMainWindow>
#include <map>
#include <optional>
#include <random>

#include "model/kab_state.h"
#include "model/ui.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace views {
class SpreadWindow;
}

namespace kab {

struct MenuEntry;

class MainWindow : public QMainWindow, public Ui {
 public:
  explicit MainWindow(Kab& kab);
  ~MainWindow() override;

  QAction* action(int command) const;  // the menu item of a command
  QMdiArea* area() const { return area_; }
  QMdiSubWindow* operandWindow(WindowId window) const;
  views::SpreadWindow* spread(WindowId window) const;

  // Applies the menu rules to every item, as before a popup opens: a greyed
  // item's status tip says why it is greyed, an offered indicator's what it
  // measures.
  void applyMenuRules();

  // ---- Ui ----
  int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  void aboutBox() override;
  void indicatorGuide() override;
  int DoLoad(std::string& fileName, const std::string& pattern) override;
  int GetName(const std::string& captionText, const std::string& fixedText, int editLen, std::string& text) override;
  int DoOpLoad(std::vector<std::string>& names, const std::string& pattern) override;
  int NewDataType() override;
  void DistCoef(Coefficients& coefficients) override;
  void ScrollBox(const std::vector<std::string>& lines) override;
  // ---- Zoning dialogs ----
  void NewZon(const std::vector<std::string>& comNames) override;
  int Filter(const std::vector<std::string>& zoneNames) override;
  // ---- Import, export and printing ----
  // ---- Map ----
  void DoPlot(const ThematicMap& map, const std::string& windowTitle) override;
  int PlotOpt(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits, int& colorRamp,
              int& showCounts, int& reverseRamp, int& rampCentre, float& centreValue) override;
  int SaveMapName(std::string& path, kab::MapReport& report) override;
  int ChooseFile(const std::string& caption, bool save, const std::vector<std::string>& types, std::string& path,
                 int& type) override;
  int CsvImport(const std::string& fileName, const CsvPreview& preview, CsvChoice& choice) override;
  int CommutingImport(const std::string& fileName, CommutingOptions& options) override;
  std::string ExportMap(const ThematicMap& map, const std::string& path) override;
  void PrintMap(const ThematicMap& map) override;
  void checkMenuItem(int command, bool checked) override;
  void beginWait() override;
  void endWait() override;
  WindowId createOperandWindow(const SpreadWndStruct& init, const std::string& title) override;
  void setOperandTitle(WindowId window, const std::string& title) override;
  void setSpread(WindowId window, const SpreadWndStruct& data) override;
  void refreshSpread(WindowId window) override;
  void printSpread(WindowId window) override;
  void destroyWindow(WindowId window) override;
  void resizeOps(const std::vector<WindowId>& windows) override;

  // Whether the user may close this operand window: one with unsaved edits
  // asks first.
  bool mayCloseOperand(WindowId window);
  // The operand window was closed by the user.
  void operandWindowClosed(WindowId window);

 protected:
  // The operand windows are tiled again whenever the client area changes size.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Leaving the program asks about every operand with unsaved edits, and
  // remembers the window's size.
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenu(QMenu* menu, const std::vector<MenuEntry>& entries);
  void runCommand(int command);
  // Shows the status tip of the item under the pointer, greyed or not:
  // why it is greyed, or what an indicator measures.
  void showStatusTip(const QAction* item);
  void tile();

  Kab& kab_;
  QMdiArea* area_;
  std::map<int, QAction*> actions_;
  std::map<WindowId, QMdiSubWindow*> windows_;
  std::vector<WindowId> tiled_;  // the operand windows in slot order, as last tiled
  WindowId nextWindow_ = 1;
  std::minstd_rand random_;
  int waitDepth_ = 0;
  int newDataType_ = 0;                              // the type chosen last time in NEWDATATYPEBOX
  QLabel* startHint_;                                // what the empty window does first
  std::optional<std::vector<std::string>> dropped_;  // the operand files being dropped
};

}  // namespace kab
