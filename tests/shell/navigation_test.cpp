// Moving through the 99 lines: the cursor and scrolling rules, where the loop goes on after
// each movement, and the keys that do nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "console/keys.h"
#include "loop/main_loop.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/screen_probe.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// Turns an entry point into its name, so that a failed comparison in the table below prints two
// readable words. A new entry point needs a case here as well, or it shows as "?".
const char* NameOf(EntryPoint entry) {
    switch (entry) {
        case EntryPoint::ResetScreen:
            return "ResetScreen";
        case EntryPoint::RedrawAll:
            return "RedrawAll";
        case EntryPoint::RedrawList:
            return "RedrawList";
        case EntryPoint::RedrawCursor:
            return "RedrawCursor";
        case EntryPoint::PollCommand:
            return "PollCommand";
        case EntryPoint::EndProgram:
            return "EndProgram";
    }
    // Reached when the value matches no case above, so the function still returns a printable
    // string on every path.
    return "?";
}

struct MoveCase {
    const char* name;
    int topLine;
    int cursorRow;
    std::string key;
    int topLineAfter;
    int cursorRowAfter;
    EntryPoint continuesAt;
};

class CursorAndScrolling : public testing::TestWithParam<MoveCase> {};

// Calls PollCommand once instead of running the loop, so the returned entry point can be checked
// before any redraw acts on it. The position is written straight into the state and nothing has to
// be drawn first.
TEST_P(CursorAndScrolling, OneKey) {
    const MoveCase& c = GetParam();
    TestProgram t;
    t.state().TopLine = c.topLine;
    t.state().CursorRow = c.cursorRow;
    t.Keys({c.key});
    const EntryPoint next = PollCommand(t.program);
    EXPECT_EQ(t.state().TopLine, c.topLineAfter);
    EXPECT_EQ(t.state().CursorRow, c.cursorRowAfter);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(NameOf(next), NameOf(c.continuesAt));
    EXPECT_EQ(t.state().KeyPressed, c.key);
}

// A page is 17 lines, one less than the window, so one line stays in view. The top line is held
// between 1 and 82: PgDn takes 64 to 81 and 65 to 82, but 82 stays; PgUp takes 18 to 1, and 17
// would give 0 and becomes 1. The cursor row is kept in both directions. A key at either end of
// the list still continues at RedrawList although the position is unchanged; only a move inside
// the window continues at RedrawCursor.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorAndScrolling,
    testing::Values(
        MoveCase{"Down inside the window", 1, 1, key::Down, 1, 2, EntryPoint::RedrawCursor},
        MoveCase{"Down from row 17 stays inside", 1, 17, key::Down, 1, 18,
                 EntryPoint::RedrawCursor},
        MoveCase{"Down on row 18 scrolls", 1, 18, key::Down, 2, 18, EntryPoint::RedrawList},
        MoveCase{"Down on row 18 reaches the last window", 81, 18, key::Down, 82, 18,
                 EntryPoint::RedrawList},
        MoveCase{"Down on line 99 does nothing", 82, 18, key::Down, 82, 18, EntryPoint::RedrawList},
        MoveCase{"Up inside the window", 5, 10, key::Up, 5, 9, EntryPoint::RedrawCursor},
        MoveCase{"Up from row 2 stays inside", 1, 2, key::Up, 1, 1, EntryPoint::RedrawCursor},
        MoveCase{"Up on row 1 scrolls", 40, 1, key::Up, 39, 1, EntryPoint::RedrawList},
        MoveCase{"Up on line 1 does nothing", 1, 1, key::Up, 1, 1, EntryPoint::RedrawList},
        MoveCase{"PgDn from 1", 1, 5, key::PgDn, 18, 5, EntryPoint::RedrawList},
        MoveCase{"PgDn from 64", 64, 3, key::PgDn, 81, 3, EntryPoint::RedrawList},
        MoveCase{"PgDn from 65", 65, 3, key::PgDn, 82, 3, EntryPoint::RedrawList},
        MoveCase{"PgDn from 82", 82, 18, key::PgDn, 82, 18, EntryPoint::RedrawList},
        MoveCase{"PgUp from 82", 82, 7, key::PgUp, 65, 7, EntryPoint::RedrawList},
        MoveCase{"PgUp from 35", 35, 1, key::PgUp, 18, 1, EntryPoint::RedrawList},
        MoveCase{"PgUp from 18", 18, 1, key::PgUp, 1, 1, EntryPoint::RedrawList},
        MoveCase{"PgUp from 17", 17, 9, key::PgUp, 1, 9, EntryPoint::RedrawList},
        MoveCase{"PgUp from 1", 1, 18, key::PgUp, 1, 18, EntryPoint::RedrawList}),
    [](const testing::TestParamInfo<MoveCase>& p) { return CaseName(p.param.name); });

