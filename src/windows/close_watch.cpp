// The handler of the console's control events.
#include "windows/close_watch.h"

namespace quilm {
namespace {

// Windows ends a process five seconds after a close event; the rescue has until just before.
constexpr DWORD kRescueTimeMs = 4500;

ConsoleCloseWatch* installed = nullptr;

BOOL WINAPI HandleControlEvent(DWORD event) {
    return installed != nullptr ? installed->OnControlEvent(event) : FALSE;
}

}  // namespace

ConsoleCloseWatch::ConsoleCloseWatch()
    : closing_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      finished_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    installed = this;
    ::SetConsoleCtrlHandler(HandleControlEvent, TRUE);
}

ConsoleCloseWatch::~ConsoleCloseWatch() {
    ::SetConsoleCtrlHandler(HandleControlEvent, FALSE);
    installed = nullptr;
    Finished();
    ::CloseHandle(closing_);
    ::CloseHandle(finished_);
}

void ConsoleCloseWatch::ThrowIfClosing() const {
    if (Closing()) throw ConsoleClosing();
}

BOOL ConsoleCloseWatch::OnControlEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            // Ctrl+C is a key while the editor runs; Ctrl+Break would end it with the list
            // unsaved, so it is taken and does nothing.
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            ::SetEvent(closing_);
            ::WaitForSingleObject(finished_, kRescueTimeMs);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace quilm
