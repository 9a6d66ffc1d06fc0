// The message boxes: frames, colours, the shadows over the list, and the answer patterns.
#include "entry/message_boxes.h"

#include <gtest/gtest.h>

#include <ostream>

#include "console/cp437.h"
#include "console/keys.h"
#include "entry/box_texts.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// Line n holds a pattern of its own so that a shadow showing the wrong line or column differs.
Text PatternLine(int n) {
    Text line;
    for (int k = 1; k <= 70; ++k) line += static_cast<char>('!' + (n * 7 + k) % 90);
    return line;
}

void FillList(ProgramState& state) {
    for (int n = 1; n <= kListLines; ++n) state.Lines[n] = PatternLine(n);
}

struct NarrowBoxCase {
    const char* name;
    void (*show)(Program&);
    int top;  // first frame row
    int topLine;
    int firstShadowLine;  // the line shown on the middle row
    bool warning;
};

// Row r of the screen shows line topLine + r - 3. The middle row of the warning box is 11: 1 + 11
// - 3 = 9 and 82 + 11 - 3 = 90. For the info box it is 16, which gives 14 and 95.
const NarrowBoxCase kNarrowBoxes[] = {
    {"WarningAtTopLine1", ShowWarningBox, 10, 1, 9, true},
    {"WarningAtTopLine82", ShowWarningBox, 10, 82, 90, true},
    {"InfoAtTopLine1", ShowInfoBox, 15, 1, 14, false},
    {"InfoAtTopLine82", ShowInfoBox, 15, 82, 95, false},
};

class NarrowBox : public ::testing::TestWithParam<NarrowBoxCase> {};

TEST_P(NarrowBox, DrawsFrameAndDimmedListUnderShadow) {
    const NarrowBoxCase& c = GetParam();
    TestProgram t;
    SetDistinctColours(t.state().Config);
    FillList(t.state());
    t.state().TopLine = c.topLine;
    // The list itself is not drawn first, so the shadow text must come from state().Lines, and
    // cells outside box and shadow keep the default Cell.
    c.show(t.program);

    const int fg = c.warning ? 11 : 9;
    const int bg = c.warning ? 5 : 3;
    EXPECT_EQ(CellsUtf8(t.screen, c.top, 20, 59), "┌" + Times(38, "─") + "┐");
    EXPECT_EQ(CellsUtf8(t.screen, c.top + 1, 20, 59), "│" + std::string(38, ' ') + "│");
    EXPECT_EQ(CellsUtf8(t.screen, c.top + 2, 20, 59), "└" + Times(38, "─") + "┘");
    for (int row = c.top; row <= c.top + 2; ++row) {
        for (int column = 20; column <= 59; ++column) {
            const Cell& cell = t.screen.At(row, column);
            ASSERT_EQ(cell.foreground, fg) << row << "," << column;
            ASSERT_EQ(cell.background, bg) << row << "," << column;
        }
    }
    const Text middle = PatternLine(c.firstShadowLine);
    const Text lower = PatternLine(c.firstShadowLine + 1);
    const Text below = PatternLine(c.firstShadowLine + 2);
    // RowText counts from 0 and screen columns from 1, so offset 59 is column 60. List text starts
    // in column 8, so column 60 shows its 53rd character, offset 52. Below the box, column 22
    // shows the 15th, offset 14.
    EXPECT_EQ(t.screen.RowText(c.top + 1).substr(59, 2), middle.substr(52, 2));
    EXPECT_EQ(t.screen.RowText(c.top + 2).substr(59, 2), lower.substr(52, 2));
    EXPECT_EQ(t.screen.RowText(c.top + 3).substr(21, 40), below.substr(14, 40));
    for (const auto& [row, first, last] :
         {std::tuple{c.top + 1, 60, 61}, {c.top + 2, 60, 61}, {c.top + 3, 22, 61}}) {
        for (int column = first; column <= last; ++column) {
            EXPECT_EQ(t.screen.At(row, column).foreground, 2) << row << "," << column;
            EXPECT_EQ(t.screen.At(row, column).background, 0) << row << "," << column;
        }
    }
    // Nothing beyond the shadow is touched.
    EXPECT_EQ(t.screen.At(c.top + 3, 21), (Cell{}));
    EXPECT_EQ(t.screen.At(c.top + 3, 62), (Cell{}));
    EXPECT_EQ(t.screen.At(c.top, 60), (Cell{}));
    // The box's colours stay current, so text printed next without a colour change matches its
    // inside.
    EXPECT_EQ(t.screen.Foreground(), fg);
    EXPECT_EQ(t.screen.Background(), bg);
}

INSTANTIATE_TEST_SUITE_P(Cases, NarrowBox, ::testing::ValuesIn(kNarrowBoxes),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MessageBoxes, ShadowOfLinesOfOtherLengthsTakesWhatExists) {
    TestProgram t;
    FillList(t.state());
    t.state().Lines[9] = "short";                                 // ends before both shadow parts
    t.state().Lines[10] = Text(53, 'x');                          // ends inside the two-cell part
    t.state().Lines[11] = Text(20, 'y') + "\r" + Text(200, 'z');  // longer, with a control byte
    ShowWarningBox(t.program);
    EXPECT_EQ(t.screen.RowText(11).substr(59, 2), "  ");
    EXPECT_EQ(t.screen.RowText(12).substr(59, 2), "x ");
    // The row takes text columns 15 to 54: y up to 20, the control byte at 21, then 33 z. The byte
    // must fill one cell like any other.
    EXPECT_EQ(t.screen.RowText(13).substr(21, 40), Text(6, 'y') + "\r" + Text(33, 'z'));
    EXPECT_EQ(t.screen.At(13, 62), (Cell{}));
    EXPECT_EQ(t.screen.At(14, 1), (Cell{}));
}

