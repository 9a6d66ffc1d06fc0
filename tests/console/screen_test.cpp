// The cursor, column and scrolling rules of the virtual screen.
#include "console/screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "console/cp437.h"
#include "support/printers.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

// Rows and columns count from 1, as Locate takes them. The output operator lets a failed
// comparison show both cursors in readable form.
struct Position {
    int row;
    int column;
    friend bool operator==(const Position&, const Position&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Position& p) {
        return out << "(" << p.row << ", " << p.column << ")";
    }
};

Position CursorOf(const Screen& screen) {
    return {screen.CursorRow(), screen.CursorColumn()};
}

// Marks every row with its own letter so that scrolling shows where each row went.
void MarkRows(Screen& screen) {
    for (int row = 1; row <= kScreenRows; ++row) {
        screen.Locate(row, 1);
        // Row 1 gets 'A' and row 25 gets 'Y'. One character at column 1 never reaches column 80,
        // so the marking itself scrolls nothing.
        screen.PrintText(Text(1, static_cast<char>('A' + row - 1)));
    }
}

struct PrintCase {
    const char* name;
    Position start;
    int length;
    bool newLineAfter;
    Position cursorAfter;
    int scrolls;  // how far row 1's mark moved up (rows scrolled)
};

class PrintTextRules : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintTextRules, CursorAndScrolling) {
    const PrintCase& c = GetParam();
    Screen screen;
    MarkRows(screen);
    screen.Locate(c.start.row, c.start.column);
    screen.PrintText(Text(c.length, 'x'));
    if (c.newLineAfter) screen.NewLine();
    EXPECT_EQ(CursorOf(screen), c.cursorAfter);
    // Each scroll brings the next row's mark to the top, so after two scrolls row 1 shows 'C'.
    EXPECT_EQ(screen.At(1, 1).character, 'A' + c.scrolls);
    // Row 25 keeps its 'Y' unless the case starts there and prints over it.
    EXPECT_EQ(screen.At(25, 1).character, c.start.row == 25 ? 'x' : 'Y') << "row 25 never scrolls";
}

// A text that does not fit in the rest of its row starts on the next one. From column 11 there are
// 70 cells: 70 characters fill them and leave the cursor at (6, 1), while 71 move to row 6 and end
// at column 71. A text longer than a whole row moves on even from column 1: 100 from (3, 1) fill
// row 4, put 20 in row 5 and leave the cursor at (5, 21). At row 24, each move to a next row is a
// scroll.
INSTANTIATE_TEST_SUITE_P(
    Screen, PrintTextRules,
    testing::Values(
        PrintCase{"seventy at column eleven fits", {5, 11}, 70, false, {6, 1}, 0},
        PrintCase{"seventy-one at column eleven moves on first", {5, 11}, 71, false, {6, 72}, 0},
        PrintCase{"eighty at row 24 then NewLine scrolls twice", {24, 1}, 80, true, {24, 1}, 2},
        PrintCase{"eighty at row 25 then NewLine scrolls twice", {25, 1}, 80, true, {24, 1}, 2},
        PrintCase{"NewLine from row 23 does not scroll", {23, 1}, 3, true, {24, 1}, 0},
        PrintCase{"writing column 80 moves on at once", {10, 78}, 3, false, {11, 1}, 0},
        PrintCase{"a hundred move on first and run on into the row after",
                  {3, 1},
                  100,
                  false,
                  {5, 21},
                  0},
        PrintCase{"ninety at row 24 scroll twice on the way", {24, 1}, 90, false, {24, 11}, 2}));

TEST(Screen, RowTwentyFiveNeverScrolls) {
    Screen screen;
    screen.Locate(25, 1);
    screen.PrintText("status");
    screen.Locate(24, 1);
    screen.NewLine();
    screen.NewLine();
    // Both NewLine calls start at row 24 and scroll, yet the status text stays and the cursor
    // remains on row 24.
    EXPECT_EQ(screen.RowText(25).substr(0, 6), "status");
    EXPECT_EQ(CursorOf(screen), (Position{24, 1}));
}

TEST(Screen, CarriageReturnActsAsNewLineButGlyphPrintingDrawsIt) {
    Screen screen;
    screen.Locate(3, 5);
    screen.PrintText("ab\rc");
    EXPECT_EQ(screen.RowText(3).substr(4, 2), "ab");
    EXPECT_EQ(screen.At(4, 1).character, 'c');

    // A 13 right after a full row is a line of its own.
    screen.Locate(8, 1);
    // The text is longer than 80, so it moves on first and the x's fill row 9, not row 8. The
    // cursor is then already at (10, 1), and the 13 ends that empty row, which puts the 'd' on row
    // 11.
    screen.PrintText(Text(80, 'x') + "\rd");
    EXPECT_EQ(screen.At(9, 80).character, 'x');
    EXPECT_EQ(screen.At(10, 1).character, ' ');
    EXPECT_EQ(screen.At(11, 1).character, 'd');

    screen.Locate(6, 1);
    // Here each control code takes one cell and the cursor just moves right, from column 1 to
    // column 5.
    screen.PrintGlyphs("\r\x1b\x07\x10");
    EXPECT_EQ(screen.RowText(6).substr(0, 4), "\r\x1b\x07\x10");
    EXPECT_EQ(CursorOf(screen), (Position{6, 5}));
}

