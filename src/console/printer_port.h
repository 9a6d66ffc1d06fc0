// The line printer: 80 columns, its output appended to a device file like sheets from a printer.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "console/file_services.h"
#include "console/print_spooler.h"
#include "console/text.h"

namespace quilm {

struct PrinterFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PrinterPort {
  public:
    explicit PrinterPort(FileServices& files, std::filesystem::path deviceFile = "LPT1.PRN");

    // The column rule: 13 10 first when the text does not fit, and after the 80th column.
    void PrinterText(const Text& text);
    void PrinterNewLine();
    // Sends what is held of the printout; throws PrinterFailure when the device cannot take it.
    void EndPrintout();
    // Drops what is held of the printout; the column returns to 0.
    void AbandonPrintout() noexcept;
    int Column() const { return column_; }
    // From now on each printout goes to `sink` as one job, not to the device file.
    void SendPrintoutsTo(PrintoutSink& sink) { spooler_ = &sink; }

  private:
    void Send(const Text& bytes);

    FileServices& files_;
    std::filesystem::path deviceFile_;
    PrintoutSink* spooler_ = nullptr;
    Text pending_;
    int column_ = 0;
};

}  // namespace quilm
