// Running quilm on a pseudo-terminal.
#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <stdexcept>

#include "support/ordinary_user.h"
#include "support/stalled_terminal.h"

namespace quilm::test {
namespace {

// A cooked terminal with a few settings no library would choose, so that a program that only
// puts back what it thinks is usual is caught.
termios StartSettings(speed_t speed) {
    termios settings{};
    settings.c_iflag = ICRNL | IXON | IUTF8;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_cflag = CS8 | CREAD | HUPCL;
    settings.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL;
    settings.c_cc[VINTR] = 3;
    settings.c_cc[VQUIT] = 28;
    settings.c_cc[VERASE] = 8;  // not the usual 127
    settings.c_cc[VKILL] = 21;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VTIME] = 0;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VSTART] = 17;
    settings.c_cc[VSTOP] = 19;
    settings.c_cc[VSUSP] = 26;
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    return settings;
}

[[noreturn]] void RunChild(int slave, const std::filesystem::path& binary,
                           const std::filesystem::path& directory, const PtyOptions& options) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Whatever the test runner ignores or blocks (a shell's background job ignores SIGINT and
    // SIGQUIT), the program starts with the usual actions.
    for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGHUP, options.ignoreHangup ? SIG_IGN : SIG_DFL);
    // Opened while still root: the checkout may lie in a folder the ordinary user cannot reach.
    const int program = open(binary.c_str(), O_RDONLY | O_CLOEXEC);
    if (program < 0) _exit(127);
    // None of the test's own descriptors reaches the program, so that a limit on descriptors
    // counts the program's alone.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    if (options.ordinaryUser && !BecomeOrdinaryUser()) _exit(125);
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("HOME", directory.c_str(), 1);  // a rescue's state folder goes below it
    setenv("TMPDIR", directory.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");  // no settings of the user running the tests
    // The terminal is this one, whatever terminal or multiplexer the tests were started in.
    for (const char* says : {"XTERM_VERSION", "TMUX", "STY"}) unsetenv(says);
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    for (const auto& [resource, most] : options.limits) {
        const rlimit limit{most, most};
        if (setrlimit(resource, &limit) != 0) _exit(124);
    }
    char* const arguments[] = {const_cast<char*>(binary.c_str()), nullptr};
    fexecve(program, arguments, environ);
    _exit(127);
}

bool Same(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace

PtyProgram::PtyProgram(const std::filesystem::path& binary, const std::filesystem::path& directory,
                       const PtyOptions& options) {
    termios settings = StartSettings(options.lineSpeed);
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, &settings, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    tcgetattr(master_, &start_);
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
        close(master_);
        RunChild(slave_, binary, directory, options);
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    // Keys sent before the program has set up its terminal would be echoed and thrown away.
    WaitUntilQuiet();
}

PtyProgram::~PtyProgram() {
    // WaitForEnd sets child_ to -1 once the program is reaped. The check matters, because kill
    // with -1 addresses every process the caller may signal.
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

// Takes at most one chunk of 4096 bytes. False means that nothing came in time, that reading
// failed or was stopped, or that the master is closed.
bool PtyProgram::ReadSome(int timeoutMilliseconds) {
    if (master_ < 0) return false;
    if (!reading_) {
        // Polling no descriptors is a plain sleep, so callers that loop keep their pace while the
        // output is left unread.
        poll(nullptr, 0, timeoutMilliseconds);
        return false;
    }
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMilliseconds) <= 0) return false;
    char bytes[4096];
    const ssize_t n = read(master_, bytes, sizeof bytes);
    if (n <= 0) return false;
    output_.append(bytes, static_cast<std::size_t>(n));
    return true;
}

void PtyProgram::Send(const std::string& bytes) {
    std::size_t done = 0;
    // A terminal may accept only part of the bytes, so the rest is offered again from where the
    // last write stopped.
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("cannot write to the terminal");
        done += static_cast<std::size_t>(n);
    }
}

void PtyProgram::WaitUntilQuiet(std::chrono::milliseconds quiet) {
    // Every chunk starts the quiet time afresh, so a program that never stops writing would hold
    // the test here without this limit.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadSome(static_cast<int>(quiet.count())) && std::chrono::steady_clock::now() < limit) {
    }
}

bool PtyProgram::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > until) return false;
        ReadSome(10);
    }
    return true;
}

void PtyProgram::Signal(int number) {
    kill(child_, number);
}

void PtyProgram::Resize(int columns, int rows) {
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0,
                       0};
    ioctl(master_, TIOCSWINSZ, &size);
    // The kernel tells only the terminal's foreground process group; the program is told here.
    kill(child_, SIGWINCH);
}

