// The print command on Windows: run by cmd.exe with the printout on its input, its outcome and
// the reason for a failure as on Linux, and killed with all it started at the deadline.
#include "console/command_runner.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/temp_directory.h"

namespace quilm::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The helper lies beside this program.
std::string Helper() {
    // A null module handle asks for the path of the running test program.
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The quotes keep a path with spaces in one piece on the command line.
    return "\"" + (fs::path(self).parent_path() / "command_helper.exe").string() + "\"";
}

// Binary mode keeps \r\n as it was written. A file that can't be opened gives an empty string,
// which the deadline test relies on.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture for each test, so each has its own folder and runner.
class WindowsCommandRunnerTest : public testing::Test {
  protected:
    std::string In(const char* name) { return "\"" + (dir.Path() / name).string() + "\""; }

    TempDirectory dir;
    ShellCommandRunner runner{10s};
};

TEST_F(WindowsCommandRunnerTest, TheCommandTakesTheWholeInputAsItIs) {
    // Line ends, bytes above 0x7F and a form feed are what a text-mode pipe or a conversion would
    // change. The helper reads and writes in binary, so it adds no change of its own.
    const std::string input = "line 1\r\nline 2 \xC4\xB3\r\n\f";
    const CommandResult result = runner.RunWithInput(Helper() + " take " + In("got"), input);
    EXPECT_EQ(result.outcome, CommandOutcome::Done);
    EXPECT_EQ(result.reason, "");
    EXPECT_EQ(ReadFile(dir.Path() / "got"), input);
}

TEST_F(WindowsCommandRunnerTest, AFailureSaysTheFirstLineOfStandardErrorElseTheStatus) {
    const CommandResult complained = runner.RunWithInput(Helper() + " complain", "x");
    EXPECT_EQ(complained.outcome, CommandOutcome::Failed);
    // The helper writes two lines ending in \r\n; the reason holds the first, without its line
    // end.
    EXPECT_EQ(complained.reason, "paper jam");
    // This task writes nothing to standard error, so the reason falls back to the exit status.
    const CommandResult failed = runner.RunWithInput(Helper() + " fail 3", "x");
    EXPECT_EQ(failed.outcome, CommandOutcome::Failed);
    EXPECT_EQ(failed.reason, "exited with status 3");
}

TEST_F(WindowsCommandRunnerTest, ACommandThatEndsWithItsInputUnreadHasNotTakenIt) {
    // A mebibyte is meant to be more than the pipe holds. A short input could sit in the buffer
    // and look taken. The helper exits with status 0 here, so the status alone would not show the
    // failure.
    const CommandResult result =
        runner.RunWithInput(Helper() + " early", std::string(1 << 20, 'x'));
    EXPECT_EQ(result.outcome, CommandOutcome::InputNotTaken);
    EXPECT_EQ(result.reason, "ended before it had read all of its input");
}

TEST_F(WindowsCommandRunnerTest, AtTheDeadlineTheCommandAndWhatItStartedAreKilled) {
    // Long enough for the helper to start and write its process id, and far below the minute it
    // sleeps.
    ShellCommandRunner quick(1500ms);
    const auto start = std::chrono::steady_clock::now();
    const CommandResult result = quick.RunWithInput(Helper() + " hang " + In("pid"), "x");
    EXPECT_EQ(result.outcome, CommandOutcome::TimedOut);
    EXPECT_EQ(result.reason, "timed out after 1500 ms");
    // The margin allows for a slow kill, yet a runner that waited for the helper's own end would
    // take 60 s and fail.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
    // The leading "0" turns an empty or missing file into 0, where stoul would throw on an empty
    // string. It doesn't change a real id: "01234" is read in base 10 as 1234.
    const DWORD pid = static_cast<DWORD>(std::stoul("0" + ReadFile(dir.Path() / "pid")));
    ASSERT_NE(pid, 0u) << "the helper never ran";
    // SYNCHRONIZE is the right that waiting needs. A process already gone may not open at all, and
    // then there is nothing left to wait for.
    const HANDLE helper = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (helper != nullptr) {
        // EXPECT rather than ASSERT, so that a failure still reaches CloseHandle.
        EXPECT_EQ(::WaitForSingleObject(helper, 5000), WAIT_OBJECT_0)
            << "the helper that cmd.exe started outlived the kill";
        ::CloseHandle(helper);
    }
}

TEST_F(WindowsCommandRunnerTest, AStopBetweenWaitsKillsTheCommandAndGoesOn) {
    // The helper hangs, so the runner has to wait and calls this function. Its exception must come
    // out of RunWithInput with its type kept.
    ShellCommandRunner stopping(10s, [] { throw std::runtime_error("stop"); });
    EXPECT_THROW(stopping.RunWithInput(Helper() + " hang " + In("pid"), "x"), std::runtime_error);
}

}  // namespace
}  // namespace quilm::test
