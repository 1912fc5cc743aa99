#include "views/table_printing.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "commands/table_print_layout.h"
#include "views/run_printer.h"
#include "views/dialog_builder.h"
#include "platform/text_codec.h"
#include "resources/dialog_templates.h"

namespace views {

namespace {

constexpr std::size_t kMaxTitle = 159;

// CANCELBOX: any command, the Cancel button or Escape, cancels the job.
class PrintDlgProc : public platform::DialogProc {
 public:
  PrintDlgProc(const Printer& printer, const std::string& title, bool& fAbort)
      : printer_(printer), title_(title), fAbort_(fAbort) {}
  void init(platform::Dialog& d) override {
    if (auto* label = qobject_cast<QLabel*>(d.item(kab::cancelbox::kPrinting)))
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d.setText(kab::cancelbox::kDevice, printer_.device);
    d.setText(kab::cancelbox::kPort, printer_.port);
    d.setText(kab::cancelbox::kTitle, title_);
    fAbort_ = false;
  }
  void command(platform::Dialog&, int, platform::Notify) override { fAbort_ = true; }

 private:
  const Printer& printer_;
  const std::string& title_;
  bool& fAbort_;
};

// One job on a printer: the painter is the job, the cancel box lives as long.
class PrintJob : public kab::PrintDevice {
 public:
  PrintJob(QWidget* owner, Printer& printer, const std::string& title)
      : printer_(printer), proc_(printer, title, fAbort_), box_(kab::CANCELBOX(), proc_, owner) {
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

  // BeginPrint's start of the document and the measures of the page.
  bool begin() {
    if (!painter_.begin(printer_.printer.get())) return false;
    // A printer's own default font is fixed pitch, so the ten-character
    // fields stand in columns and the rule spans the page.
    painter_.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics = painter_.fontMetrics();
    dx_ = metrics.horizontalAdvance(QChar('C'));
    dy_ = metrics.height();
    xExtPage_ = printer_.printer->width();
    yExtPage_ = printer_.printer->height();
    ascent_ = metrics.ascent();
    return true;
  }
  bool end() { return painter_.end(); }  // ends the last page and the document

  int xExtPage() const { return xExtPage_; }
  int yExtPage() const { return yExtPage_; }
  int dx() const { return dx_; }
  int dy() const { return dy_; }

  bool newFrame() override { return printer_.printer->newPage(); }
  void drawLine(int y, const std::string& text) override {
    painter_.drawText(0, y + ascent_, QString::fromStdString(text));
  }
  bool aborted() override {
    if (!fAbort_) QCoreApplication::processEvents();
    return fAbort_;
  }

 private:
  Printer& printer_;
  bool fAbort_ = false;
  PrintDlgProc proc_;
  platform::Dialog box_;
  QPainter painter_;
  int xExtPage_ = 0, yExtPage_ = 0, dx_ = 0, dy_ = 0, ascent_ = 0;
};

}  // namespace

void PrintTable(QWidget* owner, const kab::SpreadWndStruct& sheet, const std::string& title) {
  const char* chosen = std::getenv("CORVANA_PRINTER");
  PrintTableOn(chosen ? chosen : "", owner, sheet, title);
}

void PrintTableOn(const std::string& printerName, QWidget* owner, const kab::SpreadWndStruct& sheet,
                  const std::string& title) {
  Printer printer = GetPrinterDC(printerName);
  if (!printer.printer) return;
  const std::string jobTitle = platform::leftCharacters(title, kMaxTitle);
  PrintJob job(owner, printer, jobTitle);
  if (!job.begin()) return;
  kab::LinePrinter lines(job, job.yExtPage(), job.dy());
  kab::PrintSheet(lines, sheet, jobTitle, job.xExtPage(), job.dx());
  job.end();
}

}  // namespace views
