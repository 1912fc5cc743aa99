/*
 * Runs the main window: it builds the menu bar from KabMenu(), holds the operand windows in an MDI
 * area and carries out the Ui calls by which the model opens dialogs and windows. Menu items,
 * dropped files and the map window's actions all go through runCommand() to MainCommand(), which
 * gets this object as its Ui. The model knows an operand window by its WindowId; windows_ maps the
 * ids to widgets and tiled_ holds the order in which tile() lays them out. A close by the user
 * runs the other way, from the child window through mayCloseOperand() and operandWindowClosed() to
 * RemoveOperand().
 */
#include "views/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>
#include <QUrl>
#include <cstdlib>

#include "commands/commands.h"
#include "commands/indicator_table.h"
#include "commands/main_menu.h"
#include "commands/menu_rules.h"
#include "commands/operand_commands.h"
#include "commands/tiling.h"
#include "model/operand_table.h"
#include "platform/data_folder.h"
#include "platform/drive_paths.h"
#include "resources/dialog_templates.h"
#include "resources/kabico.h"
#include "views/coefficients_dialog.h"
#include "views/commuting_dialog.h"
#include "views/csv_import_dialog.h"
#include "views/dialog_builder.h"
#include "views/file_choice_dialog.h"
#include "views/file_dialogs.h"
#include "views/filter_dialog.h"
#include "views/indicator_guide_window.h"
#include "views/map_picture.h"
#include "views/map_save_dialog.h"
#include "views/map_window.h"
#include "views/modal.h"
#include "views/plot_options_dialog.h"
#include "views/scroll_box_dialog.h"
#include "views/spread_window.h"
#include "views/window_settings.h"
#include "views/zoning_dialog.h"

namespace kab {

namespace {

const char* const kStartHint =
    "Per cominciare: Operando > Carica... (Ctrl+O) apre un operando, o si trascina qui un suo file";

// An operand window: caption, close button and sizing frame. Closing it
// removes its operand at once, once unsaved edits were asked about.
class OperandSubWindow : public QMdiSubWindow {
 public:
  OperandSubWindow(MainWindow& owner, WindowId id) : owner_(owner), id_(id) {
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  // After this call closeEvent() accepts at once, neither asking about edits nor reporting to the
  // owner.
  void forget() { reported_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (reported_) return event->accept();
    // An operand with unsaved edits asks first; "Annulla" keeps the window.
    if (!owner_.mayCloseOperand(id_)) return event->ignore();
    event->accept();
    // Set before the owner is told, so a further close event cannot remove the operand a second
    // time.
    reported_ = true;
    owner_.operandWindowClosed(id_);
  }

 private:
  MainWindow& owner_;
  WindowId id_;
  bool reported_ = false;
};

// The about box's procedure: OK or Cancel end it.
class AboutProc : public platform::DialogProc {};

// The status tip of an offered item: what an indicator measures, nothing for the others.
QString offeredTip(int command) {
  const IndicatorDescriptor* d = findIndicator(command);
  return d ? QString::fromStdString(d->guide.measures) : QString();
}

}  // namespace

MainWindow::MainWindow(Kab& kab) : kab_(kab), area_(new QMdiArea(this)) {
  // The title bar names the data folder the window works on.
  setWindowTitle(QString::fromStdString("Corvana - " + platform::shownFolder(platform::driveRoot())));
  setWindowIcon(QIcon(QPixmap(KABICO)));
  area_->setBackground(palette().window());
  setCentralWidget(area_);
  // tile() measures the viewport, so it is the viewport's resize events that eventFilter() has to
  // see.
  area_->viewport()->installEventFilter(this);
  // The status bar, where a greyed item tells why, tells the empty window what to do first.
  startHint_ = new QLabel(kStartHint, this);
  // A widget added this way is covered while showMessage() has a text up, and comes back when the
  // message is emptied.
  statusBar()->addWidget(startHint_);
  for (const MenuEntry& popup : KabMenu()) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(popup.text));
    buildMenu(menu, popup.children);
  }
  // Operand files dropped on the window are loaded as "Carica..." loads them.
  setAcceptDrops(true);
}

MainWindow::~MainWindow() {
  // The windows go with the main window; their operands need no removal.
  for (auto& [id, window] : windows_) static_cast<OperandSubWindow*>(window)->forget();
}

