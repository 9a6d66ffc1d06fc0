// tmux keeps one saved cursor (ESC 7, ESC 8) for both screens of a pane: a cursor the shell saved
// before starting quilm must still be the one it puts back after a stop and after Quit, and
// quilm's screens must come back whole after the stop.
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

void ExpectLineNumber(QuilmTerminal& t, int line) {
    const CapturedScreen screen = t.WaitForMarkerOnRow(2 + line);
    EXPECT_EQ(screen.Cells(1, 19, 25), "Line " + std::to_string(line) + " ") << screen.Dump();
}

// The row that starts with `text`, or 0.
int RowStartingWith(const CapturedScreen& screen, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (screen.Cells(row, 1, static_cast<int>(text.size())) == text) return row;
    return 0;
}

// The shell puts its saved cursor back and writes `text` there: over "after-save", at the start
// of the row where it saved it.
void ExpectShellsCursorPutBack(QuilmTerminal& t, int row, const std::string& text) {
    t.Type("printf '\\0338'; echo " + text);
    t.Press("Enter");
    // The command line holds it once, and the output wherever the cursor went.
    const auto rowsHolding = [&](const CapturedScreen& s) {
        int rows = 0;
        for (int r = 1; r <= 25; ++r) rows += s.Cells(r, 1, 80).find(text) != std::string::npos;
        return rows;
    };
    const CapturedScreen screen = t.WaitUntil(
        [&](const CapturedScreen& s) { return rowsHolding(s) >= 2; }, text + " written");
    EXPECT_EQ(RowStartingWith(screen, text), row) << screen.Dump();
}

// Under a shell with job control, as a user runs it, so that a stop from outside stops it.
TEST(SavedCursorInsideTmux, StaysTheShellsAfterAStopAndAfterQuit) {
    QuilmTerminal t;
    t.Start("sh", {"-i"});
    t.Type("printf 'before\\n'; printf '\\0337'; echo after-save");
    t.Press("Enter");
    const CapturedScreen saved = t.WaitUntil(
        [](const CapturedScreen& s) { return RowStartingWith(s, "after-save") > 0; }, "after-save");
    const int row = RowStartingWith(saved, "after-save");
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
    t.WaitForText("Stopped");
    ExpectShellsCursorPutBack(t, row, "restored");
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
    ExpectShellsCursorPutBack(t, row, "again");
    EXPECT_FALSE(t.Capture().Contains("Line")) << t.Capture().Dump();
}

}  // namespace
}  // namespace quilm::e2e
