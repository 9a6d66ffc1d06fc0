// The keyboard of the Windows console: shows the screen before each wait, then waits for a key
// or for the console to close.
#pragma once

#include <windows.h>

#include <deque>
#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "windows/close_watch.h"
#include "windows/console_keys.h"
#include "windows/console_presenter.h"

namespace quilm {

// Thrown by PollKey when the user leaves at the size message: the program ends as on a hang-up,
// by the user's own choice.
struct SizeMessageLeft : InputEnded {};

class ConsoleKeyboard final : public Keyboard {
  public:
    ConsoleKeyboard(HANDLE input, const Screen& screen, ConsolePresenter& presenter,
                    const ConsoleCloseWatch& closing)
        : input_(input), screen_(screen), presenter_(presenter), closing_(closing) {}

    // Blocks until a key comes; throws ConsoleClosing once the console closes, InputEnded when
    // the console can no longer be read, and SizeMessageLeft for Esc, Ctrl+C or q at the size
    // message, where every other key would act blindly on the screen and is dropped.
    std::string PollKey() override;

  private:
    std::string NextKey();
    void ReadEvents();

    HANDLE input_;
    const Screen& screen_;
    ConsolePresenter& presenter_;
    const ConsoleCloseWatch& closing_;
    ConsoleKeyTranslator translator_;
    std::deque<std::string> keys_;
};

}  // namespace quilm
