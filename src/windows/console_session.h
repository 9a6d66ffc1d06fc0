// The console taken over for the editor and given back exactly as it was found: a screen
// buffer of the editor's own in the PC's colours, an input mode in which Ctrl+C is a key, the
// cursor hidden, UTF-8 for what is written outside the screen.
#pragma once

#include <windows.h>

#include <stdexcept>

#include "terminal/palette_setting.h"

namespace quilm {

struct ConsoleUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ConsoleSession {
  public:
    // Throws ConsoleUnusable when standard input or output is no console.
    explicit ConsoleSession(PaletteChoice palette);
    ~ConsoleSession() { GiveBack(); }
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    HANDLE Input() const { return input_; }
    HANDLE Output() const { return buffer_; }
    // The user's screen buffer, input mode and code page back; safe to call more than once.
    void GiveBack() noexcept;

  private:
    HANDLE input_;
    HANDLE shown_;  // the buffer the user had
    HANDLE buffer_ = INVALID_HANDLE_VALUE;
    DWORD inputMode_ = 0;
    UINT outputCodePage_ = 0;
    bool open_ = false;
};

// Whether standard input and output are both a console, as the editor needs.
bool StandardStreamsAreConsole();

}  // namespace quilm