std::optional<ProgramEnd> PtyProgram::WaitForEnd(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Reading goes on during the wait, because a program blocked on a full terminal could
        // never reach its end.
        ReadSome(10);
        int status = 0;
        rusage usage{};
        if (wait4(child_, &status, WNOHANG, &usage) == child_) {
            child_ = -1;
            // Output written just before the end may still be in the terminal. Our open slave
            // keeps it readable, and a zero timeout stops the loop as soon as nothing is left.
            while (ReadSome(0)) {
            }
            const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
            return ProgramEnd{status, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
        }
        if (std::chrono::steady_clock::now() > until) return std::nullopt;
    }
}

void PtyProgram::HangUp() {
    close(master_);
    // The -1 keeps the destructor from closing a descriptor number that may belong to something
    // else by then.
    master_ = -1;
    close(slave_);
    slave_ = -1;
}

void PtyProgram::StopReading() {
    reading_ = false;
    FillTerminal(slave_);
}

void PtyProgram::PauseOutput() {
    tcflow(slave_, TCOOFF);
}

bool PtyProgram::KeysTaken() {
    // 1000 rounds of 10 ms make the 10 seconds. A failed ioctl does not count as taken.
    for (int waited = 0; waited < 1000; ++waited) {
        int unread = 0;
        if (ioctl(slave_, FIONREAD, &unread) == 0 && unread == 0) return true;
        poll(nullptr, 0, 10);
    }
    return false;
}

bool PtyProgram::KeysWaiting(int count) {
    for (int waited = 0; waited < 1000; ++waited) {
        // A failed query gives -1, which is below any count of 0 or more, so it is never mistaken
        // for waiting keys.
        if (UnreadBytes() >= count) return true;
        poll(nullptr, 0, 10);
    }
    return false;
}

int PtyProgram::UnreadBytes() const {
    int unread = 0;
    return ioctl(slave_, FIONREAD, &unread) == 0 ? unread : -1;
}

termios PtyProgram::SettingsNow() const {
    termios now{};
    tcgetattr(slave_ >= 0 ? slave_ : master_, &now);
    return now;
}

std::string SanitizerOptionsWithAShimFirst() {
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string before = given != nullptr && *given != '\0' ? std::string(given) + ":" : "";
    return before + "verify_asan_link_order=0";
}

bool LineDrawingSetOn(const std::string& written) {
    const auto lastAt = [&written](const char* sequence) {
        const std::size_t at = written.rfind(sequence);
        return at == std::string::npos ? -1 : static_cast<long>(at);
    };
    return std::max(lastAt("\x1b(0"), lastAt("\x0e")) > std::max(lastAt("\x1b(B"), lastAt("\x0f"));
}

std::string TerminalLeftBroken(const PtyProgram& program) {
    if (!Same(program.SettingsNow(), program.SettingsAtStart())) {
        return "the terminal settings (termios) differ from those at the start";
    }
    const std::string& out = program.Output();
    // The last setting of each private mode must be its usual one: 7 (wrap at the margin) and
    // 25 (cursor shown) set, every other one (alternate screen, keypad, mouse, paste) reset.
    std::map<int, char> last;
    static const std::regex kPrivateMode("\x1b\\[\\?([0-9;]+)([hl])");
    for (std::sregex_iterator m(out.begin(), out.end(), kPrivateMode), end; m != end; ++m) {
        const std::string numbers = (*m)[1];
        std::size_t at = 0;
        while (at < numbers.size()) {
            const std::size_t next = numbers.find(';', at);
            last[std::stoi(numbers.substr(at, next - at))] = (*m)[2].str()[0];
            at = next == std::string::npos ? numbers.size() : next + 1;
        }
    }
    for (const auto& [mode, setting] : last) {
        const char usual = mode == 7 || mode == 25 ? 'h' : 'l';
        if (setting != usual) return "private mode " + std::to_string(mode) + " left " + setting;
    }
    if (last.count(25) == 0) return "the cursor was never shown again";
    if (out.find("\x1b=") != std::string::npos && out.rfind("\x1b>") < out.rfind("\x1b=")) {
        return "the keypad was left in application mode";
    }
    if (LineDrawingSetOn(out)) return "the line-drawing set was left on";
    // The last change of colours must be back to the plain ones.
    static const std::regex kColours("\x1b\\[([0-9;]*)m");
    std::string lastColours = "none";
    for (std::sregex_iterator m(out.begin(), out.end(), kColours), end; m != end; ++m) {
        lastColours = (*m)[1];
    }
    if (lastColours != "" && lastColours != "0" && lastColours != "none" &&
        lastColours != "39;49") {
        return "the last colours written were \\e[" + lastColours + "m";
    }
    return "";
}

}  // namespace quilm::test
