// The text-entry field: editing keys, the End rule, drawing and the two ways out.
#include "entry/text_field.h"

#include <gtest/gtest.h>

#include <ostream>

#include "console/keys.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

constexpr int kRow = 16;
constexpr int kColumn = 5;

// Opens a field on `text` at row 16, column 5 with the given width and mode.
void OpenField(TestProgram& t, const Text& text, int width, const Text& mode) {
    ProgramState& s = t.state();
    s.FieldRow = kRow;
    s.FieldColumn = kColumn;
    s.FieldWidth = width;
    s.FieldText = text;
    // Esc gives this copy back. A test that needs another saved text must set it after OpenField,
    // which overwrites it.
    s.FieldSaved = text;
    s.FieldCancelled = 0;
    s.EntryMode = mode;
}

// The cell of the field that blinks (1-based), or 0 when none does.
int CursorCell(const Screen& screen, int width) {
    // EditField leaves its last drawing on the screen, so this also works after the field has
    // closed.
    for (int cell = 1; cell <= width; ++cell) {
        if (screen.At(kRow, kColumn + cell - 1).blink) return cell;
    }
    return 0;
}

Text Alphabet70() {
    Text text;
    // The run ends in 'R', since 69 % 26 = 17. That is the character an insert into the full line
    // pushes out.
    for (int i = 0; i < 70; ++i) text += static_cast<char>('A' + i % 26);
    return text;
}

struct FieldCase {
    const char* name;
    Text text;
    int width;
    // "Ins" pushes the rest of the text right and drops what passes the width; "Ovr" replaces the
    // character under the cursor.
    Text mode;
    std::vector<std::string> keys;  // Enter follows
    Text result;
    // Cells past the end of the text are not drawn, so a cursor there blinks nowhere. With "abcde"
    // in 8 cells, End goes to cell 8 but X lands in cell 6: Enter then gives "abcdeX  " and no
    // cell blinks.
    int cursor;  // blinking cell after the keys; 0 when it stands past a shorter text
};

// Must stay above the table: objects in one source file are initialised in order of definition,
// and the first case copies from this one.
const Text kFull = Alphabet70();

