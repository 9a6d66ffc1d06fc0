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

class TerminalKeyboard final : public Keyboard {
  public:
    // `escTimeout`: how many milliseconds a lone Esc waits for the rest of a key.
    TerminalKeyboard(int inputFd, const Screen& screen, Presenter& presenter, SignalPipe& signals,
                     int escTimeout = kEscTimeoutMilliseconds);

    // A key already decoded comes at once. Otherwise the screen is presented (so a burst of
    // typed keys draws no frames in between) and the call blocks until a key, a resize or a
    // stop signal. Throws StopSignal for a stop signal, InputEnded when the terminal is gone.
    std::string PollKey() override;

    // Takes the signals that came: throws StopSignal for a stop signal, follows a resize. Also
    // for work that blocks outside a key wait, such as a print command.
    void TakeSignals();

  private:
    // Decodes what input is waiting; false when there was none.
    bool ReadWaitingInput();
    // Waits for input or a signal, and with `forRoom` for room on a terminal that is owed a
    // frame; false when `milliseconds` passed first (-1: no limit).
    bool Wait(int milliseconds, bool forRoom = false);

    int inputFd_;
    const Screen& screen_;
    Presenter& presenter_;
    SignalPipe& signals_;
    int escTimeout_;
    KeyDecoder decoder_;
};

}  // namespace quilm
