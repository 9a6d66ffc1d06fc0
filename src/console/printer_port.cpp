// The printer port: the column rule, and each printout appended to the device file at its end.
#include "console/printer_port.h"

#include "console/diagnostics.h"

namespace quilm {

namespace {
constexpr int kPrinterWidth = 80;
const Text kLineEnd = "\r\n";
}  // namespace

PrinterPort::PrinterPort(FileServices& files, std::filesystem::path deviceFile)
    : files_(files), deviceFile_(std::move(deviceFile)) {}

void PrinterPort::PrinterText(const Text& text) {
    if (column_ + static_cast<long>(text.size()) > kPrinterWidth) PrinterNewLine();
    for (const char c : text) {
        pending_ += c;
        if (++column_ == kPrinterWidth) PrinterNewLine();
    }
}

void PrinterPort::PrinterNewLine() {
    pending_ += kLineEnd;
    column_ = 0;
}

void PrinterPort::EndPrintout() {
    const Text printout = std::move(pending_);
    pending_.clear();
    column_ = 0;
    if (printout.empty()) return;  // nothing to print leaves the device file alone
    // However the printout goes out, the user sees "Printing ..." while it does.
    const SlowOperation slow(files_.Watch());
    if (spooler_ != nullptr) {
        if (const auto failure = spooler_->Spool(printout)) throw PrinterFailure(*failure);
        return;
    }
    const std::filesystem::path device = files_.Resolve(deviceFile_);
    try {
        UniqueFd fd = files_.OpenForAppending(device);
        files_.Write(fd, printout);
        files_.Close(std::move(fd));
    } catch (const FileFailure& failure) {
        // A failed write or close says which file, as a failed open does.
        throw PrinterFailure(AboutFile(device, failure.what()));
    }
}

void PrinterPort::AbandonPrintout() noexcept {
    pending_.clear();
    column_ = 0;
}

}  // namespace quilm