// End goes one cell behind the last character, at most to the last cell: "   d    " gives 5. In
// the 8-cell cases a blank text or a lone first character gives 1, while a two-cell field gives 2.
// An overlong text stays whole through Enter or Home, but Up already cuts it to the width. Typing
// in the last cell keeps the cursor there, so pasting "123456" over "ab" in 4 cells runs through
// "12ab", "123a", "1234" and "1235" to "1236".
const FieldCase kFieldCases[] = {
    {"InsertOnFullLinePushesAndLosesLast", kFull, 70, "Ins",
     Keys({std::vector<std::string>(9, key::Right), {"x"}}),
     kFull.substr(0, 9) + "x" + kFull.substr(9, 60), 11},
    {"InsertTypingInLastCellReplacesIt", "abcdefgh", 8, "Ins", {key::End, "X", "Y"}, "abcdefgY", 8},
    {"OverTypingInLastCellReplacesIt", "abcdefgh", 8, "Ovr", {key::End, "X", "Y"}, "abcdefgY", 8},
    {"InsertPushesBlanksOut", "abcdef  ", 8, "Ins", {"X", "Y"}, "XYabcdef", 3},
    {"OvertypeReplaces", "abcdef  ", 8, "Ovr", {"X", "Y"}, "XYcdef  ", 3},
    {"TypesTopOfCodePage",
     "abc",
     3,
     "Ovr",
     {"\xE1", "\xFF"},
     "\xE1\xFF"
     "c",
     3},
    {"DelOnLastCellBlanksIt", "abcdefgh", 8, "Ins", {key::End, key::Del}, "abcdefg ", 8},
    {"DelInMiddlePullsLeft",
     "abcdef  ",
     8,
     "Ins",
     {key::Right, key::Right, key::Del},
     "abdef   ",
     3},
    {"BackspaceInMiddle",
     "abcdef  ",
     8,
     "Ins",
     {key::Right, key::Right, key::Backspace},
     "acdef   ",
     2},
    {"BackspaceOnFirstCellNothing", "abc     ", 8, "Ins", {key::Backspace}, "abc     ", 1},
    {"LeftOnFirstCellNothing", "abc     ", 8, "Ins", {key::Left}, "abc     ", 1},
    {"RightOnLastCellNothing", "abcdefgh", 8, "Ins", {key::End, key::Right}, "abcdefgh", 8},
    {"HomeGoesToFirstCell", "abcdefgh", 8, "Ovr", {key::End, key::Home, "Z"}, "Zbcdefgh", 2},
    {"ControlCharactersIgnored", "abc", 3, "Ins", {"\x01", key::Tab, "\n", "\x1f"}, "abc", 1},
    {"IgnoredKeysLeaveTextAndCursor",
     "abcd",
     4,
     "Ins",
     {key::Right, key::Up, key::Down, key::PgUp, key::PgDn, key::F1, key::Tab, key::F10},
     "abcd",
     2},
    // The cursor after End, by the end rule.
    {"EndOnBlanks", Blanks(8), 8, "Ins", {key::End}, Blanks(8), 1},
    {"EndBehindTwoCharacters", "ab" + Blanks(68), 70, "Ins", {key::End}, "ab" + Blanks(68), 3},
    {"EndWithOnlyFirstCharacterGivesOne",
     "a" + Blanks(7),
     8,
     "Ins",
     {key::End},
     "a" + Blanks(7),
     1},
    {"EndOnFullLastCell", "      gh", 8, "Ins", {key::End}, "      gh", 8},
    {"EndBehindMiddleCharacter", "   d    ", 8, "Ins", {key::End}, "   d    ", 5},
    {"EndOnBlankTwoCellField", "  ", 2, "Ins", {key::End}, "  ", 2},
    {"EndOnTwoCellFieldWithFirstOnly", "7 ", 2, "Ins", {key::End}, "7 ", 2},
    {"EndOnOneCellField", "Y", 1, "Ins", {key::End}, "Y", 1},
    {"EndOnBlankOneCellField", " ", 1, "Ins", {key::End}, " ", 1},
    {"TypingInOneCellField", "N", 1, "Ins", {"y", "Y"}, "Y", 1},
    // A text shorter than the field.
    {"ShortTextEndGoesToLastCell", "abcde", 8, "Ins", {key::End, "X"}, "abcdeX  ", 0},
    {"ShortTextInsertLandsBehindText",
     "abcde",
     8,
     "Ins",
     {key::Right, key::Right, key::Right, key::Right, key::Right, key::Right, "X"},
     "abcdeX  ",
     0},
    {"ShortTextOvertypeLandsBehindText", "abcde", 8, "Ovr", {key::End, "X"}, "abcdeX  ", 0},
    {"ShortTextDelAddsBlank",
     "abcde",
     8,
     "Ins",
     {key::End, key::Left, key::Del, "X"},
     "abcde X ",
     0},
    {"ShortTextBackspaceAddsBlank",
     "abcde",
     8,
     "Ins",
     {key::End, key::Backspace, "X"},
     "abcde X ",
     0},
    {"ShortTextEnterFillsOut", "abcde", 8, "Ins", {}, "abcde   ", 1},
    // A text longer than the field.
    {"LongTextUncutOnEnter", "abcdefghij", 8, "Ins", {}, "abcdefghij", 1},
    {"LongTextUncutAfterHome", "abcdefghij", 8, "Ins", {key::Home}, "abcdefghij", 1},
    {"LongTextCutByFirstTidiedKey", "abcdefghij", 8, "Ins", {key::Up}, "abcdefgh", 1},
    {"LongTextCutAfterInsert", "abcdefghij", 8, "Ins", {"X"}, "Xabcdefg", 2},
    // A paste types the characters of its first line, as if pressed, and leaves the field open.
    {"PasteTypesItsFirstLine",
     Blanks(20),
     20,
     "Ins",
     {key::Pasted("apples\nnew potatoes\nyams")},
     "apples" + Blanks(14),
     7},
    {"PasteEndsAtCarriageReturn", "abcdefgh", 8, "Ovr", {key::Pasted("xy\r\nz")}, "xycdefgh", 3},
    {"PasteDropsControlBytes",
     "abcdefgh",
     8,
     "Ovr",
     {key::Pasted("\tx\x1b[y\x7f\x01")},
     "x[y\x7f"
     "efgh",
     5},
    {"PasteTypesCodePageCharacters",
     "abc",
     3,
     "Ovr",
     {key::Pasted("\x82\xFF")},
     "\x82\xFF"
     "c",
     3},
    {"PasteInLastCellReplacesItAgainAndAgain",
     "abcdefgh",
     8,
     "Ins",
     {key::End, key::Pasted("XYZ")},
     "abcdefgZ",
     8},
    {"PasteThenKeys", "abcdefgh", 8, "Ovr", {key::Pasted("XY"), key::Home, "Z"}, "ZYcdefgh", 2},
    {"PasteOfALineEndOnlyTypesNothing",
     "abcdefghij",
     8,
     "Ins",
     {key::Right, key::Pasted("\n\nxyz")},
     "abcdefgh",
     2},
    {"PasteLongerThanTheFieldInsertMode", "ab", 4, "Ins", {key::Pasted("123456")}, "1236", 4},
};

