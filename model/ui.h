// The port through which the model reaches the person and the windows. The
// Qt main window implements it; tests implement it with a scripted fake.
#pragma once

#include <string>
#include <vector>

#include "model/commuting_options.h"
#include "model/csv_options.h"
#include "model/kab_state.h"
#include "model/spread_wnd_struct.h"
#include "resources/command_ids.h"

namespace kab {

// The thematic map to draw: the commands make it (commands/thematic_classes.h)
// and the port hands it to the views as it is.
struct ThematicMap;

class Ui {
 public:
  virtual ~Ui() = default;

  // A message box with MB_* flags; an empty caption shows "Errore".
  // Returns IDOK, IDYES, IDNO, or IDCANCEL for "Annulla" of MB_YESNOCANCEL.
  virtual int messageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;

  // The about box ABOUTBOX.
  virtual void aboutBox() = 0;
  // The guide to the indicators, beside the main window; a port without
  // windows has none.
  virtual void indicatorGuide() {}

  // ---- The file, name and type dialogs ----
  // LOADBOX: 1 with the chosen name in upper case, 0 when cancelled.
  virtual int DoLoad(std::string& fileName, const std::string& pattern) = 0;
  // NAMEBOX: 1 with the typed text (never empty), 0 for "Annulla". The box
  // opens with `text` in its field.
  virtual int GetName(const std::string& captionText, const std::string& fixedText, int editLen, std::string& text) = 0;
  // OPLOADBOX: the number of files chosen (0..10), their upper-case names in list order.
  virtual int DoOpLoad(std::vector<std::string>& names, const std::string& pattern) = 0;
  // NEWDATATYPEBOX: 1 Puntuale, 2 Relazionale, 0 "Annulla".
  virtual int NewDataType() = 0;
  // DISTCOEFBOX: edits the coefficients; "Annulla" leaves them unchanged.
  virtual void DistCoef(Coefficients& coefficients) = 0;
  // SCROLLBOX: the list window of a statistic, lines in the order given.
  // The main window stays disabled until its OK.
  virtual void ScrollBox(const std::vector<std::string>& lines) = 0;

  // Sets or removes the check mark of a menu item, by command number.
  virtual void checkMenuItem(int command, bool checked) = 0;

  // Scoped hourglass: begin shows it, end restores the previous cursor.
  virtual void beginWait() = 0;
  virtual void endWait() = 0;

  // ---- Zoning dialogs ----
  // NEWZONBOX: the zoning definition dialog over the comuni of the register.
  virtual void NewZon(const std::vector<std::string>& comNames) = 0;
  // FILTERBOX over the zones of the filter zoning: 0 "Annulla",
  // 1 "-- Dati completi --", z + 2 for zone z.
  virtual int Filter(const std::vector<std::string>& zoneNames) = 0;

  // ---- Import, export and printing ----
  // A file anywhere on the computer, for the CSV exchange: 1 with its path
  // and the index of the file type chosen among `types` ("File CSV
  // (*.csv)"...), 0 when cancelled. A port without such a dialog cancels.
  virtual int ChooseFile(const std::string& /*caption*/, bool /*save*/, const std::vector<std::string>& /*types*/,
                         std::string& /*path*/, int& /*type*/) {
    return 0;
  }
  // The CSV import box over the first lines of a file: 1 with the columns
  // chosen in `choice` (which comes with a proposal), 0 for "Annulla", 2 to
  // read the file again with `choice.reread` title lines skipped.
  virtual int CsvImport(const std::string& /*fileName*/, const CsvPreview& /*preview*/, CsvChoice& /*choice*/) {
    return 0;
  }
  // The box of the commuting matrix's import, over the file `fileName`: 1
  // with the options chosen in `options`, 0 for "Annulla".
  virtual int CommutingImport(const std::string& /*fileName*/, CommutingOptions& /*options*/) { return 0; }

  // ---- Map ----
  // GRAPHBOX: this map under the caption `windowTitle` (empty for none);
  // returns when the map window is closed.
  virtual void DoPlot(const ThematicMap& map, const std::string& windowTitle) = 0;
  // PLOTOPTBOX: edits the plot options; 1 for "OK", 0 for "Annulla".
  virtual int PlotOpt(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits, int& colorRamp,
                      int& showCounts, int& reverseRamp, int& rampCentre, float& centreValue) = 0;
  // The standard dialog that names a picture file of the map, opened in
  // R/KAB on `path`, with the parts of the report map: 1 with the chosen
  // path and parts, 0 when cancelled.
  virtual int SaveMapName(std::string& path, MapReport& report) = 0;
  // Writes the picture of the map (map, legend, title and scale) into
  // `path`, PNG, SVG or PDF by its extension, whole or not at all; empty
  // when written, else why not.
  virtual std::string ExportMap(const ThematicMap& map, const std::string& path) = 0;
  // Prints the picture of the map on the printer of the run, on one page.
  virtual void PrintMap(const ThematicMap& map) = 0;

  // ---- Operand windows ----
  virtual WindowId createOperandWindow(const SpreadWndStruct& init, const std::string& title) = 0;
  virtual void setOperandTitle(WindowId window, const std::string& title) = 0;
  virtual void setSpread(WindowId window, const SpreadWndStruct& data) = 0;
  virtual void refreshSpread(WindowId window) = 0;
  virtual void printSpread(WindowId window) = 0;
  // Destroys the window; the port calls removeOperand for it before returning.
  virtual void destroyWindow(WindowId window) = 0;
  // Tiles these operand windows side by side in this order, and again in
  // the same order whenever the client area changes size.
  virtual void resizeOps(const std::vector<WindowId>& windows) = 0;
};

// The hourglass for the length of a scope.
class WaitCursor {
 public:
  explicit WaitCursor(Ui& ui) : ui_(ui) { ui_.beginWait(); }
  ~WaitCursor() { ui_.endWait(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Ui& ui_;
};

}  // namespace kab
