// The keyboard of the real terminal: reads raw bytes, decodes them into key texts, and shows
// the screen whenever it has to wait for the user.
#pragma once

#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "terminal/key_decoder.h"
#include "terminal/presenter.h"
#include "terminal/stop_signals.h"

namespace quilm {

// Thrown by PollKey when the user leaves at the size message: the program ends as on a hang-up,
// by the user's own choice.
struct LeftAtSizeMessage : InputEnded {};

class TerminalKeyboard final : public Keyboard {
  public:
    // `escTimeout`: how many milliseconds a lone Esc waits for the rest of a key.
    TerminalKeyboard(int inputFd, const Screen& screen, Presenter& presenter, SignalPipe& signals,
                     int escTimeout = kEscTimeoutMilliseconds);

    // A key already decoded comes at once. Otherwise the screen is presented (so a burst of
    // typed keys draws no frames in between) and the call blocks until a key, a resize or a
    // stop signal. Throws StopSignal for a stop signal, InputEnded when the terminal is gone,
    // LeftAtSizeMessage for Esc, Ctrl+C or q at the size message.
    std::string PollKey() override;

    // Takes the signals that came: throws StopSignal for a stop signal, follows a resize, and
    // stops for a stop from outside that its handler passed on. Also for work that blocks
    // outside a key wait, such as a print command.
    void TakeSignals();

    // Before the terminal is given back: the answer to the question of the terminal's name,
    // while it may still come (as long as the presenter allows, and not at all once it has
    // come), is read away here rather than reach the shell. One byte at a time, so that keys
    // typed after it stay for the shell; keys that came before it are dropped, as keys read
    // with the last key are. Never throws.
    void ReadAwayTerminalAnswer();

  private:
    enum class Woken { TimedOut, Input, Other };
    // Keys typed at the size message would act blindly on the screen: all but its way out are
    // dropped.
    void TakeKeysAtSizeMessage();
    // On a slow line: true when the frame waits, for keys typed ahead (read now) or for the
    // terminal to take the frames already sent.
    bool HoldFrameForSlowLine();
    // Decodes what input is waiting; false when there was none.
    bool ReadWaitingInput();
    // Waits for the next input, or a signal, or room on a stalled terminal.
    void WaitForKey();
    // Reads and decodes the input that is there, or with `untilSignalled` waits for it until a
    // signal comes.
    void ReadInput(bool untilSignalled = false);
    // Waits for input or a signal, and with `forRoom` for room on a terminal that is owed a
    // frame, at most `milliseconds` (-1: no limit).
    Woken Wait(int milliseconds, bool forRoom = false);

    int inputFd_;
    const Screen& screen_;
    Presenter& presenter_;
    SignalPipe& signals_;
    int escTimeout_;
    KeyDecoder decoder_;
    // More input may have come while the last keys were handled: a single key read alone
    // leaves nothing behind it nearly always, and the wait finds what came all the same.
    bool moreMayWait_ = true;
    // Whether a read of the terminal waits for input; when not, poll waits instead.
    bool readBlocks_ = true;
};

}  // namespace quilm
