// The help page behind F1: its layout and colours, and the way back to the main screen.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/screen_probe.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// A row inside the frame with `text` from `column`.
std::string FramedRow(int column, const std::string& text) {
    // The 78 characters stand for columns 2 to 79, so column 10 is index 8. The replacement
    // overwrites as many blanks as the text is long, which keeps the row at 80 cells as long as
    // the text ends by column 79.
    std::string inside(78, ' ');
    inside.replace(static_cast<std::size_t>(column - 2), text.size(), text);
    return "│" + inside + "│";
}

const std::string kHelpTitle =
    "                                     HELP                                       ";

// The twelve help lines as they stand from column 10, trailing blanks included.
const std::vector<std::string> kHelpLines = {
    "NEW     - Clear the current list for new text entry ",
    "OPEN    - Load a file from disk ",
    "EDIT    - Edit or enter text at the current line ",
    "INSERT  - Insert a new line at the current cursor position ",
    "DELETE  - Delete the line at the current cursor position",
    "MOVE    - Move the current line to another position ",
    "COPY    - Copy a specified line to the current cursor position",
    "BLANK   - Blank the line at the current cursor position",
    "PRINT   - Print the current list",
    "SAVE    - Save the current list to disk ",
    "SETUP   - Set the system colours and default parameters",
    "QUIT    - Exit to DOS",
};

// Appending strings is needed because each line-drawing character is three bytes in UTF-8. The
// result is 1 + 78 + 1 = 80 cells.
std::string FrameEdge(const char* left, const char* right) {
    std::string edge = left;
    for (int i = 0; i < 78; ++i) edge += "─";
    return edge + right;
}

TEST(Help, PageLayout) {
    Headless h;
    h.Press(key::F1);
    EXPECT_EQ(h.Row(1), kHelpTitle);
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 38, 41), "HELP");
    EXPECT_EQ(h.Row(2), FrameEdge("┌", "┐"));
    EXPECT_EQ(h.Row(3), FramedRow(2, ""));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(h.Row(4 + i), FramedRow(10, kHelpLines[i])) << "row " << 4 + i;
    // An empty text replaces nothing, so every row here except 20 is expected as a bare frame.
    for (int row = 16; row <= 21; ++row) {
        EXPECT_EQ(h.Row(row), FramedRow(33, row == 20 ? "Press a key ... " : "")) << "row " << row;
    }
    EXPECT_EQ(h.Row(22), FrameEdge("└", "┘"));
    // The main screen has its menu on row 23, so these rows also show that nothing of it is left
    // behind.
    for (int row = 23; row <= 25; ++row)
        EXPECT_EQ(h.Row(row), std::string(80, ' ')) << "row " << row;
}

TEST(Help, NamesDashesAndExplanationsLineUp) {
    Headless h;
    h.Press(key::F1);
    int lastColumn = 0;
    for (int row = 4; row <= 15; ++row) {
        const std::string name = CellsUtf8(h.screen(), row, 10, 17);
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ "), std::string::npos)
            << "row " << row;
        EXPECT_EQ(CellsUtf8(h.screen(), row, 18, 20).substr(0, 2), "- ") << "row " << row;
        EXPECT_NE(h.At(row, 20).character, ' ') << "row " << row;
        // The scan runs from the right and skips column 80, where the frame stands. It stops at
        // the first character that is not blank, the end of that row's text.
        for (int column = 79; column > 0; --column) {
            if (h.At(row, column).character != ' ') {
                lastColumn = std::max(lastColumn, column);
                break;
            }
        }
    }
    // The COPY line is the longest: 62 characters from column 10 end at column 71.
    EXPECT_EQ(lastColumn, 71);
}

