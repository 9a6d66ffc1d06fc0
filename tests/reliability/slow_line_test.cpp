// The real program on a terminal that says it is a 300-baud line, which the test reads at once:
// a screen waits until the line would have carried what came before it, so keys typed ahead
// meanwhile leave the screens they change unsent; with no key it comes all the same; and a stop
// or a hang-up while a screen waits still ends the program and keeps the changed list.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <string>

#include "pty_program.h"
#include "support/printers.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

using std::chrono::milliseconds;

const PtyOptions kSlowLine = {.lineSpeed = B300};
// Into full-screen mode: at 300 baud these first bytes take the line about a second.
const std::string kEnter = "\x1b[?1049h";
const std::string kTitlePrompt = "Press a key ...";
const std::string kMainScreenTitle = "QUILMANDER !";

TEST(SlowLine, WithNoKeyTheTitleComesOnceTheLineHasCarriedTheStart) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), kSlowLine);
    EXPECT_TRUE(quilm.WaitForOutput(kTitlePrompt, milliseconds(10000)));
}

// Once the program has taken the terminal, a key past the title screen, typed while the line
// still carries the first bytes; then the main screen, whenever it comes.
testing::AssertionResult PastTheTitleWhileTheStartTravels(PtyProgram& quilm) {
    if (!quilm.WaitForOutput(kEnter, milliseconds(10000)))
        return testing::AssertionFailure() << "the program did not take the terminal";
    quilm.Send(" ");
    if (!quilm.WaitForOutput(kMainScreenTitle, milliseconds(10000)))
        return testing::AssertionFailure() << "no main screen after the key";
    return testing::AssertionSuccess();
}

TEST(SlowLine, AKeyTypedWhileTheStartTravelsLeavesTheTitleUnsent) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), kSlowLine);
    ASSERT_TRUE(PastTheTitleWhileTheStartTravels(quilm));
    EXPECT_FALSE(Contains(quilm.Output(), kTitlePrompt));
}

struct Stop {
    const char* name;
    void (*stop)(PtyProgram&);
    int signal;  // the signal the program ends by; 0 for none
};

const Stop kStops[] = {
    {"SIGTERM", [](PtyProgram& p) { p.Signal(SIGTERM); }, SIGTERM},
    {"HangUp", [](PtyProgram& p) { p.HangUp(); }, 0},
};

class StopOnASlowLine : public testing::TestWithParam<Stop> {};

// Until the file holds `text`, with a deadline: the keys before it have been worked through.
bool WrittenWithin(const TempDirectory& directory, const std::string& name, const std::string& text,
                   milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!Contains(directory.Read(name), text)) {
        if (std::chrono::steady_clock::now() > until) return false;
        poll(nullptr, 0, 10);
    }
    return true;
}

// The main screen keeps a 300-baud line busy for half a minute: the screens of an edit and a
// printout typed meanwhile wait that long, and the stop must not, nor lose the changed list.
TEST_P(StopOnASlowLine, WhileAScreenWaitsEndsTheProgramAndKeepsTheList) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), kSlowLine);
    ASSERT_TRUE(PastTheTitleWhileTheStartTravels(quilm));
    quilm.Send("emilk\rpy");
    ASSERT_TRUE(WrittenWithin(directory, "LPT1.PRN", "milk", milliseconds(10000)));
    quilm.WaitUntilQuiet();
    EXPECT_FALSE(Contains(quilm.Output(), "milk")) << "the screens did not wait";
    GetParam().stop(quilm);
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "still running 10 s after the stop";
    EXPECT_EQ(directory.Read("RESCUE01.QLM").substr(0, 6), "\"milk ");
    if (GetParam().signal != 0) {
        const int signal = GetParam().signal;
        EXPECT_TRUE((WIFSIGNALED(end->status) && WTERMSIG(end->status) == signal) ||
                    (WIFEXITED(end->status) && WEXITSTATUS(end->status) == 128 + signal))
            << "wait status " << end->status;
        EXPECT_EQ(TerminalLeftBroken(quilm), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, StopOnASlowLine, testing::ValuesIn(kStops),
                         [](const testing::TestParamInfo<Stop>& p) { return p.param.name; });

}  // namespace
}  // namespace quilm::test