// The position after a whole run of keys from the first screen. In each row currentLine equals
// topLine + cursorRow - 1, for example 18 + 5 - 1 = 22; it is spelled out because the program
// keeps it as a state value of its own.
struct SequenceCase {
    const char* name;
    std::vector<std::string> keys;
    int topLine;
    int cursorRow;
    int currentLine;
};

class KeySequences : public testing::TestWithParam<SequenceCase> {};

// The whole program: the window, the marker row and the number on the status line agree.
TEST_P(KeySequences, EndWhereTheRulesSay) {
    const SequenceCase& c = GetParam();
    Headless h;
    h.Press(c.keys);
    EXPECT_EQ(h.state().TopLine, c.topLine);
    EXPECT_EQ(h.state().CursorRow, c.cursorRow);
    EXPECT_EQ(h.state().CurrentLine, c.currentLine);
    // Window row 1 lies on screen row 3, hence the + 2. The marker is character 16 in column 2,
    // blinking in 15 on 7.
    EXPECT_EQ(h.At(c.cursorRow + 2, 2), (Cell{16, 15, 7, true}));
    std::string status = "Line " + std::to_string(c.currentLine);
    status.resize(9, ' ');  // the number and the blanks that wipe a longer one
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 19, 27), status);
    const std::string top = std::to_string(c.topLine);
    // Line numbers end in column 5, so the first column depends on the digits: "1" is read from 5
    // to 5, "82" from 4 to 5.
    EXPECT_EQ(CellsUtf8(h.screen(), 3, 6 - static_cast<int>(top.size()), 5), top)
        << "first window row";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeySequences,
    testing::Values(
        SequenceCase{"PgDn once", Repeat(key::PgDn, 1), 18, 1, 18},
        SequenceCase{"PgDn twice", Repeat(key::PgDn, 2), 35, 1, 35},
        SequenceCase{"PgDn three times", Repeat(key::PgDn, 3), 52, 1, 52},
        SequenceCase{"PgDn four times", Repeat(key::PgDn, 4), 69, 1, 69},
        SequenceCase{"PgDn five times", Repeat(key::PgDn, 5), 82, 1, 82},
        SequenceCase{"PgDn six times stops at 82", Repeat(key::PgDn, 6), 82, 1, 82},
        SequenceCase{"PgUp once from 82", Keys({Repeat(key::PgDn, 5), Repeat(key::PgUp, 1)}), 65, 1,
                     65},
        SequenceCase{"PgUp twice from 82", Keys({Repeat(key::PgDn, 5), Repeat(key::PgUp, 2)}), 48,
                     1, 48},
        SequenceCase{"PgUp three times from 82", Keys({Repeat(key::PgDn, 5), Repeat(key::PgUp, 3)}),
                     31, 1, 31},
        SequenceCase{"PgUp four times from 82", Keys({Repeat(key::PgDn, 5), Repeat(key::PgUp, 4)}),
                     14, 1, 14},
        SequenceCase{"PgUp five times from 82", Keys({Repeat(key::PgDn, 5), Repeat(key::PgUp, 5)}),
                     1, 1, 1},
        SequenceCase{"PgDn from 64", Keys({Repeat(key::Down, 17 + 63), {key::PgDn}}), 81, 18, 98},
        SequenceCase{"PgDn from 65", Keys({Repeat(key::Down, 17 + 64), {key::PgDn}}), 82, 18, 99},
        SequenceCase{"PgUp from 18", {key::PgDn, key::PgUp}, 1, 1, 1},
        SequenceCase{"PgUp from 35", {key::PgDn, key::PgDn, key::PgUp}, 18, 1, 18},
        SequenceCase{"PgDn from row 5", Keys({Repeat(key::Down, 4), {key::PgDn}}), 18, 5, 22},
        SequenceCase{"Down at row 17", Repeat(key::Down, 17), 1, 18, 18},
        SequenceCase{"Down at row 18 scrolls", Repeat(key::Down, 18), 2, 18, 19},
        SequenceCase{"Down on line 99", Keys({Repeat(key::PgDn, 5), Repeat(key::Down, 18)}), 82, 18,
                     99},
        SequenceCase{"Up on line 1", {key::Up}, 1, 1, 1},
        SequenceCase{"Up on row 1 scrolls", Keys({Repeat(key::Down, 20), Repeat(key::Up, 18)}), 3,
                     1, 3}),
    [](const testing::TestParamInfo<SequenceCase>& p) { return CaseName(p.param.name); });

struct IgnoredKey {
    const char* name;
    std::string key;
};

class KeysThatDoNothing : public testing::TestWithParam<IgnoredKey> {};

