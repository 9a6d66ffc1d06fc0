// Shows the virtual screen on the real terminal, sending only what changed since the last
// frame, and gives the terminal back at the end.
#pragma once

#include <termios.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/frame_encoder.h"
#include "terminal/pending_answer.h"
#include "terminal/presenter.h"
#include "terminal/slow_line.h"
#include "terminal/terminal_handover.h"
#include "terminal/terminfo_terminal.h"

namespace quilm {

class TerminalPresenter final : public Presenter {
  public:
    // Takes over the terminal of stdin and stdout: full screen, raw bytes, no echo, no cursor.
    explicit TerminalPresenter(PaletteChoice palette);
    ~TerminalPresenter();
    TerminalPresenter(const TerminalPresenter&) = delete;
    TerminalPresenter& operator=(const TerminalPresenter&) = delete;

    // Gives the terminal back as it was found (modes, cursor, colours, the user's screen) when
    // the program is stopped, dropping the keys typed at it that it has not read; where the
    // terminal has no screen of its own to go back to, the screen is left clear with the cursor
    // at the top left. Safe to call more than once.
    void Close();
    // At Quit: keys typed after the answer stay for the shell, and `screen` (the Quit screen)
    // is what a terminal without a screen of its own to go back to is left showing.
    void CloseShowing(const Screen& screen);
    void Present(const Screen& screen) override;
    void Resize() override;
    bool TooSmall() const override { return tooSmall_; }
    int OwedFrameFd() const override { return owed_ ? output_.Get() : -1; }
    bool SlowLine() const override { return backlog_.has_value(); }
    int MillisecondsToDrain() const override;
    void TerminalNamed(std::string_view nameAndVersion) override;
    int MillisecondsToAwaitAnswer() const override { return answer_.MillisecondsToAwait(); }

  private:
    termios RunningModes() const;
    // `before` goes out ahead of the bytes that leave full-screen mode.
    void GiveBack(UnreadKeys unread, const std::string& before);
    // The enter bytes have gone out, and with them the question of the terminal's name.
    void EnterSent();
    void ShowSizeMessage(int neededRows);
    // False when the terminal did not take every byte in time; a frame is owed then, unless the
    // terminal has gone.
    bool Write(const std::string& bytes);

    // Frames come from the key wait and from the timer that shows a slow operation, which may
    // overlap while a print command runs.
    std::mutex mutex_;
    termios saved_{};
    UniqueFd output_;                     // our own descriptor of the terminal, which never blocks
    std::optional<LineBacklog> backlog_;  // where the line is under 38400 baud
    TerminfoTerminal terminal_;
    // On the heap, where the pages no frame has used yet (the room for the other ways of
    // drawing one) stay untouched: on the stack every page of it is touched at start.
    std::unique_ptr<FrameEncoder> encoder_;
    bool open_ = false;
    int rows_ = kScreenRows;
    int columns_ = kScreenColumns;
    std::atomic<bool> tooSmall_{false};  // read by the key wait, set by Present
    int messageShown_ = 0;               // the rows the message on the terminal asks for, or 0
    std::atomic<bool> owed_{false};
    std::string unsentEnter_;  // the enter bytes, until they go out with the first screen (on
                               // a slow line they go at once)
    PendingAnswer answer_;
    std::string frame_;  // the bytes of the frame being sent, kept for their room
};

}  // namespace quilm
