// Quit: the question, the answers, and the screen it leaves behind.
#include <gtest/gtest.h>

#include <ostream>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

struct QuitCase {
    const char* name;
    std::vector<std::string> keys;
    EntryPoint next;
};

// The keys go to the open question, so a leading Q or q is an ignored answer here, not the
// command. Esc counts as No. Each list ends with the key that decides, which the check for
// remaining keys relies on.
const QuitCase kQuitCases[] = {
    {"LowerYes", {"y"}, EntryPoint::EndProgram},
    {"UpperYesAfterIgnoredKeys", {"Q", "q", key::Enter, key::Up, "x", "Y"}, EntryPoint::EndProgram},
    {"No", {"n"}, EntryPoint::RedrawList},
    {"UpperNo", {"N"}, EntryPoint::RedrawList},
    {"Esc", {"Q", key::Esc}, EntryPoint::RedrawList},
};

class QuitAnswers : public ::testing::TestWithParam<QuitCase> {};

// Calls QuitCommand without the loop, so the screen is seen as the command leaves it, before the
// entry point it returns is carried out.
TEST_P(QuitAnswers, EndOnlyOnYes) {
    const QuitCase& c = GetParam();
    TestProgram t;
    t.state().Lines[9] = FitTo("unsaved", 70);
    // Hidden first, so that a visible cursor after Yes can only come from the command, and a
    // hidden one after No shows it was left alone.
    t.screen.SetCursorVisible(false);
    t.Keys(c.keys);
    EXPECT_EQ(QuitCommand(t.program), c.next);
    // Nothing left over means the ignored keys were read and none of them ended the question
    // early.
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    if (c.next == EntryPoint::EndProgram) {
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // ASSERT stops at the first wrong cell instead of reporting up to 2000. The
                // parentheses around Cell keep the macro from splitting its argument at the
                // commas.
                ASSERT_EQ(t.screen.At(row, column), (Cell{' ', 7, 0, false}))
                    << row << "," << column;
            }
        }
        EXPECT_TRUE(t.screen.CursorVisible());
        EXPECT_EQ(t.screen.CursorRow(), 1);
        EXPECT_EQ(t.screen.CursorColumn(), 1);
    } else {
        // After No the question is still on screen; removing it is left to the RedrawList that the
        // command returns.
        EXPECT_EQ(CellsUtf8(t.screen, 11, 34, 45), "QUIT?  (Y/N)");
        EXPECT_EQ(t.screen.At(11, 34), (Cell{'Q', 15, 2, false}));
        EXPECT_FALSE(t.screen.CursorVisible());
    }
    EXPECT_EQ(t.state().Lines[9], FitTo("unsaved", 70));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitAnswers, ::testing::ValuesIn(kQuitCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The same question through the whole loop, where the redraw after Esc has to restore the list
// under the box.
TEST(Quit, EscKeepsRunningWithBoxGone) {
    Headless h;
    h.Press({key::Down, key::Down, "q"});
    EXPECT_EQ(CellsUtf8(h.screen(), 11, 34, 45), "QUIT?  (Y/N)");
    h.Press(Typed("Qq"));
    EXPECT_FALSE(h.Ended());
    h.Press(key::Esc);
    EXPECT_FALSE(h.Ended());
    EXPECT_EQ(CellsUtf8(h.screen(), 10, 1, 80), "│   8" + std::string(74, ' ') + "│");
    EXPECT_EQ(CellsUtf8(h.screen(), 13, 20, 61), std::string(42, ' '));
    EXPECT_EQ(h.At(11, 60), (Cell{' ', 15, 7, false}));  // shadow gone
    EXPECT_EQ(h.At(5, 2).character, 16);
    EXPECT_EQ(h.state().CurrentLine, 3);
    // One more move proves that the loop takes commands again.
    h.Press(key::Down);
    EXPECT_EQ(h.state().CurrentLine, 4);
}

TEST(Quit, YesEndsWithLightGreyScreenAndCursorShown) {
    Headless h;
    h.Type("qy");
    EXPECT_TRUE(h.Ended());
    EXPECT_EQ(h.At(1, 1), (Cell{' ', 7, 0, false}));
    EXPECT_EQ(h.At(25, 80), (Cell{' ', 7, 0, false}));
    EXPECT_EQ(h.Row(1), std::string(80, ' '));
    EXPECT_TRUE(h.screen().CursorVisible());
}

}  // namespace
}  // namespace quilm::test
