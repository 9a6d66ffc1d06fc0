// The main screen: every position, text and colour of the status line, frame, list window,
// marker and menu bar.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/screen_probe.h"

namespace quilm::test {
namespace {

const std::string kFrameTop = "┌" + Times(78, "─") + "┐";
const std::string kFrameBottom = "└" + Times(78, "─") + "┘";
const std::string kMenu =
    "  New  Open  Edit  Insert  Delete  Move  Copy  Blank  Print  Save  Setup  Quit  ";
// The hot letters stand in title colour, the rest of the menu in menu colour.
const std::string kMenuColours =
    "MMTMMMMTMMMMMTMMMMMTMMMMMMMTMMMMMMMTMMMMMTMMMMMTMMMMMMTMMMMMMTMMMMMMMTMMMMTMMMMM";

// 70 characters with no blank, so every text column shows.
const std::string kFullLine =
    "Milk, eggs & flour 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklm";

// Default colours: title 15 on 0, menu 7 on 0, list and frame both 15 on 7, marker blinking.
const Legend kDefaultLegend = {
    {{15, 0}, 'T'}, {{7, 0}, 'M'}, {{15, 7}, 'W'}, {{15, 7, true}, '*'}, {{0, 0}, '.'},
};

TEST(MainScreen, FirstScreenInDefaultColours) {
    Headless h;
    h.Begin();
    EXPECT_EQ(h.Row(1),
              " F1  Help         Line 1    │     QUILMANDER !     │     Ins   Using new file   ");
    EXPECT_EQ(h.Row(2), kFrameTop);
    EXPECT_EQ(CellsUtf8(h.screen(), 3, 1, 10), "│►  1     ");
    EXPECT_EQ(h.Row(23), kMenu);
    EXPECT_EQ(h.At(3, 2), (Cell{16, 15, 7, true}));
    EXPECT_EQ(h.At(23, 70), (Cell{'t', 15, 0, false}));
    EXPECT_EQ(h.At(23, 68), (Cell{'S', 7, 0, false}));
    EXPECT_EQ(h.At(24, 1), (Cell{' ', 0, 0, false}));
}

// The cursor on the last window row over a line full of text: rows 1-2 and 19-25 cell by cell.
TEST(MainScreen, ScreenMapWithTheCursorOnTheLastRow) {
    Headless h;
    h.Begin();
    h.state().Lines[18] = kFullLine;
    h.Press(Keys({{key::Up}, Repeat(key::Down, 17)}));  // Up on line 1 redraws the list
    ASSERT_EQ(h.state().CursorRow, 18);

    EXPECT_EQ(h.Row(1),
              " F1  Help         Line 18   │     QUILMANDER !     │     Ins   Using new file   ");
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 64, 77), "Using new file");
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 78, 80), "   ");
    EXPECT_EQ(ColourMap(h.screen(), 1, kDefaultLegend), std::string(80, 'T'));
    EXPECT_EQ(h.Row(2), kFrameTop);
    EXPECT_EQ(ColourMap(h.screen(), 2, kDefaultLegend), std::string(80, 'W'));

    EXPECT_EQ(h.Row(19), "│  17" + std::string(74, ' ') + "│");
    EXPECT_EQ(h.Row(20), "│► 18  " + kFullLine + "  │");
    EXPECT_EQ(CellsUtf8(h.screen(), 20, 8, 77), kFullLine);
    EXPECT_EQ(CellsUtf8(h.screen(), 20, 78, 79), "  ");
    EXPECT_EQ(ColourMap(h.screen(), 20, kDefaultLegend), "W*" + std::string(78, 'W'));
    EXPECT_EQ(h.Row(21), "│" + std::string(78, ' ') + "│");
    EXPECT_EQ(ColourMap(h.screen(), 21, kDefaultLegend), std::string(80, 'W'));
    EXPECT_EQ(h.At(19, 2), (Cell{' ', 15, 7, false}));
    EXPECT_EQ(h.At(21, 2), (Cell{' ', 15, 7, false}));
    EXPECT_EQ(h.Row(22), kFrameBottom);

    EXPECT_EQ(h.Row(23), kMenu);
    EXPECT_EQ(ColourMap(h.screen(), 23, kDefaultLegend), kMenuColours);
    for (int row : {24, 25}) {
        EXPECT_EQ(h.Row(row), std::string(80, ' '));
        EXPECT_EQ(ColourMap(h.screen(), row, kDefaultLegend), std::string(80, '.'));
    }
}

// The last digit of every line number stands in column 5; column 3 stays blank.
TEST(MainScreen, LineNumbersEndInColumnFive) {
    Headless h;
    const auto expectNumbersFrom = [&](int topLine) {
        ASSERT_EQ(h.state().TopLine, topLine);
        for (int k = 0; k < 18; ++k) {
            const int line = topLine + k;
            const std::string digits = std::to_string(line);
            const std::string expected = line < 10 ? "  " + digits + "  " : " " + digits + "  ";
            EXPECT_EQ(CellsUtf8(h.screen(), 3 + k, 3, 7), expected) << "line " << line;
        }
    };
    h.Begin();
    expectNumbersFrom(1);
    h.Press(Repeat(key::PgDn, 5));
    expectNumbersFrom(82);
}

// With every colour different, each element shows the colour variable it is named after.
TEST(MainScreen, EachElementTakesItsOwnColour) {
    TestProgram t;
    SetDistinctColours(t.state().Config);
    const Legend legend = {
        {{10, 4}, 'L'},       {{14, 1}, 'T'}, {{3, 1}, 'M'},
        {{13, 4, true}, '*'}, {{12, 2}, 'B'}, {{0, 0}, '.'},
    };
    RunUntilKeysEnd(t.program, EntryPoint::ResetScreen);

    EXPECT_EQ(ColourMap(t.screen, 1, legend), std::string(80, 'T'));
    EXPECT_EQ(ColourMap(t.screen, 2, legend), std::string(80, 'B'));
    EXPECT_EQ(ColourMap(t.screen, 3, legend), "B*" + std::string(77, 'L') + "B");
    for (int row = 4; row <= 21; ++row) {
        EXPECT_EQ(ColourMap(t.screen, row, legend), "B" + std::string(78, 'L') + "B")
            << "row " << row;
    }
    EXPECT_EQ(ColourMap(t.screen, 22, legend), std::string(80, 'B'));
    EXPECT_EQ(ColourMap(t.screen, 23, legend), kMenuColours);
    EXPECT_EQ(ColourMap(t.screen, 24, legend), std::string(80, '.'));
    EXPECT_EQ(ColourMap(t.screen, 25, legend), std::string(80, '.'));
    // Every redraw level leaves the main colours in force.
    EXPECT_EQ(t.screen.Foreground(), 10);
    EXPECT_EQ(t.screen.Background(), 4);
}

TEST(MainScreen, LineTenToNineLeavesNoStrayDigit) {
    Headless h;
    h.Press(Repeat(key::Down, 9));
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 19, 29), "Line 10   │");
    h.Press(key::Up);
    EXPECT_EQ(h.Row(1),
              " F1  Help         Line 9    │     QUILMANDER !     │     Ins   Using new file   ");
}

TEST(MainScreen, ListNameAndEntryModeAreShownFromTheState) {
    TestProgram t;
    t.state().ListName = "GROCERY1";
    t.state().EntryMode = "Ovr";
    RunUntilKeysEnd(t.program, EntryPoint::ResetScreen);
    EXPECT_EQ(CellsUtf8(t.screen, 1, 52, 80), "│     Ovr   Using GROCERY1   ");
}

}  // namespace
}  // namespace quilm::test
