// Move and Copy: the worked example, both directions, the ends, the refusals and the question.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// Each line gets a text of its own, so after a command the text tells which line it came from. It
// is fitted to 70 to compare equal with stored lines.
Text Numbered(int n) {
    return FitTo("line " + std::to_string(n), 70);
}

class RearrangeTest : public ::testing::Test {
  protected:
    RearrangeTest() {
        for (int n = 1; n <= kListLines; ++n) t.state().Lines[n] = Numbered(n);
    }
    // Line n of the list holds what line source held before.
    void ExpectOrigins(const std::vector<std::pair<int, int>>& changed) {
        for (int n = 1; n <= kListLines; ++n) {
            int source = n;
            for (const auto& [line, from] : changed) {
                if (line == n) source = from;
            }
            EXPECT_EQ(t.state().Lines[n], Numbered(source)) << "line " << n;
        }
    }
    // Keeps the three positions in step: the current line is TopLine + CursorRow - 1. The line is
    // put at the top of the window, row 1, until kLastTopLine; past that the window stays and the
    // row grows.
    void SetCurrentLine(int line) {
        t.state().TopLine = std::min(line, kLastTopLine);
        t.state().CursorRow = line - t.state().TopLine + 1;
        t.state().CurrentLine = line;
    }
    TestProgram t;
};

struct MoveCase {
    const char* name;
    int current;
    std::vector<std::string> keys;
    std::vector<std::pair<int, int>> changed;  // (line, the line its text came from)
};

class MoveTest : public RearrangeTest, public ::testing::WithParamInterface<MoveCase> {};

// Keys are queued before the command runs, and none may be left over, so a refusal has to come
// after the whole input is read. A refused move also returns RedrawList. The window and cursor row
// stay where they were; they do not follow the moved text.
TEST_P(MoveTest, MovesOrRefuses) {
    SetCurrentLine(GetParam().current);
    const int topLine = t.state().TopLine;
    const int cursorRow = t.state().CursorRow;
    t.Keys(GetParam().keys);
    EXPECT_EQ(MoveCommand(t.program), EntryPoint::RedrawList);
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    ExpectOrigins(GetParam().changed);
    EXPECT_EQ(t.state().TopLine, topLine);
    EXPECT_EQ(t.state().CursorRow, cursorRow);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTest,
    ::testing::Values(
        MoveCase{"down", 2, Keys({Typed("4"), {key::Enter}}), {{2, 3}, {3, 4}, {4, 2}}},
        MoveCase{"up", 4, Keys({Typed("2"), {key::Enter}}), {{2, 4}, {3, 2}, {4, 3}}},
        MoveCase{
            "to the line below swaps", 10, Keys({Typed("11"), {key::Enter}}), {{10, 11}, {11, 10}}},
        MoveCase{
            "to the line above swaps", 10, Keys({Typed("9"), {key::Enter}}), {{9, 10}, {10, 9}}},
        MoveCase{"leading zero", 2, Keys({Typed("04"), {key::Enter}}), {{2, 3}, {3, 4}, {4, 2}}},
        MoveCase{"leading blank", 2, Keys({Typed(" 4"), {key::Enter}}), {{2, 3}, {3, 4}, {4, 2}}},
        MoveCase{"far down from the last window",
                 95,
                 Keys({Typed("99"), {key::Enter}}),
                 {{95, 96}, {96, 97}, {97, 98}, {98, 99}, {99, 95}}},
        MoveCase{"own number", 10, Keys({Typed("10"), {key::Enter}}), {}},
        MoveCase{"zero", 10, Keys({Typed("0"), {key::Enter}}), {}},
        MoveCase{"minus", 10, Keys({Typed("-3"), {key::Enter}}), {}},
        MoveCase{"letter first", 10, Keys({Typed("x5"), {key::Enter}}), {}},
        MoveCase{"nothing typed", 10, {key::Enter}, {}},
        MoveCase{"typed then erased", 10, Keys({Typed("5"), {key::Backspace, key::Enter}}), {}},
        MoveCase{"Esc after typing", 10, Keys({Typed("5"), {key::Esc}}), {}}));

TEST_F(RearrangeTest, MoveFirstToLastAndBack) {
    SetCurrentLine(1);
    t.Keys(Keys({Typed("99"), {key::Enter}}));
    MoveCommand(t.program);
    for (int n = 1; n < kListLines; ++n) EXPECT_EQ(t.state().Lines[n], Numbered(n + 1));
    EXPECT_EQ(t.state().Lines[99], Numbered(1));
    SetCurrentLine(99);
    t.Keys(Keys({Typed("1"), {key::Enter}}));
    MoveCommand(t.program);
    ExpectOrigins({});
}