// A number is shown with a place for its sign, blank unless negative, and one blank after it. The
// trimmed form drops only the blank at the end, so 7 becomes " 7". The two limits check that the
// smallest long, which has no positive counterpart, is still shown right.
TEST(Screen, PrintNumberUsesPrintFormat) {
    struct {
        long number;
        std::string shown;
    } cases[] = {{7, " 7 "},
                 {12, " 12 "},
                 {-3, "-3 "},
                 {0, " 0 "},
                 // long is 64 bits on Linux and 32 on Windows
                 {std::numeric_limits<long>::max(),
                  sizeof(long) == 8 ? " 9223372036854775807 " : " 2147483647 "},
                 {std::numeric_limits<long>::min(),
                  sizeof(long) == 8 ? "-9223372036854775808 " : "-2147483648 "}};
    for (const auto& c : cases) {
        Screen screen;
        screen.Locate(1, 1);
        screen.PrintNumber(c.number);
        // One cell more than the expected text is compared, to see that nothing was drawn after
        // it.
        EXPECT_EQ(screen.RowText(1).substr(0, c.shown.size() + 1), c.shown + " ") << c.number;
        EXPECT_EQ(PrintFormat(c.number), c.shown);
        EXPECT_EQ(PrintFormatTrimmed(c.number), c.shown.substr(0, c.shown.size() - 1));
    }
}

TEST(Screen, ColoursBlinkAndClear) {
    Screen screen;
    // Adding 16 to a foreground colour asks for blinking: 31 is stored as colour 15 with the blink
    // flag set.
    screen.SetColour(15 + 16, 7);
    screen.Locate(2, 2);
    screen.PrintText("\x10");
    EXPECT_EQ(screen.At(2, 2), (Cell{16, 15, 7, true}));
    screen.SetColour(12, 1);
    screen.ClearScreen();
    // Clearing fills the screen with blanks in the colours now set, down to the last cell of row
    // 25, and without the earlier blink.
    EXPECT_EQ(screen.At(25, 80), (Cell{' ', 12, 1, false}));
    EXPECT_EQ(CursorOf(screen), (Position{1, 1}));
}

TEST(Cp437, GlyphsRoundTrip) {
    EXPECT_EQ(GlyphOf(16), U'\u25BA');
    EXPECT_EQ(GlyphOf(0), U' ');
    EXPECT_EQ(GlyphOf(255), U' ');
    EXPECT_EQ(ByteOf(U'é'), 130);
    EXPECT_EQ(ByteOf(U'£'), 156);
    EXPECT_EQ(ByteOf(U'½'), 171);
    EXPECT_EQ(ByteOf(U'░'), 176);
    EXPECT_EQ(ByteOf(U'\u20AC'), std::nullopt);
    EXPECT_EQ(FromUtf8("┌─┐"), "\xDA\xC4\xBF");
    // Codes 0 and 255 are left out because they share the blank's glyph with 32, and a glyph can
    // lead back to only one byte.
    for (int code = 1; code < 255; ++code) {
        EXPECT_EQ(ByteOf(GlyphOf(static_cast<std::uint8_t>(code))), code) << code;
    }
}

// A failed comparison says what a user would see in a cell, not its four bytes.
TEST(Printers, ShowCellsAndEntryPointsByWhatTheyMean) {
    EXPECT_EQ(testing::PrintToString(Cell{'a', 11, 5, false}), "'a' 11 on 5");
    // The character is shown as its code page glyph, so 16 appears as an arrowhead, and blinking
    // is mentioned only when it is set.
    EXPECT_EQ(testing::PrintToString(Cell{16, 13, 4, true}), "'►' 13 on 4 blink");
    EXPECT_EQ(testing::PrintToString(Cell{0xC4, 7, 0, false}), "'─' 7 on 0");
    EXPECT_EQ(testing::PrintToString(EntryPoint::RedrawList), "RedrawList");
    EXPECT_EQ(testing::PrintToString(PlacedText{11, 34, "QUIT?  (Y/N)"}),
              "\"QUIT?  (Y/N)\" at (11, 34)");
}

}  // namespace
}  // namespace quilm
