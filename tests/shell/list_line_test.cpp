// Lines of another length than 70, or holding control bytes, as a list file made elsewhere
// can bring them: always shown in exactly columns 8-77.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/screen_probe.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

struct LineCase {
    const char* name;
    std::string line;
    std::string shown;  // columns 8-77 as UTF-8
};

std::string Padded(const std::string& utf8, int glyphs) {
    return utf8 + std::string(70 - glyphs, ' ');
}

class OddLines : public testing::TestWithParam<LineCase> {};

// Line 5 is drawn over a row that showed a full line, next to full lines 4 and 6.
TEST_P(OddLines, FillExactlyTheTextColumns) {
    const LineCase& c = GetParam();
    TestProgram t;
    for (int line : {4, 5, 6}) t.state().Lines[line] = std::string(70, '#');
    RunUntilKeysEnd(t.program, EntryPoint::ResetScreen);
    const std::vector<Cell> before = Snapshot(t.screen);

    t.state().Lines[5] = c.line;
    RunUntilKeysEnd(t.program, EntryPoint::RedrawList);

    EXPECT_EQ(CellsUtf8(t.screen, 7, 8, 77), c.shown);
    EXPECT_EQ(CellsUtf8(t.screen, 7, 1, 7), "│   5  ");
    EXPECT_EQ(CellsUtf8(t.screen, 7, 78, 80), "  │");
    for (int column = 8; column <= 77; ++column)
        EXPECT_EQ(t.screen.At(7, column).foreground, 15) << column;
    CellSet changed = ChangedCells(before, Snapshot(t.screen));
    for (const CellPosition& cell : changed) {
        EXPECT_EQ(cell.first, 7) << "row " << cell.first << " column " << cell.second;
        EXPECT_TRUE(cell.second >= 8 && cell.second <= 77) << "column " << cell.second;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddLines,
    testing::Values(LineCase{"empty", "", std::string(70, ' ')},
                    LineCase{"short leaves nothing behind", "short", Padded("short", 5)},
                    LineCase{"69 characters", std::string(69, 'a'), std::string(69, 'a') + " "},
                    LineCase{"71 characters cut", std::string(70, 'b') + "X", std::string(70, 'b')},
                    LineCase{"255 characters cut", std::string(255, 'c'), std::string(70, 'c')},
                    LineCase{"control bytes as glyphs",
                             "a\rb\x1b"
                             "c\x07"
                             "d\t\n\x0c",
                             Padded("a♪b←c•d○◙♀", 10)},
                    LineCase{"long with control bytes", std::string(69, 'e') + "\r\r\x1b\x1b",
                             std::string(69, 'e') + "♪"}),
    [](const testing::TestParamInfo<LineCase>& p) { return CaseName(p.param.name); });

// Through the whole program: a short last line of the window still leaves the frame intact.
TEST(OddLines, LastWindowRowNeverSpillsIntoTheFrame) {
    Headless h;
    h.Begin();
    h.state().Lines[18] = std::string(200, '\r');
    h.Press(key::Up);  // Up on line 1 redraws the list
    EXPECT_EQ(CellsUtf8(h.screen(), 20, 78, 80), "  │");
    EXPECT_EQ(h.Row(21), "│" + std::string(78, ' ') + "│");
    EXPECT_EQ(h.Row(22).substr(0, 3), "└");
    EXPECT_EQ(h.Row(23).substr(0, 5), "  New");
}

}  // namespace
}  // namespace quilm::test
