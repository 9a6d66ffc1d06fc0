// The whole program on one thread with a keyboard that checks the state at every key: for the
// soak and the fuzz targets, which feed it far more keys than a test would type.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "shell/program.h"
#include "support/scripted_keyboard.h"
#include "support/temp_directory.h"

namespace quilm::test {

// Thrown from the keyboard when the state breaks a rule; says which rule, after which key.
struct StateFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class WatchingKeyboard final : public Keyboard {
  public:
    // The next key, or nothing when the keys have run out.
    using KeySource = std::function<std::optional<std::string>()>;

    WatchingKeyboard(KeySource source, char foreignMark);
    void Watch(const ProgramState& state) { state_ = &state; }

    // Checks the state the last key left, then gives the next key; InputEnded when none is left.
    std::string PollKey() override;
    // Checks CurrentLine too; the PollKey that follows records how deep the stack is.
    void AwaitingCommand() override;

    long KeysGiven() const { return keysGiven_; }
    // Whether the key being asked for is a command key of the main loop.
    bool PollingForCommand() const { return pollingForCommand_; }
    long CommandWaits() const { return commandWaits_; }

  private:
    [[noreturn]] void Fault(const std::string& what) const;
    void CheckStackDepth(std::uintptr_t frame);

    KeySource source_;
    char foreignMark_;
    const ProgramState* state_ = nullptr;
    long keysGiven_ = 0;
    std::string lastKey_;
    long commandWaits_ = 0;
    bool commandWait_ = false;
    bool pollingForCommand_ = false;
    std::uintptr_t commandFrame_ = 0;
};

class WatchedRun {
  public:
    explicit WatchedRun(WatchingKeyboard::KeySource source, char foreignMark = 0);

    // The whole program from the title screen: true when Quit ended it, false when the keys
    // ran out. A StateFault or any failure that escapes the program goes on to the caller.
    bool Run();

    TempDirectory directory;
    Screen screen;
    WatchingKeyboard keyboard;
    FixedClock clock;
    FileServices files;
    PrinterPort printer;
    Program program;
};

}  // namespace quilm::test
