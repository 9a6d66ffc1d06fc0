// The console's close, logoff and shutdown events, which end the program as a hang-up does on
// Linux: the key wait gives up, the list is rescued, and only then may Windows end the process.
#pragma once

#include <windows.h>

#include <stdexcept>

namespace quilm {

// Thrown by the key wait (and the waits of a print command) once the console is closing.
struct ConsoleClosing : std::runtime_error {
    ConsoleClosing() : std::runtime_error("the console is closing") {}
};

// One at a time: the console calls a plain function, which finds the watch through the one
// pointer this class keeps while it is installed.
class ConsoleCloseWatch {
  public:
    // Installed for the lifetime of the watch.
    ConsoleCloseWatch();
    ~ConsoleCloseWatch();

    // What the console's handler does with `event`; TRUE when the event is taken. A close,
    // logoff or shutdown holds the handler until Finished, or until Windows' own limit is near.
    BOOL OnControlEvent(DWORD event);
    // Throws ConsoleClosing once the console is closing.
    void ThrowIfClosing() const;
    bool Closing() const { return ::WaitForSingleObject(closing_, 0) == WAIT_OBJECT_0; }
    // Signalled once a close, logoff or shutdown event has come.
    HANDLE ClosingEvent() const { return closing_; }
    // The rescue is over: the event's handler returns and Windows may end the process.
    void Finished() { ::SetEvent(finished_); }

    ConsoleCloseWatch(const ConsoleCloseWatch&) = delete;
    ConsoleCloseWatch& operator=(const ConsoleCloseWatch&) = delete;

  private:
    HANDLE closing_;
    HANDLE finished_;
};

}  // namespace quilm
