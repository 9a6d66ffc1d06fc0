// The keyboard as the program sees it: key texts, one at a time.
#pragma once

#include <stdexcept>
#include <string>

#include "console/keys.h"

namespace quilm {

// Thrown by a keyboard that will never give another key (input closed, a signal to stop);
// it unwinds the program to its caller, which ends it cleanly.
struct InputEnded : std::runtime_error {
    InputEnded() : std::runtime_error("input ended") {}
};

class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // The next key text, or "" when none is waiting. A keyboard may block instead of giving "".
    virtual std::string PollKey() = 0;
    // The main loop calls this just before it waits for a command key, when the state is
    // settled (CurrentLine agrees with the window); a keyboard that watches the program may
    // look at it then.
    virtual void AwaitingCommand() {}
};

// The wait of a text field, the one place that takes a paste: PollKey until it gives a key
// or a paste.
inline std::string WaitForKeyOrPaste(Keyboard& keyboard) {
    for (;;) {
        std::string keyText = keyboard.PollKey();
        if (!keyText.empty()) return keyText;
    }
}

// Every other wait of the program. A paste is no key press, so it is dropped: it neither runs
// a command nor answers a question nor ends a message.
inline std::string WaitForKey(Keyboard& keyboard) {
    for (;;) {
        std::string keyText = WaitForKeyOrPaste(keyboard);
        if (!key::IsPaste(keyText)) return keyText;
    }
}

}  // namespace quilm
