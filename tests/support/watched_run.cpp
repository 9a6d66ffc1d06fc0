// The whole program on one thread, checked at every key.
#include "support/watched_run.h"

#include "console/keys.h"
#include "loop/startup.h"
#include "support/state_invariants.h"

namespace quilm::test {

// Runs the program with a keyboard that inspects the state each time a key is asked for, so a
// fault is reported right after the key that caused it. AwaitingCommand announces a command wait,
// and the next PollKey uses that notice to compare stack depths. When the source has no more keys,
// InputEnded unwinds the program and Run turns it into false.
WatchingKeyboard::WatchingKeyboard(KeySource source, char foreignMark)
    : source_(std::move(source)), foreignMark_(foreignMark) {}

void WatchingKeyboard::Fault(const std::string& what) const {
    throw StateFault("after key " + std::to_string(keysGiven_) + " (" + key::KeyName(lastKey_) +
                     "): " + what);
}

std::string WatchingKeyboard::PollKey() {
    // Set before the source is called, so the source can ask which kind of key is wanted.
    pollingForCommand_ = commandWait_;
    if (commandWait_) {
        // The notice counts for one poll only; later polls may come from deeper calls.
        commandWait_ = false;
        CheckStackDepth(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    }
    if (state_ != nullptr) {
        const std::string broken = BrokenInvariant(*state_, foreignMark_);
        if (!broken.empty()) Fault(broken);
    }
    std::optional<std::string> key = source_();
    if (!key) throw InputEnded();
    ++keysGiven_;
    lastKey_ = *key;
    return *key;
}

void WatchingKeyboard::AwaitingCommand() {
    ++commandWaits_;
    commandWait_ = true;
    if (state_ == nullptr) return;
    const std::string broken = BrokenInvariantAtCommand(*state_, foreignMark_);
    if (!broken.empty()) Fault(broken);
}

// The main loop is flat, so every wait for a command key happens at the same stack depth.
void WatchingKeyboard::CheckStackDepth(std::uintptr_t frame) {
    // Zero means no wait has been measured yet; the first one sets the depth for all later ones.
    if (commandFrame_ == 0) commandFrame_ = frame;
    if (frame != commandFrame_) {
        Fault("the main loop waits " + std::to_string(static_cast<long>(commandFrame_ - frame)) +
              " bytes deeper in the stack than at its first wait");
    }
}

WatchedRun::WatchedRun(WatchingKeyboard::KeySource source, char foreignMark)
    : keyboard(std::move(source), foreignMark),
      files(directory.Path()),
      printer(files),
      program{Console{screen, keyboard, clock, files, printer}, ProgramState{}} {
    // The keyboard is built before the program, so it can be given the state only here. Until then
    // its state pointer is null and the checks are skipped.
    keyboard.Watch(program.state);
}

bool WatchedRun::Run() {
    try {
        RunProgram(program);
        return true;
    } catch (const InputEnded&) {
        return false;
    }
}

}  // namespace quilm::test
