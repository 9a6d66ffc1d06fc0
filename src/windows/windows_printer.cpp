// Raw jobs through the Windows spooler.
#include "windows/windows_printer.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/windows_utf16.h"

namespace quilm {
namespace {

// The system's words for `error`, on one line.
std::string ErrorText(DWORD error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence
    // the cast; LocalFree below releases it, and does nothing if the call failed and left null.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring said = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L'.'))
        said.pop_back();
    return said.empty() ? "error " + std::to_string(error) : Utf8Of(said);
}

std::optional<std::wstring> DefaultPrinter() {
    // The first call has no buffer and only reports the size needed, in characters with the
    // closing null; a size still 0 means there is no name to fetch.
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return std::nullopt;
    std::wstring name(size, L'\0');
    if (::GetDefaultPrinterW(name.data(), &size) == 0) return std::nullopt;
    // Drops the closing null that the size counted, which would otherwise end up inside the error
    // messages.
    name.resize(std::wcslen(name.c_str()));
    return name;
}

// One job of `bytes` on the printer `printer` opened; false, with the last error set, when a
// step fails.
bool SendJob(HANDLE printer, const Text& bytes) {
    DOC_INFO_1W document{};
    document.pDocName = const_cast<wchar_t*>(L"Quilmander list");
    document.pDatatype = const_cast<wchar_t*>(L"RAW");
    if (::StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)) == 0) return false;
    bool written = ::StartPagePrinter(printer) != 0;
    // 150000 bytes go as 65536, 65536 and 18928. The spooler may take less than offered, so `at`
    // moves by what it took; taking nothing counts as failure, or the loop would never end.
    for (std::size_t at = 0; written && at < bytes.size();) {
        DWORD put = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 65536));
        written = ::WritePrinter(printer, const_cast<char*>(bytes.data() + at), chunk, &put) != 0 &&
                  put > 0;
        at += put;
    }
    // Kept because the closing calls below may overwrite the last error, which Spool turns into
    // words.
    const DWORD error = ::GetLastError();
    ::EndPagePrinter(printer);
    const bool ended = ::EndDocPrinter(printer) != 0;
    if (!written) ::SetLastError(error);
    return written && ended;
}

}  // namespace

// Returns nothing on success, else the reason. The default printer is looked up for each printout,
// so a changed default applies to the next one.
std::optional<std::string> WindowsPrinter::Spool(const Text& printout) {
    std::wstring name = WideOf(printerName_);
    if (name.empty()) {
        const std::optional<std::wstring> chosen = DefaultPrinter();
        if (!chosen) return std::string("the default printer: Windows has none");
        name = *chosen;
    }
    const std::string about = "printer \"" + Utf8Of(name) + "\": ";
    HANDLE printer = nullptr;
    if (::OpenPrinterW(name.data(), &printer, nullptr) == 0)
        return about + ErrorText(::GetLastError());
    const bool sent = SendJob(printer, PrintJobBytes(printout, charset_));
    const DWORD error = ::GetLastError();
    ::ClosePrinter(printer);
    if (!sent) return about + ErrorText(error);
    return std::nullopt;
}

bool PrintsToThePort(const char* printerSetting) {
    if (printerSetting == nullptr) return false;
    std::string capitals = printerSetting;
    // Only a to z are raised, whatever the locale: lpt1.prn matches, while plain LPT1 is taken as
    // a printer's name.
    for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return capitals == "LPT1.PRN";
}

}  // namespace quilm
