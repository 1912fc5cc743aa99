#include "views/table_printing.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "commands/table_print_layout.h"
#include "platform/text_codec.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"
#include "views/modal.h"
#include "views/run_printer.h"

namespace views {

namespace {

constexpr std::size_t kMaxTitle = 159;

// CANCELBOX: any command, the Cancel button or Escape, cancels the job.
class PrintDlgProc : public platform::DialogProc {
 public:
  PrintDlgProc(const Printer& printer, const std::string& title, bool& cancelled)
      : printer_(printer), title_(title), cancelled_(cancelled) {}
  void init(platform::Dialog& d) override {
    if (auto* label = qobject_cast<QLabel*>(d.item(kab::cancelbox::kPrinting)))
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d.setText(kab::cancelbox::kDevice, printer_.device);
    d.setText(kab::cancelbox::kPort, printer_.port);
    d.setText(kab::cancelbox::kTitle, title_);
    cancelled_ = false;
  }
  void command(platform::Dialog&, int, platform::Notify) override { cancelled_ = true; }

 private:
  const Printer& printer_;
  const std::string& title_;
  bool& cancelled_;
};

// A printer's own default font is fixed pitch, so the fields stand in
// columns and the rule spans the page.
QFont printFont() {
  return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// The measures of the page and of its lines in the print font.
struct PageMeasures {
  int xExtPage, yExtPage, dx, dy;
};

PageMeasures measure(QPrinter& printer) {
  const QFontMetrics metrics(printFont(), &printer);
  return {printer.width(), printer.height(), metrics.horizontalAdvance(QChar('C')), metrics.height()};
}

// One job on a printer: the painter is the job, the cancel box lives as long.
class PrintJob : public kab::PrintDevice {
 public:
  PrintJob(QWidget* owner, Printer& printer, const std::string& title)
      : printer_(printer), proc_(printer, title, cancelled_), box_(kab::CANCELBOX(), proc_, owner) {
    printer_.printer->setDocName(QString::fromStdString(title));
    box_.setModal(false);
    box_.show();
    QCoreApplication::processEvents();
  }
  ~PrintJob() override {
    // The box goes on every path, also when the job failed.
    if (painter_.isActive()) painter_.end();
    box_.hide();
  }

  // BeginPrint's start of the document.
  bool begin() {
    if (!painter_.begin(printer_.printer.get())) return false;
    painter_.setFont(printFont());
    ascent_ = painter_.fontMetrics().ascent();
    return true;
  }
  bool end() { return painter_.end(); }  // ends the last page and the document

  bool newFrame() override { return printer_.printer->newPage(); }
  void drawLine(int y, const std::string& text) override {
    painter_.drawText(0, y + ascent_, QString::fromStdString(text));
  }
  bool aborted() override {
    if (!cancelled_) QCoreApplication::processEvents();
    return cancelled_;
  }

 private:
  Printer& printer_;
  bool cancelled_ = false;
  PrintDlgProc proc_;
  platform::Dialog box_;
  QPainter painter_;
  int ascent_ = 0;
};

// Whether a print of `pages` pages goes on: above kPagesWithoutQuestion it is asked.
bool mayPrint(QWidget* owner, long long pages, const std::function<bool(const std::string&)>& goOn) {
  if (pages <= kab::kPagesWithoutQuestion) return true;
  char text[96];
  std::snprintf(text, sizeof text, "La stampa occupa %lld pagine.\nContinuare ?", pages);
  if (goOn) return goOn(text);
  return platform::messageBox(owner, text, "Stampa", kab::MB_YESNO | kab::MB_ICONQUESTION) == kab::IDYES;
}

}  // namespace

void PrintTable(QWidget* owner, const kab::SpreadWndStruct& sheet, const std::string& title) {
  const char* chosen = std::getenv("CORVANA_PRINTER");
  const std::string failure = PrintTableOn(chosen ? chosen : "", owner, sheet, title);
  if (!failure.empty()) platform::messageBox(owner, failure, "Stampa", kab::MB_OK | kab::MB_ICONEXCLAMATION);
}

std::string PrintTableOn(const std::string& printerName, QWidget* owner, const kab::SpreadWndStruct& sheet,
                         const std::string& title, const std::function<bool(const std::string&)>& goOn) {
  Printer printer = GetPrinterDC(printerName);
  if (!printer.printer) return "";
  const std::string jobTitle = platform::leftCharacters(title, kMaxTitle);
  const PageMeasures page = measure(*printer.printer);
  if (!mayPrint(owner, kab::SheetPrintPages(sheet, page.xExtPage, page.dx, page.yExtPage, page.dy), goOn)) return "";
  bool ended = false;
  {
    PrintJob job(owner, printer, jobTitle);
    if (!job.begin()) return printer.cannotBegin();
    kab::LinePrinter lines(job, page.yExtPage, page.dy);
    kab::PrintSheet(lines, sheet, jobTitle, page.xExtPage, page.dx);
    ended = job.end();
  }
  const std::string why = printer.finish(ended);
  return why.empty() ? "" : "Impossibile stampare la tabella: " + why;
}

}  // namespace views
