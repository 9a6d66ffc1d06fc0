// The printers of Windows: each printout one raw job through the spooler, to the printer the
// user named or to the default one, in the bytes a print command would get.
#pragma once

#include <optional>
#include <string>

#include "console/print_spooler.h"

namespace quilm {

class WindowsPrinter final : public PrintoutSink {
  public:
    // `printerName` in UTF-8; "" for the default printer.
    WindowsPrinter(std::string printerName, PrintCharset charset)
        : printerName_(std::move(printerName)), charset_(charset) {}

    std::optional<std::string> Spool(const Text& printout) override;

  private:
    std::string printerName_;
    PrintCharset charset_;
};

// What QUILM_PRINTER (nullptr when not set) asks of printing on Windows, without a print
// command: LPT1.PRN in any case means the printer port itself, the device file of the PC.
bool PrintsToThePort(const char* printerSetting);

}  // namespace quilm