// Builds one menu and calls itself for each popup in it, so the connections and the event filter
// are made for nested menus as well. Items with a command other than 0 enter actions_; if a
// command stood twice in the table, action() would find the later item.
void MainWindow::buildMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
  connect(menu, &QMenu::aboutToShow, this, &MainWindow::applyMenuRules);
  // The tip of the item under the pointer, greyed ones too, which the menu does not hover.
  menu->installEventFilter(this);
  connect(menu, &QMenu::aboutToHide, this, [this] { showStatusTip(nullptr); });
  for (const MenuEntry& e : entries) {
    switch (e.kind) {
      case MenuEntry::Kind::Separator:
        menu->addSeparator();
        break;
      case MenuEntry::Kind::Popup:
        buildMenu(menu->addMenu(QString::fromStdString(e.text)), e.children);
        break;
      case MenuEntry::Kind::Item: {
        QAction* a = menu->addAction(QString::fromStdString(e.text));
        a->setEnabled(!e.grayed);
        if (e.checked) {
          a->setCheckable(true);
          a->setChecked(true);
        }
        const int command = e.command;
        a->setStatusTip(offeredTip(command));
        if (!e.shortcut.empty()) a->setShortcut(QKeySequence(QString::fromStdString(e.shortcut)));
        // Qt flips a checkable action before it emits triggered. An item shown checked arrives
        // here unchecked, is set back to checked, and then changes only if the command calls
        // checkMenuItem(). setChecked() does not emit triggered, so this cannot loop.
        connect(a, &QAction::triggered, this, [this, a, command] {
          // Check marks belong to the commands: undo Qt's own toggle.
          if (a->isCheckable()) a->setChecked(!a->isChecked());
          runCommand(command);
        });
        if (command != 0) actions_[command] = a;
        break;
      }
    }
  }
}

void MainWindow::runCommand(int command) {
  MainCommand(kab_, *this, command);
  // The keys of the items reach only those offered: the rules are applied again after every command.
  applyMenuRules();
  // The command may have loaded the first operand or removed the last one.
  startHint_->setVisible(kab_.numOp() == 0);
}

// Gives null for a command that has no item in the menu, so callers must test the result.
QAction* MainWindow::action(int command) const {
  const auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::applyMenuRules() {
  // An empty `why` means that the item is offered. An item that ItemRefusals() does not list keeps
  // its present state.
  for (const auto& [command, why] : ItemRefusals(kab_)) {
    QAction* a = action(command);
    if (!a) continue;
    a->setEnabled(!why);
    a->setStatusTip(why ? QString::fromStdString("Non disponibile: " + *why) : offeredTip(command));
  }
}

void MainWindow::showStatusTip(const QAction* item) {
  statusBar()->showMessage(item ? item->statusTip() : QString());
}

// Qt keeps override cursors on a stack and beginWait() pushes one per level: at depth 2, two are
// popped before the box and two pushed after it. waitDepth_ itself stays as it is, so the
// endWait() calls to come still match.
int MainWindow::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // The hourglass never stands over a message box.
  for (int i = 0; i < waitDepth_; ++i) QGuiApplication::restoreOverrideCursor();
  const int answer = platform::messageBox(this, text, caption, flags);
  for (int i = 0; i < waitDepth_; ++i) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  return answer;
}

void MainWindow::aboutBox() {
  AboutProc proc;
  platform::runDialog(ABOUTBOX(), proc, this);
}

void MainWindow::indicatorGuide() {
  views::OpenIndicatorGuide(this);
}

int MainWindow::DoLoad(std::string& fileName, const std::string& pattern) {
  // The qualifier is needed: inside the class the bare name finds this member, which hides the
  // free function. The same goes for the other forwards to a function of their own name.
  return kab::DoLoad(this, fileName, pattern);
}

int MainWindow::GetName(const std::string& captionText, const std::string& fixedText, int editLen, std::string& text) {
  return kab::GetName(this, captionText, fixedText, editLen, text);
}

int MainWindow::DoOpLoad(std::vector<std::string>& names, const std::string& pattern) {
  // Set only while dropEvent() runs its load command; at other times the dialog opens.
  if (dropped_) {  // the files dropped on the window stand for the ones chosen in the dialog
    names = *dropped_;
    return 1;
  }
  return kab::DoOpLoad(this, names, pattern);
}