TEST(MoveCommand, TheWorkedExample) {
    const std::vector<Text> five = {"one", "two", "three", "four", "five"};
    struct Case {
        int from;
        const char* to;
        std::vector<Text> expected;
    };
    for (const Case& c : {Case{2, "4", {"one", "three", "four", "two", "five"}},
                          Case{4, "2", {"one", "four", "two", "three", "five"}}}) {
        // A new program for each case, so the second move starts from the same five lines and not
        // from the first one's result.
        TestProgram t;
        for (int n = 1; n <= 5; ++n) t.state().Lines[n] = FitTo(five[n - 1], 70);
        t.state().CursorRow = c.from;
        t.state().CurrentLine = c.from;
        t.Keys(Keys({Typed(c.to), {key::Enter}}));
        MoveCommand(t.program);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(t.state().Lines[n], FitTo(c.expected[n - 1], 70)) << c.from;
    }
}

TEST_F(RearrangeTest, MoveDrawsItsPromptAndFieldInInsertMode) {
    SetCurrentLine(3);
    t.state().EntryMode = "Ovr";
    t.Keys(Keys({Typed("7"), {key::Enter}}));
    MoveCommand(t.program);
    // The prompt is read after the command has returned, so it must leave its cells on the screen.
    // Insert mode likewise stays on afterwards, both in the state and in the top row.
    EXPECT_EQ(CellsUtf8(t.screen, 16, 28, 50), "Move text to line ?  7 ");
    EXPECT_EQ(CellsUtf8(t.screen, 1, 58, 60), "Ins");
    EXPECT_EQ(t.state().EntryMode, "Ins");
}

struct CopyCase {
    const char* name;
    bool currentBlank;
    std::vector<std::string> keys;
    bool asked;
    bool copied;
};

class CopyTest : public RearrangeTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTest, CopiesAfterTheQuestionWhenTheLineHoldsText) {
    SetCurrentLine(20);
    if (GetParam().currentBlank) t.state().Lines[20] = BlankLine();
    // Taken after the line may have been blanked, so a refused copy is compared with what the
    // command really found.
    const Text before = t.state().Lines[20];
    t.Keys(GetParam().keys);
    EXPECT_EQ(CopyCommand(t.program), EntryPoint::RedrawList);
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    EXPECT_EQ(t.state().Lines[20], GetParam().copied ? Numbered(5) : before);
    // The question's cells stay on the screen after the answer, which is how the test can tell
    // whether it was asked.
    EXPECT_EQ(CellsUtf8(t.screen, 11, 29, 50) == "Overwrite text?  (Y/N)", GetParam().asked);
    for (int n = 1; n <= kListLines; ++n) {
        if (n != 20) {
            EXPECT_EQ(t.state().Lines[n], Numbered(n)) << "line " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, CopyTest,
    ::testing::Values(
        CopyCase{"onto a blank line, nothing asked", true, Keys({Typed("5"), {key::Enter}}), false,
                 true},
        CopyCase{"onto text, y", false, Keys({Typed("5"), {key::Enter, "y"}}), true, true},
        CopyCase{"onto text, Y", false, Keys({Typed("05"), {key::Enter, "Y"}}), true, true},
        CopyCase{"onto text, n", false, Keys({Typed("5"), {key::Enter, "n"}}), true, false},
        CopyCase{"onto text, N", false, Keys({Typed("5"), {key::Enter, "N"}}), true, false},
        CopyCase{"onto text, Esc", false, Keys({Typed("5"), {key::Enter, key::Esc}}), true, false},
        CopyCase{"other keys ignored", false,
                 Keys({Typed("5"), {key::Enter, "x", key::Down, key::Enter, " ", "y"}}), true,
                 true},
        CopyCase{"own number, nothing asked", false, Keys({Typed("20"), {key::Enter}}), false,
                 false},
        CopyCase{"out of range", false, Keys({Typed("-1"), {key::Enter}}), false, false},
        CopyCase{"Esc in the field", false, Keys({Typed("5"), {key::Esc}}), false, false}));

TEST_F(RearrangeTest, ABlankSourceBlanksTheLineAfterTheQuestion) {
    SetCurrentLine(2);
    t.state().Lines[7] = BlankLine();
    t.Keys(Keys({Typed("7"), {key::Enter, "y"}}));
    CopyCommand(t.program);
    EXPECT_EQ(t.state().Lines[2], BlankLine());
    EXPECT_EQ(CellsUtf8(t.screen, 16, 30, 48), "Copy from line ? 7 ");
}

}  // namespace
}  // namespace quilm::test
