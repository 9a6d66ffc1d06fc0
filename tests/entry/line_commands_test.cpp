// Insert, Delete, Blank and New on the list: when they ask, what they change, where they go on.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

using LineTexts = std::map<int, std::string>;  // the lines that are not blank

// Lines missing from the map end up blank, since the list is cleared first. The given ones are
// filled out to 70 characters, the length the tests expect of every line afterwards.
void SetLines(ProgramState& state, const LineTexts& texts) {
    state.Lines.Clear();
    for (const auto& [number, text] : texts) state.Lines[number] = FitTo(text, 70);
}

// The way back from SetLines: trailing blanks are cut, so the result compares directly with a
// table entry, while leading blanks stay. An expected map must not name a blank line, as none is
// ever put in here.
LineTexts NonBlankLines(const ProgramState& state) {
    LineTexts texts;
    for (int n = 1; n <= kListLines; ++n) {
        if (!IsBlankLine(state.Lines[n])) texts[n] = TrimRight(state.Lines[n]);
    }
    return texts;
}

// Keys that answer nothing at a question.
const std::vector<std::string> kIgnored = {key::Up, key::Down, key::Enter, "x",
                                           "Q",     key::F1,   key::Del,   " "};

// Row 11 of the warning box, columns 20-59, with each question centred in it.
const char* const kLoseLine99 = "│        Lose line 99 ?  (Y/N)         │";
// Columns 20-59 are 40 cells, 38 of them inside the frame. This question has 25 characters, so 13
// blanks remain: 6 on the left and 7 on the right.
const char* const kDeleteThisLine = "│      Delete this line ?  (Y/N)       │";
// With 24 characters, 14 blanks remain, 7 on each side.
const char* const kBlankThisLine = "│       Blank this line ?  (Y/N)       │";

// One command run on one list. A case without a question also has no keys, so a command that asked
// anyway would find no answer to read.
struct LineCase {
    const char* name;
    Command command;
    LineTexts before;
    int currentLine;
    std::vector<std::string> keys;  // the answers, if a question comes
    const char* question;           // row 11 of the warning box; nullptr: no question
    LineTexts after;
};

const LineTexts kThree = {{1, "one"}, {2, "two"}, {3, "three"}};
const LineTexts kWithLast = {{5, "five"}, {6, "six"}, {99, "last"}};

const LineCase kLineCases[] = {
    {"InsertOnFirstLineAsksNothing",
     InsertCommand,
     kThree,
     1,
     {},
     nullptr,
     {{2, "one"}, {3, "two"}, {4, "three"}}},
    {"InsertOnBlankLineInMiddle",
     InsertCommand,
     kThree,
     2,
     {},
     nullptr,
     {{1, "one"}, {3, "two"}, {4, "three"}}},
    {"InsertLosingLine99AfterYes",
     InsertCommand,
     kWithLast,
     5,
     Keys({kIgnored, {"Y"}}),
     kLoseLine99,
     {{6, "five"}, {7, "six"}}},
    {"InsertLosingLine99AnsweredNo", InsertCommand, kWithLast, 5, {"n"}, kLoseLine99, kWithLast},
    {"InsertLosingLine99AnsweredEsc", InsertCommand, kWithLast, 5, Keys({kIgnored, {key::Esc}}),
     kLoseLine99, kWithLast},
    {"InsertOnLine99WithTextOnlyBlanksIt",
     InsertCommand,
     kWithLast,
     99,
     {"y"},
     kLoseLine99,
     {{5, "five"}, {6, "six"}}},
    {"InsertOnBlankLine99ChangesNothing", InsertCommand, kThree, 99, {}, nullptr, kThree},
    {"InsertAsksForSingleCharacterInLine99",
     InsertCommand,
     {{99, "          ."}},
     1,
     {"N"},
     kLoseLine99,
     {{99, "          ."}}},
    {"DeleteLineWithTextAfterYes",
     DeleteCommand,
     kWithLast,
     5,
     Keys({kIgnored, {"y"}}),
     kDeleteThisLine,
     {{5, "six"}, {98, "last"}}},
    {"DeleteAnsweredNo", DeleteCommand, kWithLast, 6, {"N"}, kDeleteThisLine, kWithLast},
    {"DeleteAnsweredEsc", DeleteCommand, kWithLast, 6, {key::Esc}, kDeleteThisLine, kWithLast},
    {"DeleteBlankLineInMiddleAsksNothing",
     DeleteCommand,
     kWithLast,
     4,
     {},
     nullptr,
     {{4, "five"}, {5, "six"}, {98, "last"}}},
    {"DeleteOnLine99MovesNothing",
     DeleteCommand,
     kWithLast,
     99,
     {"Y"},
     kDeleteThisLine,
     {{5, "five"}, {6, "six"}}},
    {"DeleteAsksForSingleCharacter",
     DeleteCommand,
     {{2, "x"}},
     2,
     {"n"},
     kDeleteThisLine,
     {{2, "x"}}},
    {"BlankBlankLineAsksNothing", BlankCommand, kThree, 4, {}, nullptr, kThree},
    {"BlankLineWithTextAfterYes",
     BlankCommand,
     kThree,
     2,
     Keys({kIgnored, {"y"}}),
     kBlankThisLine,
     {{1, "one"}, {3, "three"}}},
    {"BlankAnsweredNo", BlankCommand, kThree, 2, {"n"}, kBlankThisLine, kThree},
    {"BlankAnsweredEsc", BlankCommand, kThree, 3, {key::Esc}, kBlankThisLine, kThree},
    {"BlankAsksForSingleCharacter",
     BlankCommand,
     {{7, "                  -"}},
     7,
     {"Y"},
     kBlankThisLine,
     {}},
};

