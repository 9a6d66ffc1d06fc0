// Signals as the front end sees them: stop and resize signals on the pipe, a crash that gives
// the terminal back and still dies of its signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "console/file_services.h"
#include "support/printers.h"
#include "support/temp_directory.h"
#include "terminal/fatal_signals.h"
#include "terminal/slow_operation_display.h"
#include "terminal/stop_signals.h"
#include "terminal/terminal_handover.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

struct StopCase {
    const char* name;
    int signal;
};

class StopSignals : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignals, ArriveOnThePipeInsteadOfEndingTheProgram) {
    SignalPipe signals;
    EXPECT_EQ(signals.Drain().stop, 0);
    raise(GetParam().signal);
    const SignalPipe::Received received = signals.Drain();
    EXPECT_EQ(received.stop, GetParam().signal);
    EXPECT_FALSE(received.resized);
    EXPECT_EQ(signals.Drain().stop, 0) << "each signal is reported once";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignals,
                         testing::Values(StopCase{"term", SIGTERM}, StopCase{"hup", SIGHUP},
                                         StopCase{"int", SIGINT}, StopCase{"quit", SIGQUIT}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SignalPipe, ResizeIsNoStopAndTheFirstStopWins) {
    SignalPipe signals;
    raise(SIGWINCH);
    SignalPipe::Received received = signals.Drain();
    EXPECT_TRUE(received.resized);
    EXPECT_EQ(received.stop, 0);
    raise(SIGHUP);
    raise(SIGWINCH);
    raise(SIGTERM);
    received = signals.Drain();
    EXPECT_TRUE(received.resized);
    EXPECT_EQ(received.stop, SIGHUP);
}

// A stop from outside, passed on by its handler while the terminal's answer may still come, wakes
// the key wait without ending the program.
TEST(SignalPipe, AStopFromOutsidePassedOnIsNoStop) {
    SignalPipe signals;
    PassToTheKeyWait(SIGTSTP);
    const SignalPipe::Received received = signals.Drain();
    EXPECT_TRUE(received.suspended);
    EXPECT_FALSE(received.resized);
    EXPECT_EQ(received.stop, 0);
}

volatile sig_atomic_t gEarlierHandlerRan = 0;
extern "C" void EarlierHandler(int) {
    gEarlierHandlerRan = 1;
}

TEST(SignalPipe, PutsTheEarlierHandlerBack) {
    struct sigaction earlier {
    }, before{};
    earlier.sa_handler = EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    sigaction(SIGTERM, &earlier, &before);
    { SignalPipe signals; }
    gEarlierHandlerRan = 0;
    raise(SIGTERM);
    EXPECT_EQ(gEarlierHandlerRan, 1);
    sigaction(SIGTERM, &before, nullptr);
}

TEST(SignalPipe, LeavesAnIgnoredSignalIgnored) {
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGHUP, &ignore, &before);
    {
        SignalPipe signals;
        raise(SIGHUP);
        EXPECT_EQ(signals.Drain().stop, 0);
    }
    sigaction(SIGHUP, &before, nullptr);
}

// Shows nothing: the display here only says whether a cut-short operation gives up.
class NoPresenter final : public Presenter {
  public:
    void Present(const Screen&) override {}
    void Resize() override {}
    bool TooSmall() const override { return false; }
};

// How much of the printout the pipe takes before the stop comes.
struct SlowDeviceCase {
    const char* name;
    bool filledFirst;    // full already: the write waits before it has written anything
    int signal;          // sent while the write waits
    const char* failed;  // what the write fails with, "" when it gets through
};

class SlowDevice : public testing::TestWithParam<SlowDeviceCase> {};

// Fills the pipe behind `fd` to the last byte, without blocking.
void FillPipe(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const std::string bytes(4096, 'f');
    while (write(fd, bytes.data(), bytes.size()) > 0) {
    }
    while (write(fd, bytes.data(), 1) > 0) {
    }
    fcntl(fd, F_SETFL, flags);
}

// Reads what the pipe of `reader` holds until `over` is ready or five seconds have passed.
void ReadUntil(int reader, const std::future<void>& over) {
    char bytes[65536];
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limit &&
           over.wait_for(std::chrono::milliseconds(1)) == std::future_status::timeout) {
        while (read(reader, bytes, sizeof bytes) > 0) {
        }
    }
}

