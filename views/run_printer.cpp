/*
 * Turns a name into a high-resolution QPrinter, which either writes a PDF file or drives an
 * installed printer; the overload without arguments reads the name from the environment.
 */
#include "views/run_printer.h"

#include <QPrinterInfo>
#include <cstdlib>

namespace views {

namespace {

bool endsWithPdf(const std::string& name) {
  // With fewer than four characters, size() - 4 would wrap around and substr would throw.
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

}  // namespace

Printer GetPrinterDC() {
  const char* chosen = std::getenv("CORVANA_PRINTER");
  return GetPrinterDC(chosen ? chosen : "");
}

Printer GetPrinterDC(const std::string& name) {
  Printer p;
  if (endsWithPdf(name)) {
    p.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p.printer->setOutputFormat(QPrinter::PdfFormat);
    p.printer->setOutputFileName(QString::fromStdString(name));
    p.device = "PDF";
    p.port = name;
    return p;
  }
  const QPrinterInfo info =
      name.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(QString::fromStdString(name));
  // An unknown name, or no default printer, leaves p.printer null, so callers must test it.
  if (info.isNull()) return p;
  p.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  p.device = info.printerName().toStdString();
  p.port = info.location().toStdString();
  return p;
}

}  // namespace views
