// The size of the terminal: 80x23 and 80x24 show every screen, whose rows 24 and 25 hold only
// blanks; smaller, quilm asks for room, and Esc, Ctrl+C or q there ends it with nothing lost;
// back at 80x25, or larger, the screen comes back whole and the session goes on where it was.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "e2e/quilm_terminal.h"
#include "support/printers.h"

namespace quilm::e2e {
namespace {

using test::PrintTo;  // a table case shows its name

// The first cell of `shown` (offset by rows and columns) that does not look like `expected`.
std::optional<CellPosition> FirstDifference(const CapturedScreen& shown,
                                            const CapturedScreen& expected, int rowOffset,
                                            int columnOffset) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (!LookTheSame(shown.At(row + rowOffset, column + columnOffset),
                             expected.At(row, column))) {
                return CellPosition{row, column};
            }
        }
    }
    return std::nullopt;
}

// Waits until the screen looks as it did before, so a frame still being drawn is not judged.
void WaitForSameScreen(QuilmTerminal& t, const CapturedScreen& before, int rowOffset,
                       int columnOffset) {
    try {
        t.WaitUntil(
            [&](const CapturedScreen& s) {
                return !FirstDifference(s, before, rowOffset, columnOffset).has_value();
            },
            "the screen as it was");
    } catch (const WaitTimedOut& timedOut) {
        const CapturedScreen shown = t.Capture();
        const auto at = FirstDifference(shown, before, rowOffset, columnOffset);
        if (!at) return;
        ADD_FAILURE() << shown.Describe(at->row + rowOffset, at->column + columnOffset) << " was "
                      << before.Describe(at->row, at->column) << "; " << timedOut.what();
    }
}

TEST(Resize, SmallerAsksForRoomAndTheScreenComesBackWhole) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.TypeLine("still here");
    t.WaitForList({"still here"});
    t.Press("Down");
    const CapturedScreen before = t.WaitForMarkerOnRow(4);

    t.Resize(70, 20);
    const CapturedScreen small = t.WaitUntil(
        [](const CapturedScreen& s) { return !s.Contains(kMenuBar) && s.Contains("80"); },
        "a request for at least 80x23");
    EXPECT_TRUE(small.Contains("of at least 80 x 23.")) << small.Dump();
    EXPECT_TRUE(small.Contains("This one is 70 x 20.")) << small.Dump();
    EXPECT_TRUE(small.Contains("or press Esc to quit.")) << small.Dump();
    t.Press("y");  // any other key is dropped

    t.Resize(80, 25);
    WaitForSameScreen(t, before, 0, 0);

    t.Press("Up");  // the session goes on
    t.WaitForMarkerOnRow(3);
    t.Press("Down");
    t.WaitForMarkerOnRow(4);

    t.Resize(100, 30);
    const CellPosition menu =
        *t.WaitUntil([](const CapturedScreen& s) { return s.Find(kMenuBar).has_value(); },
                     "the larger screen")
             .Find(kMenuBar);
    const int rowOffset = menu.row - 23;
    const int columnOffset = menu.column - 1;
    WaitForSameScreen(t, before, rowOffset, columnOffset);
    const CapturedScreen large = t.Capture();
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 100; ++column) {
            const bool inside = row > rowOffset && row <= rowOffset + 25 && column > columnOffset &&
                                column <= columnOffset + 80;
            if (inside) continue;
            EXPECT_EQ(large.At(row, column).glyph, " ") << row << "," << column;
        }
    }
}

// A window wider and taller than the screen from the start, as a maximised desktop terminal
// opens: every row of the main screen in its place, none run on into the next.
TEST(Resize, AWiderWindowFromTheStartShowsEveryRowInItsPlace) {
    QuilmTerminal t;
    t.SetPaneSize(100, 30);
    t.StartAtMainScreen();
    t.TypeLine("milk");
    const CapturedScreen main = t.WaitUntil(
        [](const CapturedScreen& s) { return s.Cells(3, 8, 11) == "milk"; }, "milk on line 1");
    EXPECT_EQ(main.Cells(3, 1, 11), "\u2502\u25ba  1  milk") << main.Dump();
    EXPECT_EQ(main.Cells(4, 1, 5), "\u2502   2") << main.Dump();
    EXPECT_EQ(main.Find(kMenuBar)->row, 23) << main.Dump();
}