// A printer that takes its printout slowly, or never (a pipe whose reader reads late or not at
// all). A stop must not hold the program: the write that waits for room is broken off and
// fails, and the stop is on the pipe; should the stop not break it off, the reader goes after
// five seconds and the write fails for that reason instead. A resize is no stop: the write goes
// on once the reader reads.
TEST_P(SlowDevice, OnlyAStopBreaksOffTheWriteThatWaits) {
    const SlowDeviceCase& c = GetParam();
    test::TempDirectory directory;
    const auto printer = directory.Path() / "LPT1.PRN";
    ASSERT_EQ(mkfifo(printer.c_str(), 0600), 0);
    std::atomic<int> reader = open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const auto pipeAction = std::signal(SIGPIPE, SIG_IGN);
    SignalPipe signals;
    FileServices files(directory.Path());
    Screen screen;
    NoPresenter presenter;
    std::string failed;
    {
        // The display tells a write cut short to give up once a stop has come. A resize needs
        // none: its write must go on by itself, whatever stop an earlier test left behind.
        std::optional<SlowOperationDisplay> display;
        if (c.signal != SIGWINCH) display.emplace(files, screen, presenter, signals);
        const UniqueFd fd = files.OpenForAppending(printer);
        if (c.filledFirst) FillPipe(fd.Get());
        const pthread_t waiting = pthread_self();
        std::promise<void> ended;
        std::thread other([&c, waiting, &reader, over = ended.get_future()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pthread_kill(waiting, c.signal);
            if (c.signal == SIGWINCH) ReadUntil(reader, over);
            if (over.wait_for(std::chrono::seconds(5)) == std::future_status::timeout)
                close(reader.exchange(-1));
        });
        try {
            files.Write(fd, std::string(1 << 20, 'x'));  // far more than the pipe holds
        } catch (const FileFailure& failure) {
            failed = failure.what();
        }
        ended.set_value();
        other.join();
    }
    std::signal(SIGPIPE, pipeAction);
    if (const int fd = reader.exchange(-1); fd >= 0) close(fd);
    EXPECT_EQ(failed, c.failed);
    const SignalPipe::Received received = signals.Drain();
    EXPECT_EQ(received.stop, c.signal == SIGWINCH ? 0 : c.signal);
    EXPECT_EQ(received.resized, c.signal == SIGWINCH);
}

INSTANTIATE_TEST_SUITE_P(SignalPipe, SlowDevice,
                         testing::Values(SlowDeviceCase{"StopWithPartWritten", false, SIGTERM,
                                                        "write: Interrupted system call"},
                                         SlowDeviceCase{"StopWithNothingWritten", true, SIGTERM,
                                                        "write: Interrupted system call"},
                                         SlowDeviceCase{"ResizeWithNothingWritten", true, SIGWINCH,
                                                        ""}),
                         [](const auto& test) { return std::string(test.param.name); });

// The crash handler writes the restore bytes to standard output, then the process dies of
// the very signal, as if there had been no handler.
void CrashWithRestore(const std::string& outputPath, int signal) {
    const int fd = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    KeepTerminalHandover({.inputFd = STDIN_FILENO,
                          .outputFd = STDOUT_FILENO,
                          .leave = "\x1b[0m\x1b[?25h\x1b[?1049l",
                          .enter = "\x1b[?1049h",
                          .saved = modes,
                          .running = modes});
    ArmFatalSignalRestore();
    raise(signal);
}

// The child is forked from this process, so it writes where the test then reads.
class FatalSignals : public testing::TestWithParam<int> {};

TEST_P(FatalSignals, GiveTheTerminalBackThenDie) {
    test::TempDirectory directory;
    const std::string output = (directory.Path() / "out").string();
    EXPECT_EXIT(CrashWithRestore(output, GetParam()), testing::KilledBySignal(GetParam()), "");
    std::ifstream in(output, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, "\x1b[0m\x1b[?25h\x1b[?1049l");
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignals, testing::Values(SIGSEGV, SIGABRT, SIGBUS, SIGFPE));

TEST(FatalSignals, DisarmedHandlerWritesNothing) {
    test::TempDirectory directory;
    const std::string output = (directory.Path() / "out").string();
    auto crash = [&] {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        KeepTerminalHandover({.inputFd = STDIN_FILENO,
                              .outputFd = STDOUT_FILENO,
                              .leave = "restore",
                              .enter = "",
                              .saved = {},
                              .running = {}});
        ArmFatalSignalRestore();
        DisarmFatalSignalRestore();
        raise(SIGABRT);
    };
    EXPECT_EXIT(crash(), testing::KilledBySignal(SIGABRT), "");
    std::ifstream in(output, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "");
}

}  // namespace
}  // namespace quilm