// An ignored key writes no cell and changes no state but KeyPressed; the loop waits again.
TEST_P(KeysThatDoNothing, WriteNothingAndChangeNothing) {
    TestProgram t;
    t.state().TopLine = 20;
    t.state().CursorRow = 5;
    t.state().Lines[24] = std::string(70, 'x');
    // Draws the screen and brings the state up to date before the copy is taken; otherwise changes
    // made by the first draw would be blamed on the key.
    RunUntilKeysEnd(t.program, EntryPoint::ResetScreen);
    const ProgramState before = t.state();
    // Has to come after the full draw, so that only cells written because of the key are counted.
    MarkAllCells(t.screen);

    t.Keys({GetParam().key});
    // Enters at the key wait, since any redraw entry point would write cells of its own.
    RunUntilKeysEnd(t.program, EntryPoint::PollCommand);

    EXPECT_EQ(WrittenCells(t.screen), CellSet{});
    EXPECT_EQ(t.state().KeyPressed, GetParam().key);
    EXPECT_EQ(t.state().TopLine, before.TopLine);
    EXPECT_EQ(t.state().CursorRow, before.CursorRow);
    EXPECT_EQ(t.state().CurrentLine, before.CurrentLine);
    EXPECT_EQ(t.state().ListName, before.ListName);
    EXPECT_EQ(t.state().EntryMode, before.EntryMode);
    // Lines are numbered from 1, so the loop runs from 1 to 99 inclusive.
    for (int line = 1; line <= 99; ++line)
        EXPECT_EQ(t.state().Lines[line], before.Lines[line]) << line;
}

// The letters here are none of the menu's hot letters, and F1 is left out because it opens the
// help page.
INSTANTIATE_TEST_SUITE_P(
    Table, KeysThatDoNothing,
    testing::Values(IgnoredKey{"Left", key::Left}, IgnoredKey{"Right", key::Right},
                    IgnoredKey{"Home", key::Home}, IgnoredKey{"End", key::End},
                    IgnoredKey{"Ins", key::Ins}, IgnoredKey{"Del", key::Del},
                    IgnoredKey{"F2", key::F2}, IgnoredKey{"F10", key::F10},
                    IgnoredKey{"Enter", key::Enter}, IgnoredKey{"Esc", key::Esc},
                    IgnoredKey{"Backspace", key::Backspace}, IgnoredKey{"Tab", key::Tab},
                    IgnoredKey{"Digit0", "0"}, IgnoredKey{"Digit5", "5"}, IgnoredKey{"Digit9", "9"},
                    IgnoredKey{"Semicolon", ";"}, IgnoredKey{"Blank", " "},
                    IgnoredKey{"LetterA", "a"}, IgnoredKey{"LetterX", "x"},
                    IgnoredKey{"LetterZ", "Z"},
                    // The scan codes of Up and Left, typed as letters, are no movement
                    IgnoredKey{"LetterH", "H"}, IgnoredKey{"LetterK", "K"}),
    [](const testing::TestParamInfo<IgnoredKey>& p) { return CaseName(p.param.name); });

// Holds only the position, because that is what separates an arrow from its letter: P and Q, for
// instance, open a question instead of moving.
struct LetterOrArrow {
    const char* name;
    std::string key;
    int topLineAfter;
    int cursorRowAfter;
};

class LettersAreNotArrows : public testing::TestWithParam<LetterOrArrow> {};

// Only the extended key moves; the letter of its scan code starts a command or nothing.
TEST_P(LettersAreNotArrows, OnlyTheArrowMoves) {
    const LetterOrArrow& c = GetParam();
    Headless h;
    h.Press({key::PgDn, key::Down});  // window from 18, cursor on row 2
    h.Press(c.key);
    EXPECT_EQ(h.state().TopLine, c.topLineAfter);
    EXPECT_EQ(h.state().CursorRow, c.cursorRowAfter);
}

// Each movement key is followed by the letter that shares its scan code: Down and P, PgDn and Q,
// PgUp and I, Up and H. A letter must leave the window at 18 and the cursor on row 2.
INSTANTIATE_TEST_SUITE_P(
    Table, LettersAreNotArrows,
    testing::Values(LetterOrArrow{"DownArrow", key::Down, 18, 3},
                    LetterOrArrow{"TypedP", "P", 18, 2}, LetterOrArrow{"TypedSmallP", "p", 18, 2},
                    LetterOrArrow{"PgDnKey", key::PgDn, 35, 2}, LetterOrArrow{"TypedQ", "Q", 18, 2},
                    LetterOrArrow{"PgUpKey", key::PgUp, 1, 2}, LetterOrArrow{"TypedI", "I", 18, 2},
                    LetterOrArrow{"UpArrow", key::Up, 18, 1}, LetterOrArrow{"TypedH", "H", 18, 2}),
    [](const testing::TestParamInfo<LetterOrArrow>& p) { return CaseName(p.param.name); });

}  // namespace
}  // namespace quilm::test