class SmallWindow : public testing::TestWithParam<int> {};

// A new user's first minutes in the window a desktop terminal opens with: start, work, look at
// the help page and the setup screen, quit, without touching the size.
TEST_P(SmallWindow, RunsEveryStepWithoutAskingForRoom) {
    const int rows = GetParam();
    QuilmTerminal t;
    t.SetPaneSize(80, rows);
    t.StartQuilm();
    t.WaitForText(kPressAKey);
    t.Press("x");
    EXPECT_EQ(t.WaitForText(kMenuBar).Find(kMenuBar)->row, 23);
    t.TypeLine("milk");
    t.WaitForList({"milk"});
    t.Press("F1");
    EXPECT_EQ(t.WaitForText("HELP").Cells(1, 38, 41), "HELP");
    t.Press("x");
    t.WaitForList({"milk"});
    // The setup screen fills rows 24 and 25 with blanks of its background.
    t.Press("t");
    t.WaitForText("System Colours ...");
    for (int field = 0; field < 17; ++field) t.Press("Enter");
    t.WaitForText("Save configuration to disk ?  (Y/N)");
    t.Press("n");
    t.WaitForText("System configuration NOT saved ... (press a key)");
    t.Press("x");
    t.WaitForList({"milk"});
    t.Press("q");
    t.WaitForText("QUIT?  (Y/N)");
    t.Press("y");
    EXPECT_EQ(t.WaitForExit(), 0);
    ExpectTerminalGivenBack(t);
    EXPECT_FALSE(t.Capture().Contains("needs a terminal"));
}

INSTANTIATE_TEST_SUITE_P(Rows, SmallWindow, testing::Values(23, 24),
                         [](const testing::TestParamInfo<int>& param) {
                             return "80x" + std::to_string(param.param);
                         });

TEST(SizeMessage, EscThereEndsTheProgramWithNothingToKeep) {
    QuilmTerminal t;
    t.SetPaneSize(80, 22);
    t.StartQuilm();
    const CapturedScreen small = t.WaitForText("This one is 80 x 22.");
    EXPECT_TRUE(small.Contains("of at least 80 x 23.")) << small.Dump();
    t.Press("Escape");
    EXPECT_EQ(t.WaitForExit(), 0);
    ExpectTerminalGivenBack(t);
    EXPECT_FALSE(t.directory().Exists("RESCUE01.QLM"));
}

struct WayOutCase {
    const char* name;
    const char* key;  // by its tmux name
};

class WayOut : public testing::TestWithParam<WayOutCase> {};

TEST_P(WayOut, RescuesTheUnsavedListAndSaysWhere) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.TypeLine("not saved yet");
    t.WaitForList({"not saved yet"});
    t.Resize(80, 22);
    t.WaitForText("or press Esc to quit.");
    t.Press(GetParam().key);
    EXPECT_EQ(t.WaitForExit(), 0);
    ExpectTerminalGivenBack(t);
    const std::string rescued = t.directory().Read("RESCUE01.QLM");
    ASSERT_EQ(rescued.size(), 99u * 74u);
    EXPECT_EQ(rescued.substr(0, 74), "\"" + ListLine("not saved yet") + "\"\r\n");
    const CapturedScreen said = t.Capture();
    const std::string path = (t.directory().Path() / "RESCUE01.QLM").string();
    EXPECT_EQ((said.Cells(1, 1, 80) + said.Cells(2, 1, 80)).substr(0, 53 + path.size()),
              "quilm: the list had unsaved changes; it was saved as " + path)
        << said.Dump();
}

INSTANTIATE_TEST_SUITE_P(Keys, WayOut,
                         testing::Values(WayOutCase{"Esc", "Escape"}, WayOutCase{"CtrlC", "C-c"},
                                         WayOutCase{"Q", "q"}),
                         CaseName());

}  // namespace
}  // namespace quilm::e2e
