// The presenter: terminal modes, the size of the terminal, and writing what the frame encoder
// makes of each screen.
#include "terminal/terminal_presenter.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "terminal/fatal_signals.h"
#include "terminal/size_message.h"
#include "terminal/slow_line.h"
#include "terminal/suspend_signal.h"
#include "terminal/terminal_handover.h"

namespace quilm {
namespace {

bool UnicodeLocale() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

TerminalPresenter::TerminalPresenter(PaletteChoice palette)
    : terminal_(LoadTerminfoTerminal(UnicodeLocale(), palette)) {
    tcgetattr(STDIN_FILENO, &saved_);
    if (const int baud = SlowBaudOf(cfgetospeed(&saved_)); baud > 0) backlog_.emplace(baud);
    output_ = OpenOwnOutput(STDOUT_FILENO);
    if (!output_) throw TerminalUnusable("cannot write to the terminal");
    encoder_ = std::make_unique<FrameEncoder>(terminal_.capabilities);
    const std::string leave = terminal_.plain + terminal_.leave;
    KeepTerminalHandover({.inputFd = STDIN_FILENO,
                          .outputFd = output_.Get(),
                          .leave = leave,
                          .enter = terminal_.enter,
                          .saved = saved_,
                          .running = RunningModes()});
    open_ = true;
    ArmFatalSignalRestore();
    ArmSuspendRestore();
    TakeTerminal(false);
    // The question goes once, not with the enter bytes a resumed program sends again.
    unsentEnter_ = terminal_.enter + terminal_.nameQuestion;
    // On a slow line the first screen waits its turn like any other, behind these bytes,
    // so that keys typed while they travel leave it unsent when they change it.
    if (backlog_) {
        Write(unsentEnter_);
        EnterSent();
    }
    Resize();
}

// Every byte as typed: no signals from Ctrl+C, no flow control, no line-end translation either
// way, so that a line feed sent to move the cursor down does only that. The frames go out with
// no output processing at all, so the system passes them on without a look at each byte.
termios TerminalPresenter::RunningModes() const {
    termios modes = saved_;
    modes.c_iflag &=
        ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

TerminalPresenter::~TerminalPresenter() {
    Close();
}

// A terminal may have no screen of its own to go back to, or have it switched off (as a
// multiplexer may), whatever its entry says: what the program showed is cleared in either case,
// so the shell's prompt comes at the top left of a clear screen.
void TerminalPresenter::Close() {
    const TerminalCapabilities& t = terminal_.capabilities;
    GiveBack(UnreadKeys::Dropped, terminal_.plain + t.clear);
}

void TerminalPresenter::CloseShowing(const Screen& screen) {
    {
        // The Quit screen is blank: one clear draws it, where erasing row by row would not.
        const std::lock_guard lock(mutex_);
        encoder_->Invalidate(rows_, columns_);
    }
    Present(screen);
    GiveBack(UnreadKeys::Kept, "");
}

void TerminalPresenter::GiveBack(UnreadKeys unread, const std::string& before) {
    const std::lock_guard lock(mutex_);
    if (!open_) return;
    open_ = false;
    DisarmFatalSignalRestore();
    DisarmSuspendRestore();
    GiveTerminalBack(unread, before);
    ForgetTerminalHandover();
}

void TerminalPresenter::Resize() {
    const std::lock_guard lock(mutex_);
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        columns_ = size.ws_col;
    } else if (terminal_.height > 0 && terminal_.width > 0) {
        rows_ = terminal_.height;
        columns_ = terminal_.width;
    }
    messageShown_ = 0;
    // The terminal may have moved what it showed: the next frame paints it all afresh.
    encoder_->Invalidate(rows_, columns_);
}

void TerminalPresenter::Present(const Screen& screen) {
    const std::lock_guard lock(mutex_);
    if (!open_) return;
    // Rows the terminal does not have may stay unseen while they hold only blanks; a terminal
    // large enough needs no look at them.
    const bool large = rows_ >= kScreenRows && columns_ >= kNeededColumns;
    const int holding = large ? 0 : RowsHoldingText(screen, terminal_.capabilities.glyphs);
    tooSmall_ = columns_ < kNeededColumns || holding > rows_;
    if (tooSmall_) {
        ShowSizeMessage(std::max(holding, kFewestRows));
        return;
    }
    if (std::exchange(messageShown_, 0) != 0) encoder_->Invalidate(rows_, columns_);
    // A frame the terminal took only in part is no longer what it shows: the next is whole.
    frame_.assign(unsentEnter_);
    EnterSent();
    encoder_->Encode(screen, frame_);
    if (!frame_.empty() && !Write(frame_)) encoder_->Invalidate(rows_, columns_);
}

void TerminalPresenter::ShowSizeMessage(int neededRows) {
    if (messageShown_ == neededRows) return;
    messageShown_ = neededRows;
    const TerminalCapabilities& t = terminal_.capabilities;
    std::string bytes = unsentEnter_ + terminal_.plain + t.hideCursor + t.clear;
    EnterSent();
    const std::vector<std::string> lines = SizeMessageLines(rows_, columns_, neededRows);
    const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
        const int width = static_cast<int>(lines[i].size());
        const int left = std::max(0, (columns_ - width) / 2);
        bytes += t.moveTo(top + static_cast<int>(i), left);
        bytes += lines[i].substr(0, static_cast<std::size_t>(columns_ - left));
    }
    if (!Write(bytes)) messageShown_ = 0;
    encoder_->Invalidate(rows_, columns_);
}

void TerminalPresenter::EnterSent() {
    if (!unsentEnter_.empty() && !terminal_.nameQuestion.empty()) {
        answer_.Asked();
        DeferSuspendsFor(kAnswerAwaitedMilliseconds);
    }
    unsentEnter_.clear();
}

void TerminalPresenter::TerminalNamed(std::string_view nameAndVersion) {
    DeferSuspendsFor(0);  // nothing more is on its way
    const std::lock_guard lock(mutex_);
    if (AnswerRepeatsAnyGlyph(terminal_, nameAndVersion)) encoder_->RepeatAnyGlyph();
    if (AnswerKeepsSavedCursorApart(terminal_, nameAndVersion))
        encoder_->UseSavedCursor(terminal_.saveCursor, terminal_.restoreCursor);
}

// A serial line says what it still holds; the time of what was written covers a line that
// takes the bytes at once and carries them on at its speed elsewhere.
int TerminalPresenter::MillisecondsToDrain() const {
    if (!backlog_) return 0;
    int queued = 0;
    const bool told = ioctl(output_.Get(), TIOCOUTQ, &queued) == 0 && queued > 0;
    const int held = told ? backlog_->MillisecondsFor(static_cast<std::size_t>(queued)) : 0;
    return std::max(held, backlog_->MillisecondsToDrain());
}

// A terminal that has gone, or that takes nothing for a while, gets no more of these bytes; the
// keyboard finds out at its next read whether it has gone.
bool TerminalPresenter::Write(const std::string& bytes) {
    const bool whole = WriteAllSignalSafe(output_.Get(), bytes.data(), bytes.size());
    // All of them, even when some did not go: a line that stopped taking bytes is busy anyway.
    if (backlog_) backlog_->Wrote(bytes.size());
    pollfd output{output_.Get(), POLLOUT, 0};
    const bool gone = !whole && poll(&output, 1, 0) > 0 && (output.revents & (POLLERR | POLLHUP));
    owed_ = !whole && !gone;
    return whole;
}

}  // namespace quilm
