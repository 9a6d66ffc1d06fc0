// The Edit command: the field in the edit box, the quote step, and what is stored.
#include <gtest/gtest.h>

#include <ostream>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

struct EditCase {
    const char* name;
    Text line;
    std::vector<std::string> keys;  // up to and including Enter or Esc
    Text stored;
    Text modeAfter;
};

Text Digits70() {
    Text text;
    for (int i = 0; i < 70; ++i) text += static_cast<char>('0' + i % 10);
    return text;
}

const EditCase kEditCases[] = {
    {"TypingIntoBlankLine", BlankLine(), Keys({Typed("milk"), {key::Enter}}), FitTo("milk", 70),
     "Ins"},
    {"EnterWithoutChangesKeepsBlanks", BlankLine(), {key::Enter}, BlankLine(), "Ins"},
    {"StartsInInsertModeAtFirstCharacter", FitTo("bread", 70), Keys({Typed("rye "), {key::Enter}}),
     FitTo("rye bread", 70), "Ins"},
    {"EveryDoubleQuoteBecomesApostrophe", BlankLine(), Keys({Typed("a\"b\"\"c"), {key::Enter}}),
     FitTo("a'b''c", 70), "Ins"},
    {"EscAfterChangesKeepsLine", FitTo("eggs", 70), Keys({Typed("xx"), {key::Del, key::Esc}}),
     FitTo("eggs", 70), "Ins"},
    {"InsInFieldStaysAfterwards",
     FitTo("eggs", 70),
     {key::Ins, "E", key::Enter},
     FitTo("Eggs", 70),
     "Ovr"},
    {"FullLineInsertDropsLastCharacter",
     Digits70(),
     {"x", key::Enter},
     "x" + Digits70().substr(0, 69),
     "Ins"},
    // A line of another length from a file: Enter at once stores it as it was, quotes turned.
    {"LongerLineFromFileKeptUncut",
     Text(72, 'a') + "\"b",
     {key::Enter},
     Text(72, 'a') + "'b",
     "Ins"},
    {"ShorterLineFromFileFilledOut", "abc", {key::Enter}, FitTo("abc", 70), "Ins"},
};

class EditLine : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLine, StoresTheFieldResult) {
    const EditCase& c = GetParam();
    TestProgram t;
    ProgramState& s = t.state();
    s.Lines[12] = c.line;
    s.CurrentLine = 12;
    s.TopLine = 5;
    s.CursorRow = 8;
    s.EntryMode = "Ovr";  // the command starts its field in insert mode whatever was chosen before
    t.Keys(c.keys);
    EXPECT_EQ(EditCommand(t.program), EntryPoint::RedrawAll);
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    EXPECT_EQ(s.Lines[12], c.stored);
    EXPECT_EQ(s.EntryMode, c.modeAfter);
    EXPECT_EQ(s.TopLine, 5);
    EXPECT_EQ(s.CursorRow, 8);
    EXPECT_EQ(t.screen.Foreground(), s.Config.MainTextFg);
    EXPECT_EQ(t.screen.Background(), s.Config.MainTextBg);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditLine, ::testing::ValuesIn(kEditCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(EditCommand, OpensFieldInEditBoxWithInsShown) {
    TestProgram t;
    ProgramState& s = t.state();
    s.Lines[1] = FitTo("say \"hi\"", 70);
    s.EntryMode = "Ovr";
    t.Keys({key::Right});
    EXPECT_THROW(EditCommand(t.program), InputEnded);  // the field is still open
    EXPECT_EQ(CellsUtf8(t.screen, 1, 58, 60), "Ins");
    EXPECT_EQ(CellsUtf8(t.screen, 19, 4, 5), "┌─");
    EXPECT_EQ(CellsUtf8(t.screen, 20, 4, 15), "│ say \"hi\"  ");
    EXPECT_EQ(CellsUtf8(t.screen, 20, 76, 77), " │");
    EXPECT_EQ(t.screen.At(20, 6), (Cell{'s', 15, 3, false}));
    EXPECT_EQ(t.screen.At(20, 7), (Cell{'a', 15, 0, true}));  // the cursor cell
    EXPECT_EQ(t.screen.At(20, 75), (Cell{' ', 15, 3, false}));
    EXPECT_EQ(CellsUtf8(t.screen, 22, 6, 7), "──");
}

}  // namespace
}  // namespace quilm::test
