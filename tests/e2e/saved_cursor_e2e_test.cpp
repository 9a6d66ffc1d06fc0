// Inside tmux quilm reaches the line number on the status row by putting back a cursor it saved
// there. tmux keeps that saved cursor apart from the one its alternate screen saves for the
// shell, so a stop and Quit still give the shell its cursor where it was; and what the shell
// saved meanwhile is never taken for quilm's own.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/quilm_terminal.h"
#include "support/text_checks.h"

namespace quilm::e2e {
namespace {

using namespace std::chrono_literals;
using test::Contains;

void WaitForFormat(QuilmTerminal& t, const std::string& format, const std::string& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (t.Format(format) != wanted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(t.Format(format), wanted) << format;
}

// The pid of the quilm that the pane's shell runs as a job of its own, or -1.
int QuilmInPane(QuilmTerminal& t) {
    const std::string session = t.Format("#{pane_pid}");
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state, parent, group, sid;
        if (stat >> pid >> name >> state >> parent >> group >> sid && name == "(quilm)" &&
            sid == session)
            return std::stoi(pid);
    }
    return -1;
}

// The line number `line` on the status row, and no digit where the shell saved its cursor.
void ExpectLineNumber(QuilmTerminal& t, int line) {
    const CapturedScreen screen = t.WaitForMarkerOnRow(2 + line);
    EXPECT_EQ(screen.Cells(1, 19, 25), "Line " + std::to_string(line) + " ") << screen.Dump();
    EXPECT_EQ(screen.Cells(12, 40, 40), " ") << screen.Dump();
}

// Under a shell with job control, as a user runs it: a stop from outside makes the shell say so
// on the row after the command, and after Quit its prompt comes on the row after `fg`.
TEST(SavedCursorInsideTmux, LeavesTheShellsCursorWhereItWasAfterAStopAndAfterQuit) {
    QuilmTerminal t;
    t.RecordSentBytes();
    t.Start("sh", {"-i"});
    t.Type(QUILM_BINARY);
    t.Press("Enter");
    t.WaitForText(kPressAKey);
    t.Press("Space");
    t.WaitForText(kMenuBar);
    for (int line = 2; line <= 5; ++line) {
        t.Press("Down");
        ExpectLineNumber(t, line);
    }
    const int quilm = QuilmInPane(t);
    ASSERT_GT(quilm, 0);
    ::kill(quilm, SIGTSTP);
    WaitForFormat(t, "#{alternate_on}", "0");
    const CapturedScreen stopped = t.WaitForText("Stopped");
    EXPECT_EQ(stopped.Find("Stopped")->row, 2) << stopped.Dump();
    EXPECT_EQ(stopped.Cells(2, 1, 3), "[1]") << stopped.Dump();
    // The shell saves a cursor of its own while quilm is stopped.
    t.Type("printf '\\033[12;40H\\0337\\033[12;1H'");
    t.Press("Enter");
    t.Type("fg");
    t.Press("Enter");
    WaitForFormat(t, "#{alternate_on}", "1");
    t.WaitForText(kMenuBar);
    for (int line = 6; line <= 9; ++line) {
        t.Press("Down");
        ExpectLineNumber(t, line);
    }
    t.Press("q");
    t.WaitForText("QUIT?  (Y/N)");
    t.Press("y");
    WaitForFormat(t, "#{alternate_on}", "0");
    // The shell's screen as it was, and its prompt after the command that `fg` echoes.
    const CapturedScreen given = t.WaitUntil(
        [](const CapturedScreen& s) {
            const auto fg = s.Find(" fg");
            return fg && s.Cells(fg->row + 2, 1, 1) == s.Cells(1, 1, 1);
        },
        "the prompt after Quit");
    const int fgRow = given.Find(" fg")->row;
    EXPECT_EQ(given.Cells(fgRow + 1, 1, static_cast<int>(std::string(QUILM_BINARY).size())),
              QUILM_BINARY)
        << given.Dump();
    EXPECT_EQ(t.Format("#{cursor_x},#{cursor_y}"), "2," + std::to_string(fgRow + 1));
    EXPECT_EQ(given.Find("Stopped")->row, 2) << given.Dump();
    EXPECT_FALSE(given.Contains("Line")) << given.Dump();
    t.Type("exit");
    t.Press("Enter");
    // Else the checks above saw nothing but full moves.
    const std::string sent = t.SentBytes();
    const std::size_t resumed = sent.find("Stopped");
    ASSERT_NE(resumed, std::string::npos);
    EXPECT_TRUE(Contains(sent.substr(0, resumed), "\0338"));
    EXPECT_TRUE(Contains(sent.substr(resumed), "\0338"));
}

}  // namespace
}  // namespace quilm::e2e
