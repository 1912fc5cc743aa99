/*
 * Turns a printer name into a ready QPrinter and, for PDF output, sees the result through to its
 * final file. GetPrinterDC fills a Printer, whose non-empty pdf later steers cannotBegin and
 * finish to the file case. A non-empty temporary means the object still has a file to remove. Call
 * finish after painting ends, because it reads the temporary back from disk.
 */
#include "views/run_printer.h"

#include <unistd.h>

#include <QFile>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/atomic_write.h"
#include "platform/system_reason.h"

namespace views {

namespace {

// Ignores case, so "Map.PDF" counts as a PDF path too.
bool endsWithPdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

// Whether the PDF file ends as a whole PDF does: the printer reports no
// failed write (a full disk), so the file itself tells.
bool pdfIsWhole(const std::string& path, int& error) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() < 8) return error = EIO, false;
  // The marker need not be the very last bytes, so the last 32 are searched; a 20-byte file gives
  // max(0, -12) and is read from its start.
  file.seek(std::max<qint64>(0, file.size() - 32));
  if (file.readAll().contains("%%EOF")) return true;
  error = EFBIG;  // what a write past the disk's room or the size limit leaves
  return false;
}

}  // namespace

Printer GetPrinterDC() {
  const char* chosen = std::getenv("CORVANA_PRINTER");
  return GetPrinterDC(chosen ? chosen : "");
}

Printer GetPrinterDC(const std::string& name) {
  Printer p;
  if (endsWithPdf(name)) {
    p.temporary = platform::newTemporaryBeside(name, &p.error);
    p.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p.printer->setOutputFormat(QPrinter::PdfFormat);
    p.printer->setOutputFileName(QString::fromStdString(p.temporary.empty() ? name : p.temporary));
    p.device = "PDF";
    p.port = p.pdf = name;
    return p;
  }
  const QPrinterInfo info =
      name.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(QString::fromStdString(name));
  // printer stays null here, which is how callers tell that there is none.
  if (info.isNull()) return p;
  p.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  p.device = info.printerName().toStdString();
  p.port = info.location().toStdString();
  return p;
}

Printer::~Printer() {
  if (!temporary.empty()) ::unlink(temporary.c_str());
}

std::string Printer::cannotBegin() const {
  if (pdf.empty()) return "Impossibile stampare su " + device;
  const std::string reason = platform::systemReason(error);
  return "Impossibile creare il file " + pdf + (reason.empty() ? "" : ": " + reason);
}

std::string Printer::finish(bool ended) {
  if (pdf.empty()) return ended ? "" : "la stampa non e' riuscita";
  if (temporary.empty()) return "impossibile creare il file " + pdf;
  int error = 0;
  // The order matters: the old file is replaced only after the print ended and its temporary
  // proved whole.
  const bool done = ended && pdfIsWhole(temporary, error) && platform::commitTemporary(temporary, pdf, &error);
  if (!done) ::unlink(temporary.c_str());
  // Cleared on success and failure alike, so the destructor does not unlink that path again.
  temporary.clear();
  if (done) return "";
  const std::string reason = platform::systemReason(error);
  return "impossibile scrivere il file " + pdf + (reason.empty() ? "" : ": " + reason);
}

}  // namespace views