class LineCommands : public ::testing::TestWithParam<LineCase> {};

// The three commands share one rule: they ask only if text would go, return RedrawList whatever
// the answer, and leave the window where it was.
TEST_P(LineCommands, AskOnlyWhenTextWouldBeLost) {
    const LineCase& c = GetParam();
    TestProgram t;
    Configuration& colours = t.state().Config;
    // Fixed values, so that the colours of the box can be compared further down.
    colours.WarningTextFg = 14;
    colours.WarningBg = 4;
    SetLines(t.state(), c.before);
    t.state().TopLine = 40;
    t.state().CursorRow = 7;
    t.state().CurrentLine = c.currentLine;  // as the main loop left it
    t.Keys(c.keys);

    EXPECT_EQ(c.command(t.program), EntryPoint::RedrawList);
    // Every key was read, so the ignored ones did not end the question early.
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    EXPECT_EQ(NonBlankLines(t.state()), c.after);
    // NonBlankLines trims its texts and skips blank lines, so a line of the wrong length would not
    // show up there.
    for (int n = 1; n <= kListLines; ++n) ASSERT_EQ(t.state().Lines[n].size(), 70u) << "line " << n;
    EXPECT_EQ(t.state().TopLine, 40);
    EXPECT_EQ(t.state().CursorRow, 7);
    // The test never redraws the list, so the box is still on the screen after the command
    // returns.
    if (c.question) {
        EXPECT_EQ(CellsUtf8(t.screen, 11, 20, 59), c.question);
        // Both frame columns are included: the frame has the same colours as the text.
        for (int column = 20; column <= 59; ++column) {
            EXPECT_EQ(t.screen.At(11, column).foreground, 14) << "column " << column;
            EXPECT_EQ(t.screen.At(11, column).background, 4) << "column " << column;
        }
        EXPECT_EQ(CellsUtf8(t.screen, 10, 20, 20), "┌");
    } else {
        // An untouched cell equals a default Cell, so the corner and the inside of the box were
        // never drawn.
        EXPECT_EQ(t.screen.At(10, 20), (Cell{}));  // no box
        EXPECT_EQ(t.screen.At(11, 30), (Cell{}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineCommands, ::testing::ValuesIn(kLineCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Only the answer varies; abandons tells which of the two outcomes is expected.
struct NewCase {
    const char* name;
    std::vector<std::string> keys;
    bool abandons;
};

const NewCase kNewCases[] = {
    {"Yes", {"y"}, true},       {"UpperYesAfterIgnoredKeys", Keys({kIgnored, {"Y"}}), true},
    {"No", {"n"}, false},       {"UpperNo", {"N"}, false},
    {"Esc", {key::Esc}, false},
};

class NewList : public ::testing::TestWithParam<NewCase> {};

TEST_P(NewList, AsksThenEmptiesAndResetsWindowAndName) {
    const NewCase& c = GetParam();
    TestProgram t;
    ProgramState& s = t.state();
    // The list, name, window top and cursor row all start with values other than those a new list
    // gets, so a forgotten reset shows, and so does a change after a refusal.
    SetLines(s, kWithLast);
    s.ListName = "GROCERY";
    s.TopLine = 40;
    s.CursorRow = 11;
    s.CurrentLine = 50;
    s.EntryMode = "Ovr";
    // Differs from "new file", which shows that the emptied list does not take its name from
    // DefaultName.
    s.Config.DefaultName = "MINE";
    t.Keys(c.keys);
    const EntryPoint next = NewCommand(t.program);
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    // The question has 24 characters and fills columns 28-51 exactly.
    EXPECT_EQ(CellsUtf8(t.screen, 11, 28, 51), "Abandon this list? (Y/N)");
    EXPECT_EQ(s.EntryMode, "Ovr");
    EXPECT_EQ(s.Config.DefaultName, "MINE");
    // Giving up the list changes the name as well, and RedrawAll is returned; after a refusal
    // RedrawList is enough.
    if (c.abandons) {
        EXPECT_EQ(next, EntryPoint::RedrawAll);
        EXPECT_EQ(NonBlankLines(s), LineTexts{});
        EXPECT_EQ(s.ListName, "new file");
        EXPECT_EQ(s.TopLine, 1);
        EXPECT_EQ(s.CursorRow, 1);
    } else {
        EXPECT_EQ(next, EntryPoint::RedrawList);
        EXPECT_EQ(NonBlankLines(s), kWithLast);
        EXPECT_EQ(s.ListName, "GROCERY");
        EXPECT_EQ(s.TopLine, 40);
        EXPECT_EQ(s.CursorRow, 11);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NewList, ::testing::ValuesIn(kNewCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike the line commands, New does not look for text that would be lost before it asks.
TEST(NewList, AsksEvenWhenTheListIsEmpty) {
    TestProgram t;
    t.Keys({"n"});
    EXPECT_EQ(NewCommand(t.program), EntryPoint::RedrawList);
    EXPECT_EQ(CellsUtf8(t.screen, 11, 28, 51), "Abandon this list? (Y/N)");
}

}  // namespace
}  // namespace quilm::test
