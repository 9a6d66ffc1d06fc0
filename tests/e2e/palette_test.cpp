// The colours a 256-colour terminal is asked for: the PC palette from its cube and grey ramp,
// exactly with COLORTERM=truecolor, the terminal's own with QUILM_PALETTE=terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/quilm_terminal.h"
#include "support/printers.h"

namespace quilm::e2e {
namespace {

using test::PrintTo;  // a table case shows its name

struct PaletteCase {
    const char* name;
    std::vector<std::string> environment;
    int listText;  // the terminal colours of a list character, PC 15 on 7
    int listBackground;
    int menuText;  // PC 7 on 0
    int menuBackground;
    std::string terminalType = "xterm-256color";
    std::vector<std::string> unset = {};
};

const PaletteCase kPaletteCases[] = {
    {"Cube", {"LANG=C.UTF-8"}, 231, 248, 248, 16},
    {"TrueColour",
     {"LANG=C.UTF-8", "COLORTERM=truecolor"},
     kExactColour | 0xFFFFFF,
     kExactColour | 0xAAAAAA,
     kExactColour | 0xAAAAAA,
     kExactColour | 0x000000},
    {"TerminalsOwn",
     {"LANG=C.UTF-8", "COLORTERM=truecolor", "QUILM_PALETTE=terminal"},
     15,
     7,
     7,
     0},
    // Stock xterm says TERM=xterm, an entry of 8 colours, and sets XTERM_VERSION; the pane
    // stands for it once the program no longer sees the TMUX of tmux.
    {"StockXterm",
     {"LANG=C.UTF-8", "XTERM_VERSION=XTerm(379)"},
     231,
     248,
     248,
     16,
     "xterm",
     {"TMUX"}},
};

class Palette : public testing::TestWithParam<PaletteCase> {};

TEST_P(Palette, TheMainScreenAsksForItsColours) {
    const PaletteCase& c = GetParam();
    QuilmTerminal t;
    t.SetEnvironment(c.environment);
    t.SetTerminalType(c.terminalType);
    t.UnsetForTheProgram(c.unset);
    t.StartAtMainScreen();
    t.TypeLine("apples");
    const CapturedScreen main = t.WaitForList({"apples"});
    const TerminalCell& letter = main.At(3, 8);
    EXPECT_EQ(letter.foreground, c.listText) << main.Describe(3, 8);
    EXPECT_EQ(letter.background, c.listBackground) << main.Describe(3, 8);
    EXPECT_FALSE(letter.bold);
    const TerminalCell& menu = main.At(23, 4);
    EXPECT_EQ(menu.foreground, c.menuText) << main.Describe(23, 4);
    EXPECT_EQ(menu.background, c.menuBackground) << main.Describe(23, 4);
    t.Press({"q", "y"});
    ExpectTerminalGivenBack(t);
}

INSTANTIATE_TEST_SUITE_P(Terminals, Palette, testing::ValuesIn(kPaletteCases), CaseName());

TEST(Palette, AnUnknownChoiceIsBadUsageBeforeTheTerminalIsTaken) {
    QuilmTerminal t;
    t.SetEnvironment({"LANG=C.UTF-8", "QUILM_PALETTE=vga"});
    t.StartQuilm();
    EXPECT_EQ(t.WaitForExit(), 2);
    const CapturedScreen screen = t.WaitForText(kGivenBackMark);
    EXPECT_TRUE(
        screen.Contains("quilm: QUILM_PALETTE is \"vga\"; it can be pc (the default) or "
                        "terminal"))
        << screen.Dump();
    EXPECT_TRUE(screen.Contains("Usage: quilm ")) << screen.Dump();
    EXPECT_TRUE(t.TermiosGivenBack());
}

}  // namespace
}  // namespace quilm::e2e
