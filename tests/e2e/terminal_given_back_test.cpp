// However quilm ends, by Quit or by a signal from outside, in whatever screen, the terminal is
// given back as it was found.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "e2e/quilm_terminal.h"
#include "support/printers.h"

namespace quilm::e2e {
namespace {

using test::PrintTo;  // a table case shows its name

// `reachScreen` starts quilm and returns once the wanted screen is up, so the ending hits that
// screen and not the start.
struct EndingCase {
    const char* name;
    std::function<void(QuilmTerminal&)> reachScreen;
    int signalNumber;  // 0: the user quits
};

void AtTitle(QuilmTerminal& t) {
    t.StartQuilm();
    t.WaitForText(kPressAKey);
}

void AtMain(QuilmTerminal& t) {
    t.StartAtMainScreen();
}

void InEditField(QuilmTerminal& t) {
    t.StartAtMainScreen();
    t.Press("e");
    // The blinking cell at row 20, column 6 shows that the field is open; without this wait the
    // signal could still meet the main screen.
    t.WaitUntil([](const CapturedScreen& s) { return s.At(20, 6).blink; }, "the edit field");
}

// The case with signal 0 needs the main screen, since the test quits by pressing "q" there.
const EndingCase kEndings[] = {
    {"QuitAnsweredYes", AtMain, 0},
    {"SigtermAtTheTitleScreen", AtTitle, SIGTERM},
    {"SigtermInTheEditField", InEditField, SIGTERM},
    {"SighupInTheMainScreen", AtMain, SIGHUP},
};

class Ending : public testing::TestWithParam<EndingCase> {};

TEST_P(Ending, GivesTheTerminalBack) {
    const EndingCase& c = GetParam();
    QuilmTerminal terminal;
    c.reachScreen(terminal);
    // Checked while quilm runs, so that finding the cursor shown at the end means it was really
    // restored.
    EXPECT_EQ(terminal.Format("#{cursor_flag}"), "0") << "the cursor is hidden while quilm runs";
    if (c.signalNumber == 0) {
        terminal.Press("q");
        terminal.WaitForText("QUIT?  (Y/N)");
        terminal.Press("y");
        EXPECT_EQ(terminal.WaitForExit(), 0);
    } else {
        terminal.Signal(c.signalNumber);
        // The shell's way to report a signal: 143 for SIGTERM (15), 129 for SIGHUP (1).
        EXPECT_EQ(terminal.WaitForExit(), 128 + c.signalNumber) << "ended by the signal";
    }
    ExpectTerminalGivenBack(terminal);
}

INSTANTIATE_TEST_SUITE_P(Ways, Ending, testing::ValuesIn(kEndings), CaseName());

TEST(HangUp, WhileEditingRescuesTheChangedListAfterGivingTheTerminalBack) {
    QuilmTerminal terminal;
    terminal.StartAtMainScreen();
    terminal.TypeLine("not saved yet");
    // The change must be in the list before the signal, or there might be nothing to rescue.
    terminal.WaitForList({"not saved yet"});
    terminal.Signal(SIGHUP);
    EXPECT_EQ(terminal.WaitForExit(), 128 + SIGHUP);
    ExpectTerminalGivenBack(terminal);
    const std::string rescued = terminal.directory().Read("RESCUE01.QLM");
    // All 99 lines are written, blank ones too, each as 70 characters, two quotes, CR and LF: 74
    // bytes, 7326 in all.
    ASSERT_EQ(rescued.size(), 99u * 74u);
    EXPECT_EQ(rescued.substr(0, 74), "\"" + ListLine("not saved yet") + "\"\r\n");
}

// GNU screen as it comes: no alternate screen, so whatever quilm leaves stays in the window.
// Inside it quilm runs under a shell that notes its pid and, once it has ended, marks where the
// next output goes (its own notes of a signal are not shown) and waits for Enter, which ends
// screen too.
class InGnuScreen {
  public:
    explicit InGnuScreen(QuilmTerminal& t) : t_(t) {
        // Ended on a hang-up rather than kept detached, so no session outlives the test.
        folder_.Write("screenrc", "autodetach off\n");
        std::filesystem::create_directory(folder_.Path() / "sockets");
        std::filesystem::permissions(folder_.Path() / "sockets", std::filesystem::perms::owner_all);
        t.SetEnvironment({"LANG=C.UTF-8", "SCREENDIR=" + (folder_.Path() / "sockets").string()});
        const std::string pidFile = (folder_.Path() / "quilm.pid").string();
        t.Start("screen", {"-q", "-c", (folder_.Path() / "screenrc").string(), "sh", "-c",
                           "exec 2>/dev/null; sh -c 'echo $$ > " + pidFile + "; exec " +
                               QUILM_BINARY + "'; printf '%s' '" + kLeftMark + "'; read line"});
    }
    int QuilmPid() const { return std::stoi(folder_.Read("quilm.pid")); }
    // The window once quilm has ended: only the mark, at the top left.
    void ExpectClearWindow() {
        const CapturedScreen left = t_.WaitForText(kLeftMark);
        EXPECT_EQ(left.Find(kLeftMark)->row, 1) << left.Dump();
        EXPECT_EQ(left.Find(kLeftMark)->column, 1) << left.Dump();
        for (int row = 2; row <= 25; ++row) EXPECT_EQ(left.Cells(row, 1, 80), std::string(80, ' '));
        t_.Press("Enter");
        t_.WaitForText(kGivenBackMark);
    }

    static constexpr const char* kLeftMark = "[quilm ended]";

  private:
    QuilmTerminal& t_;
    test::TempDirectory folder_;
};

TEST(GnuScreen, QuitLeavesAClearWindowWithTheCursorAtTheTopLeft) {
    QuilmTerminal t;
    InGnuScreen screen(t);
    t.WaitForText(kPressAKey);
    t.Press("x");
    t.WaitForText(kMenuBar);
    t.Press("q");
    t.WaitForText("QUIT?  (Y/N)");
    t.Press("y");
    screen.ExpectClearWindow();
}

TEST(GnuScreen, SigtermLeavesAClearWindowWithTheCursorAtTheTopLeft) {
    QuilmTerminal t;
    InGnuScreen screen(t);
    t.WaitForText(kPressAKey);
    t.Press("x");
    t.WaitForText(kMenuBar);
    ::kill(screen.QuilmPid(), SIGTERM);
    screen.ExpectClearWindow();
}

}  // namespace
}  // namespace quilm::e2e
