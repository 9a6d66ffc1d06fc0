// The shell command runner: posix_spawn, a non-blocking pipe to the child's standard input, and
// short waits against one deadline, so that neither a command that never reads nor one that
// never ends can hold the program.
#include "console/command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "console/unique_fd.h"

extern char** environ;

namespace quilm {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kLongestWait{50};

// A pipe whose end in this process does not block: the write end for the command's input,
// the read end for its standard error.
struct Pipe {
    enum class OwnEnd { Write, Read };

    explicit Pipe(OwnEnd own) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        readEnd = UniqueFd(fds[0]);
        writeEnd = UniqueFd(fds[1]);
        const int ownFd = own == OwnEnd::Write ? fds[1] : fds[0];
        ::fcntl(ownFd, F_SETFL, ::fcntl(ownFd, F_GETFL) | O_NONBLOCK);
    }

    UniqueFd readEnd;
    UniqueFd writeEnd;
};

// What the command writes on its standard error, read as it comes so that the pipe never fills
// and holds the command up; only the first line that is not empty is kept, cut to a length
// that fits a message.
class ErrorLine {
  public:
    static constexpr std::size_t kLongest = 200;

    explicit ErrorLine(int fd) : fd_(fd) {}

    // -1 once every writer has closed it, so that a poll no longer wakes for it.
    int Fd() const { return ended_ ? -1 : fd_; }

    void ReadAvailable() {
        char buffer[4096];
        while (!ended_) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return;  // EAGAIN: nothing more for now
            ended_ = got == 0;
            Take(std::string_view(buffer, static_cast<std::size_t>(got)));
        }
    }

    std::string Line() const {
        std::string line = current_;
        if (line.size() == kLongest) DropCutCharacter(line);
        return WithoutTrailingBlanks(line);
    }

  private:
    // The cut may fall inside a UTF-8 character; its first bytes alone would show as escapes.
    static void DropCutCharacter(std::string& line) {
        std::size_t start = line.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(line[start]) & 0xC0) == 0x80) --start;
        const auto lead = static_cast<unsigned char>(line[start]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (line.size() - start < length) line.resize(start);
    }

    static std::string WithoutTrailingBlanks(std::string line) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        return line;
    }

    void Take(std::string_view bytes) {
        for (const char c : bytes) {
            if (done_) return;
            if (c != '\n') {
                if (current_.size() < kLongest) current_ += c;
            } else if (Line().empty()) {
                current_.clear();
            } else {
                done_ = true;
            }
        }
    }

    int fd_;
    bool ended_ = false;
    std::string current_;
    bool done_ = false;
};

// `/bin/sh -c command` with the pipes as its standard input and error and /dev/null for its
// output, every
// signal at its default action (the editor ignores SIGPIPE, and an ignored signal would stay
// ignored across exec) and none blocked. It runs in a session of its own, so that nothing it
// starts can reach the editor's terminal through /dev/tty (a spooler asking for a password,
// say), and its process group is its own. -1 when it failed.
// say), and its process group is its own. -1 when it failed, with the reason in `error`.
pid_t SpawnShell(const std::string& command, int inputFd, int errorFd, int& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t every, none;
    sigfillset(&every);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &every);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::string shell = "sh", option = "-c", line = command;
    char* argv[] = {shell.data(), option.data(), line.data(), nullptr};
    pid_t pid = -1;
    error = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The started shell. However a run ends, the child is reaped before the run returns: one still