class FieldKeys : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldKeys, GivesTextAndCursor) {
    const FieldCase& c = GetParam();
    TestProgram t;
    OpenField(t, c.text, c.width, c.mode);
    // Enter closes the field. Without it the keys would run out and EditField would throw
    // InputEnded instead of returning.
    t.Keys(Keys({c.keys, {key::Enter}}));
    EditField(t.program);
    EXPECT_EQ(t.state().FieldText, c.result);
    EXPECT_EQ(t.state().FieldCancelled, 0);
    EXPECT_EQ(CursorCell(t.screen, c.width), c.cursor);
    EXPECT_EQ(t.state().KeyPressed, key::Enter);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldKeys, ::testing::ValuesIn(kFieldCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TextField, EscAfterChangesGivesBackSavedText) {
    TestProgram t;
    OpenField(t, "abcdefgh", 8, "Ins");
    // Unlike Enter, which fills a short text with blanks up to the width, Esc must not pad this to
    // 8.
    t.state().FieldSaved = "abc";  // stored shorter than the field: given back as stored
    t.Keys(Keys({Typed("xyz"), {key::Del, key::End, key::Backspace, key::Esc}}));
    EditField(t.program);
    EXPECT_EQ(t.state().FieldText, "abc");
    EXPECT_EQ(t.state().FieldCancelled, 1);
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
}

TEST(TextField, EnterLeavesCancelledFlagAsCallerSetIt) {
    TestProgram t;
    OpenField(t, "ab", 2, "Ins");
    // EditField does not clear the flag on Enter, so a caller must set it to 0 before opening a
    // field, as OpenField does, or an old cancel would seem to be a new one.
    t.state().FieldCancelled = 1;
    t.Keys({key::Enter});
    EditField(t.program);
    EXPECT_EQ(t.state().FieldCancelled, 1);
}

TEST(TextField, DrawsCursorCellBlinkingAndLeavesCellsPastShortText) {
    TestProgram t;
    Configuration& c = t.state().Config;
    c.CursorFg = 14;
    c.CursorBg = 1;
    c.InfoTextFg = 11;
    c.InfoBg = 5;
    t.screen.SetColour(2, 4);
    // Fills the row with a mark in colours of its own, so that a cell the field wrote to, even
    // with a blank, can be told from one it left alone.
    t.screen.PrintLineAt(kRow, 1, Text(80, '#'));
    OpenField(t, "abc", 6, "Ins");
    t.Keys({key::Right});
    EXPECT_THROW(EditField(t.program), InputEnded);  // still open: read the screen as it stands
    EXPECT_EQ(t.screen.At(kRow, kColumn), (Cell{'a', 11, 5, false}));
    EXPECT_EQ(t.screen.At(kRow, kColumn + 1), (Cell{'b', 14, 1, true}));
    EXPECT_EQ(t.screen.At(kRow, kColumn + 2), (Cell{'c', 11, 5, false}));
    // The field covers columns 5 to 10 but "abc" ends in column 7, so columns 8 to 10 must keep
    // the mark although they belong to the field.
    for (int column = kColumn + 3; column <= 80; ++column) {
        EXPECT_EQ(t.screen.At(kRow, column), (Cell{'#', 2, 4, false})) << "column " << column;
    }
    EXPECT_EQ(t.screen.At(kRow, kColumn - 1).character, '#');
    EXPECT_EQ(t.screen.Foreground(), 11);
    EXPECT_EQ(t.screen.Background(), 5);
}

TEST(TextField, LongTextDrawnOnlyOverTheField) {
    TestProgram t;
    t.screen.PrintLineAt(kRow, 1, Text(80, '#'));
    OpenField(t, "abcdefghij", 8, "Ins");
    t.Keys({key::Enter});
    EditField(t.program);
    // Reads two columns past the 8-cell field: the text keeps its 10 characters, but "ij" must not
    // reach the screen.
    EXPECT_EQ(CellsUtf8(t.screen, kRow, kColumn, kColumn + 9), "abcdefgh##");
}

TEST(TextField, ControlBytesFromFileStayInTheirCells) {
    TestProgram t;
    OpenField(t, "a\rb\x07", 4, "Ins");
    t.Keys({key::Enter});
    EditField(t.program);
    // A carriage return that moved the cursor would put 'b' in column 1 or on the next row; it has
    // to take one cell, with 'b' in the cell after it.
    EXPECT_EQ(t.screen.At(kRow, kColumn + 1).character, '\r');
    EXPECT_EQ(t.screen.At(kRow, kColumn + 2).character, 'b');
    EXPECT_EQ(t.screen.At(kRow + 1, 1).character, ' ');
}

TEST(TextField, InsShowsTheModeAtOnceAndSwitchesTyping) {
    TestProgram t;
    Configuration& c = t.state().Config;
    c.TitleTextFg = 13;
    c.TitleMenuBg = 6;
    OpenField(t, "abcd", 4, "Ins");
    t.Keys({key::Ins});
    // No key follows Ins, so the new mode must be on the screen before the field waits for its
    // next key.
    EXPECT_THROW(EditField(t.program), InputEnded);
    EXPECT_EQ(CellsUtf8(t.screen, 1, 58, 60), "Ovr");
    EXPECT_EQ(t.screen.At(1, 58), (Cell{'O', 13, 6, false}));
    EXPECT_EQ(t.state().EntryMode, "Ovr");

    t.Keys({"X", key::Ins, "Y", key::Enter});
    OpenField(t, "abcd", 4, "Ovr");
    EditField(t.program);
    // X replaces 'a' in overtype mode, then Ins switches back and Y is inserted at cell 2: "Xbcd"
    // becomes "XYbc" and 'd' falls off the end.
    EXPECT_EQ(t.state().FieldText, "XYbc");
    EXPECT_EQ(t.state().EntryMode, "Ins");
    EXPECT_EQ(CellsUtf8(t.screen, 1, 58, 60), "Ins");
}

TEST(ToggleEntryMode, SwitchesShowsAndRestoresMainColours) {
    TestProgram t;
    Configuration& c = t.state().Config;
    c.MainTextFg = 9;
    c.MainTextBg = 2;
    // The first toggle must give "Ovr", so a fresh program starts in insert mode. Three rounds
    // show both directions and the return to the first.
    for (const char* expected : {"Ovr", "Ins", "Ovr"}) {
        ToggleEntryMode(t.program);
        EXPECT_EQ(t.state().EntryMode, expected);
        EXPECT_EQ(CellsUtf8(t.screen, 1, 58, 60), expected);
        // The mode is shown in the title's colours, so the main colours have to be set again
        // afterwards; otherwise the next text printed would take the title's.
        EXPECT_EQ(t.screen.Foreground(), 9);
        EXPECT_EQ(t.screen.Background(), 2);
    }
}

}  // namespace
}  // namespace quilm::test
