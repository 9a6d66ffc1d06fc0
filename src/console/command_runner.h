// Commands the user chose, run through the system shell with bytes on their standard input: the
// way a print command reaches the spooler.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace quilm {

enum class CommandOutcome {
    Done,           // it read all of the input and exited with status 0
    NotStarted,     // the shell could not be started
    Failed,         // it exited with another status or was killed
    InputNotTaken,  // it exited with status 0 before reading all of the input
    TimedOut,       // it was still running at the deadline, and was killed
};

struct CommandResult {
    CommandOutcome outcome = CommandOutcome::Done;
    // Why a run that is not Done failed, in words for the user: the first line the command
    // wrote on its standard error, else its exit status, its signal or the time-out.
    std::string reason;
};

class CommandRunner {
  public:
    virtual ~CommandRunner() = default;
    // Runs `command` with `input` on its standard input and returns once it has ended. What it
    // writes on its standard output is thrown away, and of its standard error only the first
    // line is kept.
    virtual CommandResult RunWithInput(const std::string& command, std::string_view input) = 0;
};

// Runs a command as `/bin/sh -c command` in a session and process group of its own, without the
// editor's terminal, so that on a time-out or a stop the whole group can be killed; the child is
// always reaped before a run returns.
class ShellCommandRunner final : public CommandRunner {
  public:
    // `betweenWaits` is called before every wait (none lasts longer than a twentieth of a
    // second) and when a signal breaks one off; it may throw to abandon the run, which kills
    // the command and reaps it on the way out.
    explicit ShellCommandRunner(std::chrono::milliseconds timeout,
                                std::function<void()> betweenWaits = {});

    CommandResult RunWithInput(const std::string& command, std::string_view input) override;

  private:
    std::chrono::milliseconds timeout_;
    std::function<void()> betweenWaits_;
};

}  // namespace quilm
