// The presenter: terminal modes, the size of the terminal, and writing what the frame encoder
// makes of each screen.
#include "terminal/terminal_presenter.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "terminal/fatal_signals.h"
#include "terminal/size_message.h"
#include "terminal/suspend_signal.h"

namespace quilm {
namespace {

bool UnicodeLocale() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

TerminalPresenter::TerminalPresenter() : terminal_(LoadTerminfoTerminal(UnicodeLocale())) {
    tcgetattr(STDIN_FILENO, &saved_);
    encoder_.emplace(terminal_.capabilities);
    open_ = true;
    const termios running = SetInputModes();
    // The bytes that undo full-screen mode, for the handlers that cannot build them.
    ArmFatalSignalRestore(terminal_.plain + terminal_.leave, saved_);
    ArmSuspendRestore(terminal_.plain + terminal_.leave, terminal_.enter, saved_, running);
    Write(terminal_.enter);
    Resize();
}

// Every byte as typed: no signals from Ctrl+C, no flow control, no line-end translation either
// way, so that a line feed sent to move the cursor down does only that.
termios TerminalPresenter::SetInputModes() {
    termios modes = saved_;
    modes.c_iflag &=
        ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONOCR | ONLRET);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    return modes;
}

void TerminalPresenter::Close() {
    if (!open_) return;
    open_ = false;
    DisarmFatalSignalRestore();
    DisarmSuspendRestore();
    // Without an alternate screen the shell's prompt comes on the last row.
    Write(terminal_.plain + terminal_.moveTo(rows_ - 1, 0) + terminal_.leave);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
}

void TerminalPresenter::CloseShowing(const Screen& screen) {
    if (!terminal_.alternateScreen) Present(screen);
    Close();
}

void TerminalPresenter::Resize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        columns_ = size.ws_col;
    } else if (terminal_.height > 0 && terminal_.width > 0) {
        rows_ = terminal_.height;
        columns_ = terminal_.width;
    }
    tooSmall_ = rows_ < kNeededRows || columns_ < kNeededColumns;
    messageShown_ = false;
    // The terminal may have moved what it showed: the next frame paints it all afresh.
    encoder_->Invalidate(rows_);
}

void TerminalPresenter::Present(const Screen& screen) {
    if (!open_) return;
    if (tooSmall_) {
        ShowSizeMessage();
        return;
    }
    Write(encoder_->Encode(screen));
}

void TerminalPresenter::ShowSizeMessage() {
    if (messageShown_) return;
    messageShown_ = true;
    const TerminalCapabilities& t = terminal_.capabilities;
    std::string bytes = terminal_.plain + t.hideCursor + t.clear;
    const std::vector<std::string> lines = SizeMessageLines(rows_, columns_);
    const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
        const int width = static_cast<int>(lines[i].size());
        const int left = std::max(0, (columns_ - width) / 2);
        bytes += t.moveTo(top + static_cast<int>(i), left);
        bytes += lines[i].substr(0, static_cast<std::size_t>(columns_ - left));
    }
    Write(bytes);
    encoder_->Invalidate(rows_);
}

// A terminal that has gone takes nothing more; the keyboard finds out at its next read.
void TerminalPresenter::Write(const std::string& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
    }
}

}  // namespace quilm
