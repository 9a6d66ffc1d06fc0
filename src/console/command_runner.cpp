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
#include <optional>

#include "console/unique_fd.h"

extern char** environ;

namespace quilm {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kLongestWait{50};

struct InputPipe {
    InputPipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        readEnd = UniqueFd(fds[0]);
        writeEnd = UniqueFd(fds[1]);
        ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    }

    UniqueFd readEnd;
    UniqueFd writeEnd;
};

// `/bin/sh -c command` with the pipe as its standard input and /dev/null for its output, every
// signal at its default action (the editor ignores SIGPIPE, and an ignored signal would stay
// ignored across exec) and none blocked. It runs in a session of its own, so that nothing it
// starts can reach the editor's terminal through /dev/tty (a spooler asking for a password,
// say), and its process group is its own. -1 when it failed.
pid_t SpawnShell(const std::string& command, int inputFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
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
    const int error = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The started shell. However a run ends, the child is reaped before the run returns: one still
// running then is killed with its whole process group first.
class Child {
  public:
    Child(const std::string& command, int inputFd) : pid_(SpawnShell(command, inputFd)) {}
    ~Child() { KillAndReap(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }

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

// One short wait for `fd` to take bytes (or just for time to pass when `fd` is -1); false once
// the deadline has passed.
bool WaitBriefly(int fd, SteadyClock::time_point deadline,
                 const std::function<void()>& betweenWaits) {
    if (betweenWaits) betweenWaits();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, POLLOUT, 0};
    // A signal breaking the wait off is only a shorter wait: the next call looks at it.
    ::poll(fd >= 0 ? &watched : nullptr, fd >= 0 ? 1 : 0,
           static_cast<int>(std::min(left, kLongestWait).count()));
    return true;
}

Sending SendInput(int fd, std::string_view input, SteadyClock::time_point deadline,
                  const std::function<void()>& betweenWaits) {
    SigpipeHeld held;
    while (!input.empty()) {
        const ssize_t written = ::write(fd, input.data(), input.size());
        if (written > 0) {
            input.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return Sending::Refused;  // EPIPE: the command has closed its input
        } else if (!WaitBriefly(fd, deadline, betweenWaits)) {
            return Sending::TimedOut;
        }
    }
    return Sending::Sent;
}

std::optional<int> WaitForExit(Child& child, SteadyClock::time_point deadline,
                               const std::function<void()>& betweenWaits) {
    for (;;) {
        if (const std::optional<int> status = child.TryReap()) return status;
        if (!WaitBriefly(-1, deadline, betweenWaits)) return child.TryReap();
    }
}

}  // namespace

ShellCommandRunner::ShellCommandRunner(std::chrono::milliseconds timeout,
                                       std::function<void()> betweenWaits)
    : timeout_(timeout), betweenWaits_(std::move(betweenWaits)) {}

CommandOutcome ShellCommandRunner::RunWithInput(const std::string& command,
                                                std::string_view input) {
    const auto deadline = SteadyClock::now() + timeout_;
    InputPipe pipe;
    if (!pipe.readEnd) return CommandOutcome::NotStarted;
    Child child(command, pipe.readEnd.Get());
    pipe.readEnd.Reset();
    if (!child.Started()) return CommandOutcome::NotStarted;
    const Sending sending = SendInput(pipe.writeEnd.Get(), input, deadline, betweenWaits_);
    pipe.writeEnd.Reset();  // the end of the input
    if (sending == Sending::TimedOut) return CommandOutcome::TimedOut;
    const std::optional<int> status = WaitForExit(child, deadline, betweenWaits_);
    if (!status) return CommandOutcome::TimedOut;
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return CommandOutcome::Failed;
    return sending == Sending::Sent ? CommandOutcome::Done : CommandOutcome::InputNotTaken;
}

}  // namespace quilm
