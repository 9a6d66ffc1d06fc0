// The terminal handed back when it takes nothing: a write gives up, the modes are set without
// waiting for the output to drain, and the shell's descriptor of the terminal is left blocking.
#include "terminal/terminal_handover.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/stalled_terminal.h"

namespace quilm {
namespace {

// A pseudo-terminal whose far end nobody reads until the test says so.
class UnreadTerminal : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        tcgetattr(slave_, &cooked_);
        raw_ = cooked_;
        cfmakeraw(&raw_);
        tcsetattr(slave_, TCSANOW, &raw_);
    }
    void TearDown() override {
        close(master_);
        close(slave_);
    }
    bool SameModes(const termios& a, const termios& b) {
        return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
               std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
    }
    // Keys typed at the terminal that nobody has read yet.
    int UnreadBytes() {
        int count = -1;
        return ioctl(slave_, FIONREAD, &count) == 0 ? count : -1;
    }
    // The kernel passes typed bytes on a moment later: waits up to five seconds for `count`.
    int WaitForUnreadBytes(int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (UnreadBytes() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return UnreadBytes();
    }
    // Gives the stalled terminal back, with Esc x q typed and not read; false when it waited.
    bool GiveBackStalled(UnreadKeys unread) {
        const UniqueFd own = OpenOwnOutput(slave_);
        test::FillTerminal(slave_);
        KeepTerminalHandover({.inputFd = slave_,
                              .outputFd = own.Get(),
                              .leave = "\x1b[0m\x1b[?25h\x1b[?1049l",
                              .enter = "\x1b[?1049h",
                              .saved = cooked_,
                              .running = raw_});
        EXPECT_EQ(write(master_, "\x1bxq", 3), 3);
        EXPECT_EQ(WaitForUnreadBytes(3), 3);
        const int status = test::RunInChild([unread] {
            GiveTerminalBack(unread, "\x1b[25;1H");
            return 0;
        });
        ForgetTerminalHandover();
        return status == 0;
    }

    int master_ = -1;
    int slave_ = -1;
    termios cooked_{};
    termios raw_{};
};

TEST_F(UnreadTerminal, AWriteGivesUpAndTheShellsDescriptorStaysBlocking) {
    const UniqueFd own = OpenOwnOutput(slave_);
    ASSERT_TRUE(own);
    EXPECT_NE(fcntl(own.Get(), F_GETFL) & O_NONBLOCK, 0) << "the terminal was not opened anew";
    const std::string bytes(1 << 20, 'a');
    EXPECT_EQ(
        test::RunInChild([&] { return WriteAllSignalSafe(own.Get(), bytes.data(), bytes.size()); }),
        0)
        << "the write did not give up";
    EXPECT_EQ(fcntl(slave_, F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(UnreadTerminal, EveryByteGoesWhenTheFarEndReads) {
    const UniqueFd own = OpenOwnOutput(slave_);
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('a' + i % 26);
    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        while (received.size() < bytes.size()) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    });
    EXPECT_TRUE(WriteAllSignalSafe(own.Get(), bytes.data(), bytes.size()));
    reader.join();
    EXPECT_EQ(received, bytes);
}

TEST_F(UnreadTerminal, GivingItBackAtAStopSetsTheModesAndDropsUnreadKeysWithoutWaiting) {
    EXPECT_TRUE(GiveBackStalled(UnreadKeys::Dropped)) << "giving the terminal back waited for it";
    termios now{};
    tcgetattr(slave_, &now);
    EXPECT_TRUE(SameModes(now, cooked_)) << "the modes of the start were not set";
    EXPECT_EQ(UnreadBytes(), 0) << "keys typed at the program are left for the shell";
}

TEST_F(UnreadTerminal, GivingItBackAtQuitLeavesKeysTypedAheadForTheShell) {
    EXPECT_TRUE(GiveBackStalled(UnreadKeys::Kept)) << "giving the terminal back waited for it";
    EXPECT_EQ(UnreadBytes(), 3);
}

// A descriptor that blocks, such as the shell's own one of the terminal when the terminal cannot
// be opened anew: the write still gives up, and the descriptor is left blocking.
TEST_F(UnreadTerminal, AWriteOnADescriptorThatBlocksGivesUpAndLeavesItBlocking) {
    const std::string bytes(1 << 20, 'a');
    EXPECT_EQ(test::RunInChild([&] {
                  const bool whole = WriteAllSignalSafe(slave_, bytes.data(), bytes.size());
                  return whole || (fcntl(slave_, F_GETFL) & O_NONBLOCK) != 0 ? 1 : 0;
              }),
              0)
        << "the write did not give up, or left the descriptor non-blocking";
}

// The reasons said after the terminal is given back: a process out of descriptors, as under
// prlimit --nofile, still says them, through the descriptor it has.
TEST(WriteThroughOwnOutput, WritesWithoutADescriptorToSpare) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int status = test::RunInChild([&] {
        close(fds[0]);
        const int lowestFree = fcntl(fds[1], F_DUPFD, 0);
        close(lowestFree);
        const rlimit none{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        if (setrlimit(RLIMIT_NOFILE, &none) != 0 || fcntl(fds[1], F_DUPFD, 0) >= 0) return 2;
        return WriteThroughOwnOutput(fds[1], "quilm: saving failed: Too many open files\n") ? 0 : 1;
    });
    close(fds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    close(fds[0]);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, "quilm: saving failed: Too many open files\n");
}

TEST(WriteAllSignalSafe, GivesUpOnAPipeWithoutAReader) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    const auto previous = signal(SIGPIPE, SIG_IGN);
    EXPECT_FALSE(WriteAllSignalSafe(fds[1], "abc", 3));
    signal(SIGPIPE, previous);
    close(fds[1]);
}

}  // namespace
}  // namespace quilm
