// The shell command runner against real commands: what each ending is called, the input taken
// whole, nothing of the editor's signals or files handed on, and no child left behind.
// POSIX only: the commands run under /bin/sh and end by signals.
#include "console/command_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/printers.h"
#include "support/recording_runner.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm {

namespace {

using test::Contains;

using test::PrintTo;  // a table case shows its name

using namespace std::chrono_literals;
using test::TempDirectory;

// Far more than any command here needs to end, even on a machine under load.
constexpr auto kAmpleTime = 60s;

// Far more than a pipe holds, so a command that never reads cannot take it all.
const std::string kLargeInput(1 << 20, 'x');

struct OutcomeCase {
    const char* name;
    const char* command;  // run in the case's own directory
    std::string input;
    CommandOutcome outcome;
    std::string reason;  // what the result says of a failure
};

std::string InDirectory(const TempDirectory& directory, const std::string& command) {
    return "cd '" + directory.Path().string() + "' || exit 9; " + command;
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

class Outcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, EachEndingIsToldApartAndSaysWhy) {
    const OutcomeCase& c = GetParam();
    TempDirectory directory;
    ShellCommandRunner runner(kAmpleTime);
    const CommandResult result = runner.RunWithInput(InDirectory(directory, c.command), c.input);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    CommandRunner, Outcomes,
    testing::Values(
        OutcomeCase{"ReadsAllAndSucceeds", "cat > job", "one\r\ntwo\r\n", CommandOutcome::Done, ""},
        OutcomeCase{"ReadsALargeInput", "cat > job", kLargeInput, CommandOutcome::Done, ""},
        OutcomeCase{"NothingToRead", "cat > job", "", CommandOutcome::Done, ""},
        OutcomeCase{"ExitsWithAnError", "cat > /dev/null; exit 3", "job", CommandOutcome::Failed,
                    "exited with status 3"},
        OutcomeCase{"NoSuchCommand", "no-such-command-quilm", "job", CommandOutcome::Failed,
                    "sh: 1: no-such-command-quilm: not found"},
        OutcomeCase{"KilledBySignal", "kill -KILL $$", "job", CommandOutcome::Failed,
                    "was ended by signal 9 (Killed)"},
        OutcomeCase{"LeavesTheInputUnread", "exit 0", kLargeInput, CommandOutcome::InputNotTaken,
                    "ended before it had read all of its input"},
        OutcomeCase{"RefusesTheInputAndFails", "exit 1", kLargeInput, CommandOutcome::Failed,
                    "exited with status 1"},
        OutcomeCase{"SaysWhyOnItsStandardError",
                    "cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1",
                    "job", CommandOutcome::Failed, "lp: The printer or class does not exist."},
        OutcomeCase{"TheFirstLineThatSaysSomethingIsKept",
                    "cat > /dev/null; printf '\\n  \\r\\nfirst \\r\\nsecond\\n' >&2; exit 2", "job",
                    CommandOutcome::Failed, "first"},
        // Far more than a pipe holds: read while the command runs, so it cannot hold it up.
        OutcomeCase{"AFloodOnStandardErrorIsCutShort",
                    "cat > /dev/null; head -c 300000 /dev/zero | tr '\\0' x >&2; exit 4", "job",
                    CommandOutcome::Failed, std::string(200, 'x')},
        // 1 + 150 * 2 bytes: the cut at 200 falls inside the 100th é, which is left out.
        OutcomeCase{"ALongLineIsCutBetweenCharacters",
                    "cat > /dev/null; { printf x; for i in $(seq 150); do printf 'é'; done; } >&2; "
                    "exit 4",
                    "job", CommandOutcome::Failed, "x" + Repeated("é", 99)},
        OutcomeCase{"WordsOnStandardErrorOfASuccessAreNoFailure", "cat > job; echo 'a warning' >&2",
                    "job", CommandOutcome::Done, ""}),
    [](const auto& param) { return std::string(param.param.name); });

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(CommandRunner, TheCommandGetsTheInputByteForByte) {
    TempDirectory directory;
    std::string input;
    for (int i = 0; i < 70000; ++i) input += static_cast<char>(i % 256);
    ShellCommandRunner runner(kAmpleTime);
    ASSERT_EQ(runner.RunWithInput(InDirectory(directory, "cat > job"), input).outcome,
              CommandOutcome::Done);
    EXPECT_EQ(directory.Read("job"), input);
}

// The wait state of a process, "" once it is gone altogether (reaped).
std::string ProcessState(const std::string& pid) {
    const std::string stat = ReadFile("/proc/" + pid + "/stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos ? "" : stat.substr(close + 2, 1);
}

// Writes the pid of `process` whole, so that the file is there only once it holds the pid.
std::string WritingPid(const std::string& process) {
    return "echo " + process + " > pid.part && mv pid.part pid";
}

// The pid the command wrote.
std::string PidWritten(const TempDirectory& directory) {
    std::string pid = directory.Read("pid");
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    return pid;
}

// Between the runner's waits: holds the run until the command has written its pid, so that a
// slow start on a loaded machine cannot let the time-out come first.
std::function<void()> UntilThePidIsWritten(const TempDirectory& directory) {
    return [&directory] {
        const auto deadline = std::chrono::steady_clock::now() + kAmpleTime;
        while (!directory.Exists("pid") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
    };
}

TEST(CommandRunner, ACommandThatOutlivesTheTimeOutIsKilledAndReaped) {
    TempDirectory directory;
    ShellCommandRunner runner(300ms, UntilThePidIsWritten(directory));
    const std::string command = WritingPid("$$") + "; exec sleep 30";
    const CommandResult result = runner.RunWithInput(InDirectory(directory, command), "job");
    EXPECT_EQ(result.outcome, CommandOutcome::TimedOut);
    EXPECT_EQ(result.reason, "timed out after 300 ms");
    const std::string pid = PidWritten(directory);
    ASSERT_FALSE(pid.empty());
    EXPECT_EQ(ProcessState(pid), "") << "the command's process is still there";
}

TEST(CommandRunner, ACommandThatNeverReadsTimesOutWhileTheInputWaits) {
    TempDirectory directory;
    ShellCommandRunner runner(300ms);
    EXPECT_EQ(runner.RunWithInput(InDirectory(directory, "exec sleep 30"), kLargeInput).outcome,
              CommandOutcome::TimedOut);
}

TEST(CommandRunner, ItsWholeProcessGroupIsKilled) {
    TempDirectory directory;
    ShellCommandRunner runner(300ms, UntilThePidIsWritten(directory));
    const std::string command = "sleep 30 & " + WritingPid("$!") + "; wait";
    EXPECT_EQ(runner.RunWithInput(InDirectory(directory, command), "job").outcome,
              CommandOutcome::TimedOut);
    const std::string pid = PidWritten(directory);
    ASSERT_FALSE(pid.empty());
    // Not our child, so its parent of adoption reaps it: killed, it is soon at most a zombie.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::string state = ProcessState(pid);
    while (!state.empty() && state != "Z" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        state = ProcessState(pid);
    }
    EXPECT_TRUE(state.empty() || state == "Z") << "the background sleep is in state " << state;
}

struct Abandoned : std::runtime_error {
    Abandoned() : std::runtime_error("abandoned") {}
};

TEST(CommandRunner, AThrowBetweenWaitsAbandonsTheRunAndReapsTheCommand) {
    TempDirectory directory;
    int calls = 0;
    ShellCommandRunner runner(kAmpleTime, [&] {
        ++calls;
        if (directory.Exists("pid")) throw Abandoned();
    });
    const std::string command = WritingPid("$$") + "; exec sleep 30";
    EXPECT_THROW(runner.RunWithInput(InDirectory(directory, command), "job"), Abandoned);
    EXPECT_GT(calls, 0);
    const std::string pid = PidWritten(directory);
    ASSERT_FALSE(pid.empty());
    EXPECT_EQ(ProcessState(pid), "") << "the command was left behind";
}

TEST(CommandRunner, TheCommandStartsWithSigpipeAtItsDefaultAndNoneOfTheCallersFiles) {
    TempDirectory directory;
    // As the editor has them: SIGPIPE ignored, and a file open that is not close-on-exec.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path open = directory.Path() / "held-open";
    std::FILE* leaked = std::fopen(open.c_str(), "w");
    ASSERT_NE(leaked, nullptr);
    ShellCommandRunner runner(kAmpleTime);
    const CommandOutcome outcome =
        runner
            // The job is read first: a command that ends before it is written has not taken it.
            .RunWithInput(InDirectory(directory,
                                      "cat > /dev/null; "
                                      "sed -n 's/^SigIgn:\\t//p' /proc/$$/status > ignored; "
                                      "readlink /proc/$$/fd/* > files; exit 0"),
                          "job")
            .outcome;
    std::fclose(leaked);
    std::signal(SIGPIPE, previous);
    ASSERT_EQ(outcome, CommandOutcome::Done);
    const unsigned long ignored = std::stoul(directory.Read("ignored"), nullptr, 16);
    EXPECT_EQ(ignored & (1ul << (SIGPIPE - 1)), 0u) << "SIGPIPE stays ignored in the command";
    EXPECT_FALSE(Contains(directory.Read("files"), open.string())) << directory.Read("files");
}

TEST(CommandRunner, AWriteToACommandThatHasGoneDoesNotEndTheCaller) {
    // SIGPIPE at its default action here: the runner must not let it through.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    ShellCommandRunner runner(kAmpleTime);
    EXPECT_EQ(runner.RunWithInput("exit 0", kLargeInput).outcome, CommandOutcome::InputNotTaken);
    std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace quilm
