// The graded redraw: which cells each movement writes, so the terminal sends only those.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "loop/main_loop.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/screen_probe.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// The three cells of column 2 around the marker; row 2 (the frame) when the cursor is on row 1.
CellSet MarkerCells(int cursorRow) {
    CellSet cells = Block(cursorRow + 2, cursorRow + 3, 2, 2);
    if (cursorRow > 1) cells.emplace(cursorRow + 1, 2);
    return cells;
}

// The line number, its trailing blank and the extra blank that wipes a second digit.
CellSet NumberCells(int line) {
    return Block(1, 1, 23, line < 10 ? 26 : 27);
}

// One-digit numbers start in column 4, so column 3 is written only for two-digit lines.
CellSet ListCells(int topLine) {
    CellSet cells;
    for (int k = 0; k < 18; ++k)
        cells = Union(cells, Block(3 + k, 3 + k, topLine + k < 10 ? 4 : 3, 77));
    return cells;
}

struct RedrawCase {
    const char* name;
    int topLine;
    int cursorRow;
    std::string key;
    CellSet written;
};

class GradedRedraw : public testing::TestWithParam<RedrawCase> {};

TEST_P(GradedRedraw, WritesOnlyWhatTheMoveDisturbed) {
    const RedrawCase& c = GetParam();
    TestProgram t;
    t.state().TopLine = c.topLine;
    t.state().CursorRow = c.cursorRow;
    RunUntilKeysEnd(t.program, EntryPoint::ResetScreen);
    MarkAllCells(t.screen);

    t.Keys({c.key});
    RunUntilKeysEnd(t.program, PollCommand(t.program));

    EXPECT_EQ(WrittenCells(t.screen), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GradedRedraw,
    testing::Values(RedrawCase{"Down inside the window", 1, 1, key::Down,
                               Union(MarkerCells(2), NumberCells(2))},
                    RedrawCase{"Down onto row 18", 20, 17, key::Down,
                               Union(MarkerCells(18), NumberCells(37))},
                    RedrawCase{"Up onto row 1 leaves the frame alone", 30, 2, key::Up,
                               Union(MarkerCells(1), NumberCells(30))},
                    RedrawCase{"Down that scrolls", 1, 18, key::Down,
                               Union(ListCells(2), Union(MarkerCells(18), NumberCells(19)))},
                    RedrawCase{"Up that scrolls", 10, 1, key::Up,
                               Union(ListCells(9), Union(MarkerCells(1), NumberCells(9)))},
                    RedrawCase{"PgDn", 1, 5, key::PgDn,
                               Union(ListCells(18), Union(MarkerCells(5), NumberCells(22)))},
                    RedrawCase{"Down on line 99", 82, 18, key::Down,
                               Union(ListCells(82), Union(MarkerCells(18), NumberCells(99)))}),
    [](const testing::TestParamInfo<RedrawCase>& p) { return CaseName(p.param.name); });

// Seen from outside: a Down inside the window changes the two marker cells and the digits only.
TEST(GradedRedraw, DownInsideTheWindowChangesFourCells) {
    Headless h;
    h.Press(Repeat(key::Down, 8));  // line 9
    const std::vector<Cell> before = Snapshot(h.screen());
    h.Press(key::Down);  // line 10
    EXPECT_EQ(ChangedCells(before, Snapshot(h.screen())),
              (CellSet{{1, 24}, {1, 25}, {11, 2}, {12, 2}}));
}

}  // namespace
}  // namespace quilm::test
