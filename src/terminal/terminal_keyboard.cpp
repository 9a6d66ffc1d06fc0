// The key wait of the real terminal: a read of the terminal that a signal breaks off, or a poll
// on the terminal and on the signal pipe where a timer or a stalled terminal needs one.
#include "terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "console/keys.h"
#include "terminal/suspend_signal.h"

namespace quilm {

TerminalKeyboard::TerminalKeyboard(int inputFd, const Screen& screen, Presenter& presenter,
                                   SignalPipe& signals, int escTimeout)
    : inputFd_(inputFd),
      screen_(screen),
      presenter_(presenter),
      signals_(signals),
      escTimeout_(escTimeout) {}

namespace {

// A read this long may have left more input behind: longer than any one key sequence.
constexpr ssize_t kOneKeyAtMost = 8;
// A frame held back for a slow line looks again this often at most, for keys and signals.
constexpr int kLongestDrainWait = 100;

}  // namespace

// One wait and one read for each key typed at a human pace.
std::string TerminalKeyboard::PollKey() {
    for (;;) {
        TakeSignals();
        if (const auto name = decoder_.TakeTerminalName()) presenter_.TerminalNamed(*name);
        if (presenter_.TooSmall()) TakeKeysAtSizeMessage();
        if (decoder_.HasKey()) return decoder_.TakeKey();
        if (moreMayWait_ && ReadWaitingInput()) continue;
        if (decoder_.Pending()) {
            const Woken woken = Wait(decoder_.IdleTimeout(escTimeout_));
            if (woken == Woken::Input)
                ReadInput();
            else if (woken == Woken::TimedOut)
                decoder_.InputIdle();
            continue;
        }
        if (presenter_.SlowLine() && HoldFrameForSlowLine()) continue;
        presenter_.Present(screen_);
        WaitForKey();
    }
}

// With no timer pending and no frame owed, the read itself is the wait: a key costs one system
// call fewer.
void TerminalKeyboard::WaitForKey() {
    if (readBlocks_ && presenter_.OwedFrameFd() < 0 && signals_.CanBreakOffReads())
        ReadInput(true);
    else if (Wait(-1, true) == Woken::Input)
        ReadInput();
}

// The screens that keys typed ahead would change, and those that would come faster than the
// terminal takes them, are never seen: only the newest is sent, once the last one is through.
bool TerminalKeyboard::HoldFrameForSlowLine() {
    if (ReadWaitingInput()) return true;
    const int drain = presenter_.MillisecondsToDrain();
    if (drain <= 0) return false;
    if (Wait(std::min(drain, kLongestDrainWait)) == Woken::Input) ReadInput();
    return true;
}

void TerminalKeyboard::TakeKeysAtSizeMessage() {
    while (decoder_.HasKey()) {
        const std::string keyText = decoder_.TakeKey();
        if (keyText == key::Esc || keyText == "\x03" || keyText == "q" || keyText == "Q")
            throw LeftAtSizeMessage();
    }
}

void TerminalKeyboard::TakeSignals() {
    const SignalPipe::Received received = signals_.Drain();
    if (received.stop != 0) throw StopSignal(received.stop);
    if (received.suspended) {
        ReadAwayTerminalAnswer();
        SuspendNow();
    }
    if (received.resized) presenter_.Resize();
}

void TerminalKeyboard::ReadAwayTerminalAnswer() {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(presenter_.MillisecondsToAwaitAnswer());
    const std::size_t keysBefore = decoder_.KeyCount();
    while (!decoder_.ReplyOver()) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd input{inputFd_, POLLIN, 0};
        const int ready = poll(&input, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (input.revents & POLLNVAL)) break;
        unsigned char byte = 0;
        const ssize_t n = read(inputFd_, &byte, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the terminal has gone
        decoder_.Feed(byte);
    }
    // Typed for the program before it left, as those a stop drops were: none is acted on after
    // a continue.
    decoder_.DropKeysAfter(keysBefore);
}

bool TerminalKeyboard::ReadWaitingInput() {
    pollfd input{inputFd_, POLLIN, 0};
    moreMayWait_ = false;
    if (poll(&input, 1, 0) <= 0) return false;
    if (input.revents & POLLNVAL) throw InputEnded();
    ReadInput();
    return true;
}

void TerminalKeyboard::ReadInput(bool untilSignalled) {
    char bytes[4096];
    const ssize_t n = untilSignalled ? signals_.ReadUntilSignalled(inputFd_, bytes, sizeof bytes)
                                     : read(inputFd_, bytes, sizeof bytes);
    if (n > 0) {
        decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
        // A full buffer leaves the rest of the same burst for the next read.
        if (static_cast<std::size_t>(n) < sizeof bytes) decoder_.ReadEnded();
        moreMayWait_ = n > kOneKeyAtMost;
        return;
    }
    if (n < 0 && errno == EINTR) return;
    // A terminal that does not block (as another program may leave it) is waited for by poll.
    if (n < 0 && errno == EAGAIN) {
        readBlocks_ = false;
        return;
    }
    // End of file, or EIO from a terminal that has hung up: no key will ever come.
    throw InputEnded();
}

TerminalKeyboard::Woken TerminalKeyboard::Wait(int milliseconds, bool forRoom) {
    // Room on a stalled terminal ends the wait after a frame, so the screen is sent whole again
    // without waiting for a key (a negative descriptor is passed over).
    pollfd fds[3] = {{inputFd_, POLLIN, 0},
                     {signals_.ReadFd(), POLLIN, 0},
                     {forRoom ? presenter_.OwedFrameFd() : -1, POLLOUT, 0}};
    const int ready = poll(fds, 3, milliseconds);
    if (ready == 0) return Woken::TimedOut;
    if (ready > 0 && (fds[0].revents & POLLNVAL)) throw InputEnded();
    // An interrupted wait counts as woken: the loop looks again.
    return ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ? Woken::Input
                                                                        : Woken::Other;
}

}  // namespace quilm
