// The printer of the run: the system's default printer, or $CORVANA_PRINTER
// (a printer name, or a path ending in ".pdf" to print into that PDF file).
#pragma once

#include <QPrinter>
#include <memory>
#include <string>

namespace views {

// The printer, with the device name and port a cancel box shows.
// A PDF goes to a temporary beside its file, which takes the file's name
// only once the print ended well (finish): a failed print leaves the old file.
struct Printer {
  std::unique_ptr<QPrinter> printer;
  std::string device, port;
  std::string pdf, temporary;  // a print into a PDF file
  int error = 0;               // why its temporary could not be made

  Printer() = default;
  Printer(Printer&&) = default;
  Printer& operator=(Printer&&) = default;
  ~Printer();

  // After the painter ended: "" when printed, else why not.
  std::string finish(bool ended);
  // Why the painter could not begin.
  std::string cannotBegin() const;
};

// Empty when there is no printer to print on.
Printer GetPrinterDC();

// The printer named `name` in the same way: a path ending in ".pdf" is that
// PDF file, an empty name the system's default printer.
Printer GetPrinterDC(const std::string& name);

}  // namespace views