TEST(Help, EachElementTakesItsOwnColour) {
    TestProgram t;
    SetDistinctColours(t.state().Config);
    // Each pair is a foreground and a background, and each part of the page has a pair of its own,
    // so a part drawn in another's colours shows as a wrong letter.
    const Legend legend = {{{10, 4}, 'L'}, {{14, 1}, 'T'}, {{12, 2}, 'B'}, {{0, 0}, '.'}};
    t.state().KeyPressed = key::F1;
    // The key must be waiting before the call, because HelpCommand does not return until it has
    // read one.
    t.Keys({"x"});

    EXPECT_EQ(HelpCommand(t.program), EntryPoint::ResetScreen);

    EXPECT_EQ(ColourMap(t.screen, 1, legend), std::string(80, 'T'));
    EXPECT_EQ(ColourMap(t.screen, 2, legend), std::string(80, 'B'));
    for (int row = 3; row <= 21; ++row) {
        // The prompt on row 20 is inside this range, so it has to share the colours of the help
        // text.
        EXPECT_EQ(ColourMap(t.screen, row, legend), "B" + std::string(78, 'L') + "B")
            << "row " << row;
    }
    EXPECT_EQ(ColourMap(t.screen, 22, legend), std::string(80, 'B'));
    for (int row = 23; row <= 25; ++row)
        EXPECT_EQ(ColourMap(t.screen, row, legend), std::string(80, '.'));
    EXPECT_EQ(t.state().KeyPressed, key::F1) << "the key that leaves help is not stored";
    // Help must take exactly one key; a second read would find the keyboard empty.
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
}

struct LeavingKey {
    const char* name;
    std::string key;
};

class BackFromHelp : public testing::TestWithParam<LeavingKey> {};

// Any key brings back the whole main screen as it was, with the cursor on the same line.
TEST_P(BackFromHelp, MainScreenComesBackWhole) {
    Headless h;
    h.Begin();
    h.state().Lines[23] = std::string(70, '=');
    h.Press(Keys({{key::Up}, Repeat(key::Down, 5), {key::PgDn}}));  // line 23 on row 6
    const std::vector<Cell> mainScreen = Snapshot(h.screen());

    h.Press(key::F1);
    // The test stops here if help did not open, since the next key would then act on the main
    // screen and make the later checks meaningless.
    ASSERT_EQ(h.Row(1), kHelpTitle);
    h.Press(GetParam().key);

    EXPECT_EQ(ChangedCells(mainScreen, Snapshot(h.screen())), CellSet{});
    EXPECT_EQ(h.state().TopLine, 18);
    EXPECT_EQ(h.state().CursorRow, 6);
    EXPECT_EQ(h.state().CurrentLine, 23);
    EXPECT_EQ(h.state().Lines[23], std::string(70, '='));
    // The list starts on row 3, so cursor row 6 is screen row 8, where the marker must stand.
    EXPECT_EQ(h.At(8, 2), (Cell{16, 15, 7, true}));
    for (int row : {24, 25}) {
        for (int column = 1; column <= 80; ++column)
            EXPECT_EQ(h.At(row, column), (Cell{' ', 0, 0, false}));
    }
    // This holds for every closing key in the table, so the key that leaves help does not replace
    // the F1 that opened it.
    EXPECT_EQ(h.state().KeyPressed, key::F1);
}

// F1 must close the page rather than open it again. Down and "q" have a meaning on the main
// screen, so the comparison of the cells would show if one of them were acted on after the return.
INSTANTIATE_TEST_SUITE_P(Table, BackFromHelp,
                         testing::Values(LeavingKey{"F1", key::F1}, LeavingKey{"Esc", key::Esc},
                                         LeavingKey{"Enter", key::Enter},
                                         LeavingKey{"Down", key::Down}, LeavingKey{"LetterQ", "q"},
                                         LeavingKey{"Semicolon", ";"}),
                         [](const testing::TestParamInfo<LeavingKey>& p) {
                             return CaseName(p.param.name);
                         });

TEST(Help, TypedSemicolonIsNotF1) {
    Headless h;
    h.Press(";");
    // The menu on row 23 is still there, whereas the help page would have blanked it.
    EXPECT_EQ(h.Row(23).substr(0, 5), "  New");
    EXPECT_NE(h.Row(1), kHelpTitle);
}

}  // namespace
}  // namespace quilm::test
