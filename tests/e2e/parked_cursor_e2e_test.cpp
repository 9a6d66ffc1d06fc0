// Where the terminal's cursor rests after each frame: on the current line, in the open field,
// after a question. A vt100 cannot hide it, so there the user sees it; xterm keeps it hidden.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "e2e/quilm_terminal.h"
#include "support/printers.h"

namespace quilm::e2e {
namespace {

using test::PrintTo;  // a table case shows its name

using namespace std::chrono_literals;

// Waits until the cursor stands on `row`, `column` (from 1); says where it stood if it does not.
void ExpectCursorAt(QuilmTerminal& t, int row, int column, const std::string& when) {
    const std::string wanted = std::to_string(column - 1) + "," + std::to_string(row - 1);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::string at = t.Format("#{cursor_x},#{cursor_y}");
    while (at != wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        at = t.Format("#{cursor_x},#{cursor_y}");
    }
    EXPECT_EQ(at, wanted) << "x,y from 0 " << when;
}

struct CursorCase {
    const char* name;
    const char* terminalType;
    const char* cursorShown;  // tmux's cursor_flag while quilm runs
};

class ParkedCursor : public testing::TestWithParam<CursorCase> {};

TEST_P(ParkedCursor, RestsWhereTheUserLooks) {
    QuilmTerminal t;
    t.SetTerminalType(GetParam().terminalType);
    t.StartAtMainScreen();
    ExpectCursorAt(t, 3, 8, "on line 1");
    t.Press("Down");
    t.WaitForMarkerOnRow(4);
    ExpectCursorAt(t, 4, 8, "on line 2");
    t.Press("e");
    t.WaitUntil([](const CapturedScreen& s) { return s.At(20, 6).blink; }, "the edit field");
    ExpectCursorAt(t, 20, 6, "in the empty edit field");
    t.Type("ab");
    t.WaitUntil([](const CapturedScreen& s) { return s.Cells(20, 6, 7) == "ab"; }, "ab typed");
    ExpectCursorAt(t, 20, 8, "after typing ab");
    t.Press("Enter");
    t.WaitForList({"", "ab"});
    ExpectCursorAt(t, 4, 8, "back on line 2");
    t.Press("q");
    t.WaitForText("QUIT?  (Y/N)");
    ExpectCursorAt(t, 11, 46, "after QUIT?  (Y/N)");
    EXPECT_EQ(t.Format("#{cursor_flag}"), GetParam().cursorShown);
    t.Press("n");
    t.WaitWhileText("QUIT?  (Y/N)");
    ExpectCursorAt(t, 4, 8, "after the answer");
}

INSTANTIATE_TEST_SUITE_P(Terminals, ParkedCursor,
                         testing::Values(CursorCase{"Vt100", "vt100", "1"},
                                         CursorCase{"Xterm", "xterm-256color", "0"}),
                         CaseName());

}  // namespace
}  // namespace quilm::e2e
