// The printer of the run: the system's default printer, or $CORVANA_PRINTER
// (a printer name, or a path ending in ".pdf" to print into that PDF file).
#pragma once

#include <QPrinter>
#include <memory>
#include <string>

namespace views {

// The printer, with the device name and port a cancel box shows.
struct Printer {
  std::unique_ptr<QPrinter> printer;
  std::string device, port;
};

// Empty when there is no printer to print on.
Printer GetPrinterDC();

// The printer named `name` in the same way: a path ending in ".pdf" is that
// PDF file, an empty name the system's default printer.
Printer GetPrinterDC(const std::string& name);

}  // namespace views
