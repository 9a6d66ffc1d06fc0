// The harness itself: a real tmux pane read back cell by cell, keys and signals delivered,
// the exit status and the terminal modes noted. Scenarios rely on all of these.
#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/terminal_session.h"

namespace quilm::e2e {
namespace {

// Starts printf and sh in a TerminalSession and compares the captured cells with the sequences
// sent, while two tables check the colour conversions without a terminal. The session tests wait
// for known text before they read cells or send keys, because a program's output arrives in its
// own time. Exit status and terminal modes are checked last, once the program has ended.
TEST(Harness, ReadsGlyphsColoursBoldAndBlinkOfEachCell) {
    TerminalSession terminal;
    // printf turns \033 into ESC. 45 sets background 5, 97 sets foreground 15, and 25 ends the
    // blink. Two line feeds put "next" on row 3, still with background 4 from the 44. Between
    // ESC(0 and ESC(B the letters l, q and k are drawn as corner, line and corner.
    terminal.Start("printf",
                   {"\\033[1;38;5;9;45mAB\\033[0m \\033[5;97;40m\xE2\x96\xBAx\\033[25;31m\xC3\xA9"
                    "\\033[0m\\n\\033[44mon\\nnext\\033[0m\\033[3;80Hz"
                    "\\033[5;1H\\033(0lqk\\033(Bx"});
    const CapturedScreen screen = terminal.WaitForText("\u2510x");  // the last thing printed
    EXPECT_EQ(screen.Cells(1, 1, 6), "AB \xE2\x96\xBAx\xC3\xA9");
    EXPECT_EQ(screen.At(1, 1).foreground, 9);
    EXPECT_EQ(screen.At(1, 1).background, 5);
    EXPECT_TRUE(screen.At(1, 2).bold);
    EXPECT_FALSE(screen.At(1, 3).bold);
    EXPECT_EQ(screen.At(1, 3).background, kDefaultColour);
    EXPECT_TRUE(screen.At(1, 4).blink);
    EXPECT_EQ(screen.At(1, 4).foreground, 15);
    EXPECT_EQ(screen.At(1, 4).background, 0);
    EXPECT_FALSE(screen.At(1, 6).blink);
    EXPECT_EQ(screen.At(1, 6).foreground, 1);
    EXPECT_EQ(screen.At(3, 80).glyph, "z");
    EXPECT_EQ(screen.At(3, 1).background, 4) << "attributes run on into the next line";
    EXPECT_EQ(screen.At(3, 5).background, kDefaultColour);
    EXPECT_EQ(screen.Cells(5, 1, 4), "\u250C\u2500\u2510x") << "the line-drawing set";
    EXPECT_TRUE(screen.At(5, 1).lineDrawing);
    EXPECT_FALSE(screen.At(5, 4).lineDrawing);
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.TermiosGivenBack());
}

TEST(Harness, ProgramColoursMapToTerminalColours) {
    struct Case {
        int pc;
        int terminal;
    };
    // Blue and red swap bits while green and brightness stay: 9 is 8+1 and becomes 8+4, or 12.
    const Case cases[] = {{0, 0}, {1, 4}, {2, 2},  {3, 6},  {4, 1},   {5, 5},
                          {6, 3}, {7, 7}, {9, 12}, {12, 9}, {14, 11}, {15, 15}};
    for (const Case& c : cases) EXPECT_EQ(TerminalColourOf(c.pc), c.terminal) << "colour " << c.pc;
}

TEST(Harness, TerminalColoursReadBackAsProgramColours) {
    struct Case {
        int terminal;
        int pc;
    };
    // Entry 130 of the cube is 0xAF5F00, close to the PC brown 0xAA5500, so it reads as 6. Entry
    // 17 is a darker blue that matches none. A 24-bit colour must match exactly: 0xFFFFFE is one
    // off and gives -1.
    const Case cases[] = {
        {0, 0},
        {4, 1},
        {3, 6},
        {7, 7},
        {9, 12},
        {15, 15},
        {16, 0},
        {19, 1},
        {130, 6},
        {248, 7},
        {240, 8},
        {231, 15},
        {kExactColour | 0x0000AA, 1},
        {kExactColour | 0xAA5500, 6},
        {kExactColour | 0xFFFFFF, 15},
        {kExactColour | 0xFFFFFE, -1},
        {kExactColour, 0},
        {17, -1},
        {kDefaultColour, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PcColourOf(c.terminal), c.pc) << "terminal " << c.terminal;
}

TEST(Harness, ReadsIndexedAndExactColours) {
    TerminalSession terminal;
    terminal.Start("printf", {"\\033[38;5;130;48;2;0;0;170mAB\\033[0mdone"});
    const CapturedScreen screen = terminal.WaitForText("ABdone");
    EXPECT_EQ(screen.At(1, 1).foreground, 130);
    EXPECT_EQ(screen.At(1, 1).background, kExactColour | 0x0000AA);
    EXPECT_TRUE(screen.HasColours(1, 2, 6, 1)) << screen.Describe(1, 2);
    EXPECT_EQ(screen.At(1, 3).background, kDefaultColour);
}

TEST(Harness, DeliversNamedKeysSignalsAndTheExitStatus) {
    TerminalSession terminal;
    // Shows the bytes of each key, then ends with status 3 when it gets SIGTERM.
    terminal.Start("sh", {"-c",
                          "trap 'exit 3' TERM; stty raw -echo; echo ready; "
                          "head -c 4 | od -An -c; while :; do sleep 0.01; done"});
    terminal.WaitForText("ready");
    // Down sends three bytes and q one, which makes the four that head waits for.
    terminal.Press({"Down", "q"});
    terminal.WaitForText("033   [   B   q");
    terminal.Signal(SIGTERM);
    EXPECT_EQ(terminal.WaitForExit(), 3);
    EXPECT_FALSE(terminal.TermiosGivenBack());  // the shell left the terminal raw
}

}  // namespace
}  // namespace quilm::e2e
