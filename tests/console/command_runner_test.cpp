// The shell command runner against real commands: what each ending is called, the input taken
// whole, nothing of the editor's signals or files handed on, and no child left behind.
#include "console/command_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/recording_runner.h"
#include "support/temp_directory.h"

namespace quilm {

namespace {

using namespace std::chrono_literals;
using test::TempDirectory;

// Far more than a pipe holds, so a command that never reads cannot take it all.
const std::string kLargeInput(1 << 20, 'x');

struct OutcomeCase {
    const char* name;
    const char* command;  // run in the case's own directory
    std::string input;
    CommandOutcome outcome;
};

std::ostream& operator<<(std::ostream& out, const OutcomeCase& c) {
    return out << c.name;
}

std::string InDirectory(const TempDirectory& directory, const std::string& command) {
    return "cd '" + directory.Path().string() + "' || exit 9; " + command;
}

class Outcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, EachEndingIsToldApart) {
    const OutcomeCase& c = GetParam();
    TempDirectory directory;
    ShellCommandRunner runner(3s);
    EXPECT_EQ(runner.RunWithInput(InDirectory(directory, c.command), c.input), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    CommandRunner, Outcomes,
    testing::Values(
        OutcomeCase{"ReadsAllAndSucceeds", "cat > job", "one\r\ntwo\r\n", CommandOutcome::Done},
        OutcomeCase{"ReadsALargeInput", "cat > job", kLargeInput, CommandOutcome::Done},
        OutcomeCase{"NothingToRead", "cat > job", "", CommandOutcome::Done},
        OutcomeCase{"ExitsWithAnError", "cat > /dev/null; exit 3", "job", CommandOutcome::Failed},
        OutcomeCase{"NoSuchCommand", "no-such-command-quilm", "job", CommandOutcome::Failed},
        OutcomeCase{"KilledBySignal", "kill -KILL $$", "job", CommandOutcome::Failed},
        OutcomeCase{"LeavesTheInputUnread", "exit 0", kLargeInput, CommandOutcome::InputNotTaken},
        OutcomeCase{"RefusesTheInputAndFails", "exit 1", kLargeInput, CommandOutcome::Failed}),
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
    ShellCommandRunner runner(3s);
    ASSERT_EQ(runner.RunWithInput(InDirectory(directory, "cat > job"), input),
              CommandOutcome::Done);
    EXPECT_EQ(directory.Read("job"), input);
}

// The wait state of a process, "" once it is gone altogether (reaped).
std::string ProcessState(const std::string& pid) {
    const std::string stat = ReadFile("/proc/" + pid + "/stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos ? "" : stat.substr(close + 2, 1);
}

// The pid the command wrote into `name`; its writer may still be on its way.
std::string PidWritten(const TempDirectory& directory, const std::string& name) {
    std::string pid = directory.Read(name);
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    return pid;
}

TEST(CommandRunner, ACommandThatOutlivesTheTimeOutIsKilledAndReaped) {
    TempDirectory directory;
    ShellCommandRunner runner(300ms);
    EXPECT_EQ(runner.RunWithInput(InDirectory(directory, "echo $$ > pid; exec sleep 30"), "job"),
              CommandOutcome::TimedOut);
    const std::string pid = PidWritten(directory, "pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_EQ(ProcessState(pid), "") << "the command's process is still there";
}

TEST(CommandRunner, ACommandThatNeverReadsTimesOutWhileTheInputWaits) {
    TempDirectory directory;
    ShellCommandRunner runner(300ms);
    EXPECT_EQ(runner.RunWithInput(InDirectory(directory, "exec sleep 30"), kLargeInput),
              CommandOutcome::TimedOut);
}

TEST(CommandRunner, ItsWholeProcessGroupIsKilled) {
    TempDirectory directory;
    ShellCommandRunner runner(300ms);
    const std::string command = "sleep 30 & echo $! > pid; wait";
    EXPECT_EQ(runner.RunWithInput(InDirectory(directory, command), "job"),
              CommandOutcome::TimedOut);
    const std::string pid = PidWritten(directory, "pid");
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
    ShellCommandRunner runner(10s, [&] {
        ++calls;
        if (directory.Exists("pid")) throw Abandoned();
    });
    EXPECT_THROW(runner.RunWithInput(InDirectory(directory, "echo $$ > pid; exec sleep 30"), "j"),
                 Abandoned);
    EXPECT_GT(calls, 0);
    const std::string pid = PidWritten(directory, "pid");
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
    ShellCommandRunner runner(3s);
    const CommandOutcome outcome =
        runner.RunWithInput(InDirectory(directory,
                                        "sed -n 's/^SigIgn:\\t//p' /proc/$$/status > ignored; "
                                        "readlink /proc/$$/fd/* > files; exit 0"),
                            "job");
    std::fclose(leaked);
    std::signal(SIGPIPE, previous);
    ASSERT_EQ(outcome, CommandOutcome::Done);
    const unsigned long ignored = std::stoul(directory.Read("ignored"), nullptr, 16);
    EXPECT_EQ(ignored & (1ul << (SIGPIPE - 1)), 0u) << "SIGPIPE stays ignored in the command";
    EXPECT_EQ(directory.Read("files").find(open.string()), std::string::npos)
        << directory.Read("files");
}

TEST(CommandRunner, AWriteToACommandThatHasGoneDoesNotEndTheCaller) {
    // SIGPIPE at its default action here: the runner must not let it through.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    ShellCommandRunner runner(3s);
    EXPECT_EQ(runner.RunWithInput("exit 0", kLargeInput), CommandOutcome::InputNotTaken);
    std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace quilm