TEST(MessageBoxes, BlankCharactersGiveBlankShadowOnBlack) {
    TestProgram t;
    t.state().Config.MainTextFgLow = 0;  // MainTextFg 8: black on black
    ShowInfoBox(t.program);
    EXPECT_EQ(t.screen.At(16, 60), (Cell{' ', 0, 0, false}));
    EXPECT_EQ(t.screen.At(18, 22), (Cell{' ', 0, 0, false}));
}

TEST(MessageBoxes, EditBoxFrameAndShadowOverMainFrame) {
    TestProgram t;
    SetDistinctColours(t.state().Config);
    FillList(t.state());
    ShowEditBox(t.program);
    EXPECT_EQ(CellsUtf8(t.screen, 19, 4, 77), "┌" + Times(72, "─") + "┐");
    EXPECT_EQ(CellsUtf8(t.screen, 20, 4, 77), "│" + std::string(72, ' ') + "│");
    EXPECT_EQ(CellsUtf8(t.screen, 21, 4, 77), "└" + Times(72, "─") + "┘");
    EXPECT_EQ(t.screen.At(20, 4), (Cell{ByteOf(U'│').value(), 9, 3, false}));
    EXPECT_EQ(t.screen.At(21, 77), (Cell{ByteOf(U'┘').value(), 9, 3, false}));
    // Columns 78 and 79 lie right of the 70 text columns, 8 to 77, so they are blank although the
    // list is filled.
    EXPECT_EQ(t.screen.At(20, 78), (Cell{' ', 2, 0, false}));
    EXPECT_EQ(t.screen.At(21, 79), (Cell{' ', 2, 0, false}));
    // Nothing in the test draws the main frame, so ShowEditBox must supply this line itself.
    EXPECT_EQ(CellsUtf8(t.screen, 22, 6, 79), Times(74, "─"));
    EXPECT_EQ(t.screen.At(22, 6), (Cell{ByteOf(U'─').value(), 2, 0, false}));
    EXPECT_EQ(t.screen.At(22, 5), (Cell{}));
    EXPECT_EQ(t.screen.At(22, 80), (Cell{}));
    EXPECT_EQ(t.screen.At(23, 1), (Cell{}));
    EXPECT_EQ(t.screen.At(19, 78), (Cell{}));
    // Unlike the narrow boxes, this one leaves the shadow's colours current; a caller must set its
    // own before printing inside.
    EXPECT_EQ(t.screen.Foreground(), 2);
    EXPECT_EQ(t.screen.Background(), 0);
}

struct YesNoCase {
    const char* name;
    // The last key must be the one that answers, because the test compares KeyPressed with it.
    std::vector<std::string> keys;
    bool yes;
};

const YesNoCase kYesNo[] = {
    {"LowerYes", {"y"}, true},
    {"UpperYes", {"Y"}, true},
    {"LowerNo", {"n"}, false},
    {"UpperNo", {"N"}, false},
    {"EscIsNo", {key::Esc}, false},
    {"OtherKeysIgnoredThenYes",
     {"q", "Q", "x", key::Enter, key::Up, key::Down, key::F1, "1", " ", "y"},
     true},
    {"ExtendedKeysEndingInYOrNIgnored", {key::Extended('y'), key::Extended('N'), "N"}, false},
};

class YesNo : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(YesNo, AnswersOnlyToItsKeys) {
    const YesNoCase& c = GetParam();
    TestProgram t;
    t.state().Config.MainTextFg = 13;
    t.state().Config.MainTextBg = 1;
    t.Keys(Keys({c.keys, {"y"}}));  // the extra key must stay unread
    ShowWarningBox(t.program);
    const Text before = t.screen.RowText(11);
    EXPECT_EQ(ReadYesNoInMainColours(t.program, box_text::Quit), c.yes);
    EXPECT_EQ(t.keyboard.Remaining(), 1u);
    EXPECT_EQ(t.state().KeyPressed, c.keys.back());
    // Whatever the question puts on row 11 must be gone once it is answered.
    EXPECT_EQ(t.screen.RowText(11), before);
    EXPECT_EQ(t.screen.Foreground(), 13);
    EXPECT_EQ(t.screen.Background(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, YesNo, ::testing::ValuesIn(kYesNo),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MessageBoxes, AnyKeyIsNotStoredAndTheCursorRestsAfterTheMessage) {
    TestProgram t;
    t.state().KeyPressed = "e";
    t.Keys({key::Up, "z"});
    WaitForKeyInMainColours(t.program, {11, 24, "File not found...  (press a key)"});
    EXPECT_EQ(t.screen.ParkedRow(), 11);
    // The message starts in column 24 and is 32 characters long: 24 + 32 = 56.
    EXPECT_EQ(t.screen.ParkedColumn(), 56);
    EXPECT_EQ(t.keyboard.Remaining(), 1u);
    EXPECT_EQ(t.state().KeyPressed, "e");
    EXPECT_EQ(t.screen.Foreground(), 15);
    EXPECT_EQ(t.screen.Background(), 7);
}

}  // namespace
}  // namespace quilm::test