// Only the presence of URLs is tested here. Folder and extension wait for the drop, where a
// message can name the file that is refused.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// The dropped files are the articulations of one operand, as the files chosen
// together in "Carica..." are: files of R/KAB of the mode in use.
void MainWindow::dropEvent(QDropEvent* event) {
  const QDir kab(QString::fromStdString(platform::kabDirectory()));
  const QString extension = QString::fromStdString(kab_.currExt);
  std::vector<std::string> names;
  for (const QUrl& url : event->mimeData()->urls()) {
    const QFileInfo file(url.toLocalFile());
    std::string refused;
    // Canonical paths resolve links and "..", so the data folder reached by another route still
    // counts. The file's own folder is compared, so a file in a subfolder is refused.
    if (!url.isLocalFile() || file.absoluteDir().canonicalPath() != kab.canonicalPath())
      refused = " non e' nella cartella dati " + platform::kabDirectory() + ", da cui si caricano gli operandi";
    else if (file.suffix().compare(extension, Qt::CaseInsensitive) != 0)
      refused = " non e' un file d'operando del modo in uso (." + kab_.currExt + ")";
    // One refused file ends the whole drop before anything is loaded, since the files together
    // make up one operand.
    if (!refused.empty()) {
      messageBox("Il file " + file.fileName().toStdString() + refused, "Caricamento Operando",
                 MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    // Only the last suffix is dropped, the one tested above: "a.b.ext" gives "a.b".
    names.push_back(file.completeBaseName().toStdString());
  }
  if (names.empty()) return;
  event->acceptProposedAction();
  // DoOpLoad() reads dropped_ in place of its dialog, so it is set before the command and cleared
  // after it. Left set, the next "Carica..." would take these files again without asking.
  dropped_ = names;
  runCommand(CMD_OP_LOAD);
  dropped_.reset();
}

int MainWindow::NewDataType() {
  return kab::NewDataType(this, newDataType_);
}

void MainWindow::DistCoef(Coefficients& coefficients) {
  views::DistCoef(this, coefficients);
}

void MainWindow::ScrollBox(const std::vector<std::string>& lines) {
  // The list window is the only active window until its OK.
  menuBar()->setEnabled(false);
  area_->setEnabled(false);
  // Menu bar and area are enabled again in the callback and not after the call, so both stay off
  // until OpenScrollBox() runs it.
  OpenScrollBox(this, lines, [this] {
    menuBar()->setEnabled(true);
    area_->setEnabled(true);
  });
}

// ---- Zoning dialogs ----

void MainWindow::NewZon(const std::vector<std::string>& comNames) {
  kab::NewZon(this, comNames);
}

int MainWindow::Filter(const std::vector<std::string>& zoneNames) {
  return kab::Filter(this, zoneNames);
}

// ---- Import, export and printing ----

// ---- Map ----

void MainWindow::DoPlot(const ThematicMap& map, const std::string& windowTitle) {
  // The map window's own menu exports and prints the last operand, which is
  // the one drawn while the window is up.
  const views::MapActions actions{[this] { runCommand(CMD_EXPORT_MAP); }, [this] { runCommand(CMD_PRINT_MAP); }};
  // The actions capture this object, so they must not be called once the main window is gone.
  // Going through runCommand(), they have the menu rules applied after them like any menu item.
  views::DoPlot(this, map, windowTitle, actions);
}

int MainWindow::PlotOpt(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits, int& colorRamp,
                        int& showCounts, int& reverseRamp, int& rampCentre, float& centreValue) {
  return views::PlotOpt(this, colorType, numColors, displayBN, limits, colorRamp, showCounts, reverseRamp, rampCentre,
                        centreValue);
}

int MainWindow::SaveMapName(std::string& path, kab::MapReport& report) {
  return views::SaveMapName(this, path, report);
}

int MainWindow::ChooseFile(const std::string& caption, bool save, const std::vector<std::string>& types,
                           std::string& path, int& type) {
  return views::ChooseFile(this, caption, save, types, path, type);
}

int MainWindow::CsvImport(const std::string& fileName, const CsvPreview& preview, CsvChoice& choice) {
  return views::CsvImport(this, fileName, preview, choice);
}

int MainWindow::CommutingImport(const std::string& fileName, CommutingOptions& options) {
  return views::CommutingImport(this, fileName, options);
}

// Returns the failure as text, empty on success, and leaves showing it to the caller, whereas
// PrintMap() shows its own message.
std::string MainWindow::ExportMap(const ThematicMap& map, const std::string& path) {
  return views::WriteMapFile(map, path);
}

void MainWindow::PrintMap(const ThematicMap& map) {
  const std::string failure = views::PrintMap(map);
  if (!failure.empty()) messageBox(failure, "Stampa", MB_OK | MB_ICONEXCLAMATION);
}

void MainWindow::checkMenuItem(int command, bool checked) {
  if (QAction* a = action(command)) {
    // buildMenu() makes checkable only the items that start checked; any other becomes so when its
    // mark is first set.
    a->setCheckable(true);
    a->setChecked(checked);
  }
}

// Waits may nest: each beginWait() pushes a cursor of its own and needs its own endWait().
void MainWindow::beginWait() {
  ++waitDepth_;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainWindow::endWait() {
  // One endWait() too many is ignored, or the depth would go below zero and a cursor set elsewhere
  // could be popped.
  if (waitDepth_ == 0) return;
  --waitDepth_;
  QGuiApplication::restoreOverrideCursor();
}

WindowId MainWindow::createOperandWindow(const SpreadWndStruct& init, const std::string& title) {
  // Ids count up and are not used again, so a late call with the id of a closed window finds
  // nothing instead of a newer window.
  const WindowId id = nextWindow_++;
  auto* window = new OperandSubWindow(*this, id);
  auto* sheet = new views::SpreadWindow(init);
  window->setWidget(sheet);
  window->setWindowTitle(QString::fromStdString(title));
  window->setWindowIcon(windowIcon());
  connect(sheet, &views::SpreadWindow::somethingChanged, this, [this, id] { SomethingChanged(kab_, *this, id); });
  // A first geometry drawn at random; the tiling that follows replaces it.
  const QSize client = area_->viewport()->size();
  // At least 1, because w and h are divisors below and the area may have no size yet.
  const int w = std::max(client.width(), 1), h = std::max(client.height(), 1);
  // In an area 1000 wide a draw of 340 gives a window 340 wide, dx 660 and a left edge from 0 to
  // 659. In one only 80 wide the window still gets 100, and dx is 20. A dx or dy of 0 is tested
  // for because a remainder by zero is undefined.
  const int ww = std::max(static_cast<int>(random_() % w), 100), wh = std::max(static_cast<int>(random_() % h), 100);
  const int dx = std::abs(client.width() - ww), dy = std::abs(client.height() - wh);
  window->setGeometry(dx ? random_() % dx : 0, dy ? random_() % dy : 0, ww, wh);
  area_->addSubWindow(window);
  window->show();
  windows_[id] = window;
  return id;
}

// Gives null for an id that is not open; the calls below that set, refresh or print then do
// nothing.
QMdiSubWindow* MainWindow::operandWindow(WindowId window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second;
}

views::SpreadWindow* MainWindow::spread(WindowId window) const {
  QMdiSubWindow* w = operandWindow(window);
  // The cast holds because createOperandWindow() gives each operand window a SpreadWindow as its
  // widget.
  return w ? static_cast<views::SpreadWindow*>(w->widget()) : nullptr;
}

void MainWindow::setOperandTitle(WindowId window, const std::string& title) {
  if (QMdiSubWindow* w = operandWindow(window)) w->setWindowTitle(QString::fromStdString(title));
}

void MainWindow::setSpread(WindowId window, const SpreadWndStruct& data) {
  if (views::SpreadWindow* s = spread(window)) s->setSpread(data);
}

void MainWindow::refreshSpread(WindowId window) {
  if (views::SpreadWindow* s = spread(window)) s->refreshSpread();
}

void MainWindow::printSpread(WindowId window) {
  if (views::SpreadWindow* s = spread(window)) s->printTable();
}

void MainWindow::destroyWindow(WindowId window) {
  if (auto* w = static_cast<OperandSubWindow*>(operandWindow(window))) {
    // A close on the program's side: forget() keeps closeEvent() from asking or reporting, and
    // hide() clears the screen at once, as the deletion itself waits for the event loop.
    w->forget();
    w->hide();
  }
  operandWindowClosed(window);
}

void MainWindow::operandWindowClosed(WindowId window) {
  // closeEvent() of this very window may be the caller, so the deletion is put off. The entry
  // leaves windows_ before RemoveOperand() runs, so calls that come back with this id find no
  // window.
  if (QMdiSubWindow* w = operandWindow(window)) w->deleteLater();
  windows_.erase(window);
  RemoveOperand(kab_, *this, window);
  startHint_->setVisible(kab_.numOp() == 0);
}

void MainWindow::resizeOps(const std::vector<WindowId>& windows) {
  // Kept so that a later change of size can lay out the same windows again.
  tiled_ = windows;
  tile();
}

void MainWindow::tile() {
  const QSize client = area_->viewport()->size();
  const int n = static_cast<int>(tiled_.size());
  // One strip per id is needed, as strips and tiled_ share the index. An id whose window is gone
  // leaves its strip bare until resizeOps() brings a new list.
  const std::vector<Strip> strips = ResizeOps(client.width(), n);
  for (int i = 0; i < n; ++i)
    if (QMdiSubWindow* w = operandWindow(tiled_[i])) {
      w->setGeometry(strips[i].left, 0, strips[i].width, client.height());
      w->update();
    }
}

bool MainWindow::mayCloseOperand(WindowId window) {
  const int s = slotOf(kab_, window);
  // A window without a slot has no operand whose edits could be lost, so it may close.
  return s < 0 || MayCloseOperand(kab_, *this, s);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Asked first: a refusal keeps the window open and leaves the saved geometry untouched.
  if (!MayQuit(kab_, *this)) return event->ignore();
  views::saveWindowGeometry(*this);
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The filter only looks at events and passes them on to the base class, so area and menus behave
  // as usual. actionAt() gives null where no item lies under the pointer, which empties the
  // message.
  if (watched == area_->viewport() && event->type() == QEvent::Resize) tile();
  if (event->type() == QEvent::MouseMove)
    if (const auto* menu = qobject_cast<QMenu*>(watched))
      showStatusTip(menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kab