// running then is killed with its whole process group first.
class Child {
  public:
    Child(const std::string& command, int inputFd, int errorFd)
        : pid_(SpawnShell(command, inputFd, errorFd, spawnError_)) {}
    ~Child() { KillAndReap(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    int SpawnError() const { return spawnError_; }

    // The wait status once the child has ended; nothing while it runs.
    std::optional<int> TryReap() {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        pid_ = -1;
        return status;
    }

    void KillAndReap() noexcept {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

  private:
    int spawnError_ = 0;
    pid_t pid_;
};

// Holds SIGPIPE back while writing to a command that may have stopped reading, and takes the
// one such a write raises, so that it never ends the program.
class SigpipeHeld {
  public:
    SigpipeHeld() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
    }
    ~SigpipeHeld() {
        if (!wasPending_) {
            const timespec now{};
            while (sigtimedwait(&pipeSignal_, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

  private:
    sigset_t pipeSignal_;
    sigset_t previous_;
    bool wasPending_ = false;
};

enum class Sending { Sent, Refused, TimedOut };

// What one run waits on: its deadline, the caller's check between waits and the command's
// standard error, which is read during every wait.
struct Waiting {
    SteadyClock::time_point deadline;
    const std::function<void()>& betweenWaits;
    ErrorLine& errors;
};

// One short wait for `fd` to take bytes (or just for time to pass when `fd` is -1) or for the
// command to write on its standard error; false once the deadline has passed.
bool WaitBriefly(int fd, const Waiting& waiting) {
    if (waiting.betweenWaits) waiting.betweenWaits();
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(waiting.deadline - SteadyClock::now());
    if (left.count() <= 0) return false;
    // poll skips a negative descriptor.
    pollfd watched[] = {{fd, POLLOUT, 0}, {waiting.errors.Fd(), POLLIN, 0}};
    // A signal breaking the wait off is only a shorter wait: the next call looks at it.
    ::poll(watched, 2, static_cast<int>(std::min(left, kLongestWait).count()));
    waiting.errors.ReadAvailable();
    return true;
}

Sending SendInput(int fd, std::string_view input, const Waiting& waiting) {
    SigpipeHeld held;
    while (!input.empty()) {
        const ssize_t written = ::write(fd, input.data(), input.size());
        if (written > 0) {
            input.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return Sending::Refused;  // EPIPE: the command has closed its input
        } else if (!WaitBriefly(fd, waiting)) {
            return Sending::TimedOut;
        }
    }
    return Sending::Sent;
}

std::optional<int> WaitForExit(Child& child, const Waiting& waiting) {
    for (;;) {
        if (const std::optional<int> status = child.TryReap()) return status;
        if (!WaitBriefly(-1, waiting)) return child.TryReap();
    }
}

std::string DurationText(std::chrono::milliseconds time) {
    if (time.count() % 1000 == 0) return std::to_string(time.count() / 1000) + " s";
    return std::to_string(time.count()) + " ms";
}

// What the command's own words or its wait status say of a run that failed.
std::string FailureReason(const std::string& errorLine, int status) {
    if (!errorLine.empty()) return errorLine;
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return "was ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    }
    return "ended with wait status " + std::to_string(status);
}

}  // namespace

ShellCommandRunner::ShellCommandRunner(std::chrono::milliseconds timeout,
                                       std::function<void()> betweenWaits)
    : timeout_(timeout), betweenWaits_(std::move(betweenWaits)) {}

CommandResult ShellCommandRunner::RunWithInput(const std::string& command, std::string_view input) {
    const CommandResult timedOut{CommandOutcome::TimedOut,
                                 "timed out after " + DurationText(timeout_)};
    Pipe inputPipe(Pipe::OwnEnd::Write), errorPipe(Pipe::OwnEnd::Read);
    if (!inputPipe.readEnd || !errorPipe.readEnd) {
        return {CommandOutcome::NotStarted,
                std::string("no pipe for the command: ") + std::strerror(errno)};
    }
    Child child(command, inputPipe.readEnd.Get(), errorPipe.writeEnd.Get());
    inputPipe.readEnd.Reset();
    errorPipe.writeEnd.Reset();  // the command's end of its standard error
    if (!child.Started()) {
        return {CommandOutcome::NotStarted,
                std::string("/bin/sh could not be started: ") + std::strerror(child.SpawnError())};
    }
    ErrorLine errors(errorPipe.readEnd.Get());
    const Waiting waiting{SteadyClock::now() + timeout_, betweenWaits_, errors};
    const Sending sending = SendInput(inputPipe.writeEnd.Get(), input, waiting);
    inputPipe.writeEnd.Reset();  // the end of the input
    if (sending == Sending::TimedOut) return timedOut;
    const std::optional<int> status = WaitForExit(child, waiting);
    if (!status) return timedOut;
    errors.ReadAvailable();
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        return {CommandOutcome::Failed, FailureReason(errors.Line(), *status)};
    }
    if (sending == Sending::Sent) return {CommandOutcome::Done, ""};
    const std::string said = errors.Line();
    return {CommandOutcome::InputNotTaken,
            said.empty() ? "ended before it had read all of its input" : said};
}

}  // namespace quilm
