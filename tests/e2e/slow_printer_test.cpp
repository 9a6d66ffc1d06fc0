// A printer that takes its printout slowly, or not at all: the screen says "Printing ..." while
// it waits, the printout arrives whole once the printer reads, and a stop still ends the
// program cleanly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/quilm_terminal.h"
#include "support/fixtures.h"
#include "support/text_checks.h"

namespace quilm::e2e {
namespace {

using test::Contains;

// LPT1.PRN as a pipe with room for one page of bytes, which this test reads when it chooses.
class PrinterPipe {
  public:
    explicit PrinterPipe(const std::filesystem::path& directory) {
        const std::string path = (directory / "LPT1.PRN").string();
        if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
        fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0 || fcntl(fd_, F_SETPIPE_SZ, 4096) < 0)
            throw std::runtime_error("cannot open the printer pipe");
    }
    ~PrinterPipe() { close(fd_); }
    PrinterPipe(const PrinterPipe&) = delete;
    PrinterPipe& operator=(const PrinterPipe&) = delete;

    // Everything the program sends, up to its close of the pipe; gives up after ten seconds.
    std::string ReadPrintout() {
        std::string bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool opened = false;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd_, POLLIN, 0};
            poll(&ready, 1, 100);
            char buffer[4096];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, static_cast<std::size_t>(n));
                opened = true;
            } else if (n == 0 && opened) {
                break;  // the program closed its end
            }
        }
        return bytes;
    }

  private:
    int fd_ = -1;
};

// Ninety-nine lines of text, so that the printout is larger than the pipe holds.
std::string FullList() {
    return test::NumberedRecords(99);
}

CapturedScreen StartPrinting(QuilmTerminal& t) {
    t.directory().Write("LIST1.QLM", FullList());
    t.StartAtMainScreen();
    t.Press("o");
    t.WaitForText("Open ...  filename ?");
    t.Press("Enter");
    t.WaitForText("Using LIST1");
    t.Press("p");
    t.WaitForText("Print this list ?  (Y/N)");
    t.Press("y");
    return t.WaitForText("Printing ...                   ");
}

TEST(SlowPrinter, ShowsPrintingUntilThePrinterHasTakenItAll) {
    QuilmTerminal t;
    PrinterPipe printer(t.directory().Path());
    const CapturedScreen printing = StartPrinting(t);
    EXPECT_TRUE(ShowsColours(printing, 16, 28, 15, 3)) << "in the information box's colours";
    const std::string printout = printer.ReadPrintout();
    EXPECT_EQ(printout.substr(0, 82), std::string(80, '_') + "\r\n");
    EXPECT_TRUE(Contains(printout, " 99 " + ListLine("line 99") + "\r\n"));
    EXPECT_TRUE(printout.ends_with("\f\r\n")) << "the printout is cut short";
    t.WaitWhileText("Printing ...");
    t.Press({"q", "y"});
    EXPECT_EQ(t.WaitForExit(), 0);
}

// How many typed bytes wait in the input of the terminal at `path`, for whoever reads it next.
int TypedBytesWaiting(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int count = -1;
    if (fd >= 0 && ioctl(fd, FIONREAD, &count) != 0) count = -1;
    if (fd >= 0) close(fd);
    return count;
}

// Waits up to five seconds for at least `count` bytes; returns how many there are.
int WaitForTypedBytes(const std::string& path, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int waiting = TypedBytesWaiting(path);
    while (waiting < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        waiting = TypedBytesWaiting(path);
    }
    return waiting;
}

TEST(SlowPrinter, AStopWhileItTakesNothingEndsTheProgram) {
    QuilmTerminal t;
    PrinterPipe printer(t.directory().Path());
    StartPrinting(t);
    t.Signal(SIGTERM);
    EXPECT_EQ(t.WaitForExit(), 128 + SIGTERM);
    ExpectTerminalGivenBack(t);
}

// Keys typed at the stuck program were meant for it: after a stop they must not reach the shell
// (an Enter among them would run a line there).
TEST(SlowPrinter, KeysTypedWhileItTakesNothingDoNotReachTheShellAfterAStop) {
    QuilmTerminal t;
    PrinterPipe printer(t.directory().Path());
    StartPrinting(t);
    const std::string tty = t.Format("#{pane_tty}");
    t.Press({"Escape", "x", "q"});
    ASSERT_EQ(WaitForTypedBytes(tty, 3), 3) << "the keys never reached " << tty;
    t.Signal(SIGTERM);
    EXPECT_EQ(t.WaitForExit(), 128 + SIGTERM);
    EXPECT_EQ(TypedBytesWaiting(tty), 0);
    ExpectTerminalGivenBack(t);
}

}  // namespace
}  // namespace quilm::e2e
