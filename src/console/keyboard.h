// The keyboard as the program sees it: key texts, one at a time.
#pragma once

#include <stdexcept>
#include <string>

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

// Every wait of the program: PollKey until it gives a key.
inline std::string WaitForKey(Keyboard& keyboard) {
    for (;;) {
        std::string key = keyboard.PollKey();
        if (!key.empty()) return key;
    }
}

}  // namespace quilm
