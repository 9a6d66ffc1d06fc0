// Signals from outside while quilm runs, in every kind of screen: it ends as the signal asks,
// gives the terminal back every time, and keeps a changed list on SIGHUP and SIGTERM. A lost
// terminal ends it cleanly instead of leaving it spinning.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "pty_program.h"
#include "support/fixtures.h"
#include "support/ordinary_user.h"
#include "support/printers.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;
using std::chrono::milliseconds;

const std::string kTypeALine = " emilk\r";  // past the title screen, "milk" on line 1

struct Place {
    const char* name;
    std::string keys;      // worked through before the signal comes
    std::string lastKeys;  // sent just before the signal, which comes while they are worked on
    bool listChanged;
    // Where set, the program runs in UTF-8 inside tmux, and these keys follow once the screen of
    // `keys` is drawn: the edit box, whose rules leave the line-drawing set on.
    std::string thenInsideTmux = "";
};

const PtyOptions kInsideTmux = {
    .environment = {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"LC_ALL", "C.UTF-8"}}};

const Place kPlaces[] = {
    {"TitleScreen", "", "", false},
    {"MainScreen", kTypeALine, "", true},
    {"InsideAField", kTypeALine + "eeggs", "", true},
    {"InsideAQuestion", kTypeALine + "d", "", true},
    {"DuringASave", kTypeALine, "s\r", true},
    {"InTheEditBoxInsideTmux", " ", "", false, "e"},
};

struct SignalCase {
    int number;
    const char* name;
    bool keepsTheList;  // the emergency save runs
    bool crash;         // the program dies at once: a save under way leaves its temporary file
};

const SignalCase kSignals[] = {
    {SIGTERM, "SIGTERM", true, false}, {SIGHUP, "SIGHUP", true, false},
    {SIGINT, "SIGINT", false, false},  {SIGQUIT, "SIGQUIT", false, false},
    {SIGSEGV, "SIGSEGV", false, true}, {SIGABRT, "SIGABRT", false, true},
};

// The status the signal's own action gives, or the 128 + signal the program exits with.
bool EndedBy(int status, int number) {
    return (WIFSIGNALED(status) && WTERMSIG(status) == number) ||
           (WIFEXITED(status) && WEXITSTATUS(status) == 128 + number);
}

bool AnyTemporaryFile(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().front() == '.') return true;
    }
    return false;
}

using SignalInPlace = std::tuple<SignalCase, Place>;

class SignalWhileRunning : public testing::TestWithParam<SignalInPlace> {};

TEST_P(SignalWhileRunning, EndsAndGivesTheTerminalBack) {
    const auto& [signal, place] = GetParam();
    TempDirectory directory;
    const bool insideTmux = !place.thenInsideTmux.empty();
    PtyProgram quilm(QUILM_BINARY, directory.Path(), insideTmux ? kInsideTmux : PtyOptions{});
    quilm.WaitUntilQuiet();
    quilm.Send(place.keys);
    quilm.WaitUntilQuiet();
    if (insideTmux) {
        quilm.Send(place.thenInsideTmux);
        quilm.WaitUntilQuiet();
        ASSERT_TRUE(LineDrawingSetOn(quilm.Output())) << "the box came without the set";
    }
    quilm.Send(place.lastKeys);
    quilm.Signal(signal.number);
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "still running 10 s after " << signal.name;
    EXPECT_TRUE(EndedBy(end->status, signal.number)) << "wait status " << end->status;
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
    // After a crash in the middle of a save the old list file is still whole (it is replaced
    // only by a rename), but the unfinished new one stays beside it under a hidden name.
    if (!signal.crash) {
        EXPECT_FALSE(AnyTemporaryFile(directory.Path()));
    }

    const std::string rescued = directory.Read("RESCUE01.QLM");
    const std::string saved = directory.Read("LIST1.QLM");
    if (!signal.keepsTheList || !place.listChanged) {
        EXPECT_EQ(rescued, "");
    } else if (place.lastKeys.empty()) {
        EXPECT_EQ(rescued.substr(0, 6), "\"milk ");
        EXPECT_TRUE(Contains(quilm.Output(), "RESCUE01.QLM")) << "not named on stderr";
    } else {
        // The save either finished first, or the list is kept beside it.
        EXPECT_TRUE(saved.substr(0, 6) == "\"milk " || rescued.substr(0, 6) == "\"milk ");
    }
    if (!saved.empty()) {
        EXPECT_EQ(saved.size(), 99u * 74u) << "a list file only half written";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileRunning,
                         testing::Combine(testing::ValuesIn(kSignals), testing::ValuesIn(kPlaces)),
                         [](const testing::TestParamInfo<SignalInPlace>& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

// A shim preloaded into the program sends `number` as it begins its first wait for a key, after
// its own last look at the signals: the wait must end all the same, without a key.
PtyOptions SignalJustBeforeTheFirstKeyWait(int number) {
    return {.environment = {{"LD_PRELOAD", QUILM_SIGNAL_BEFORE_WAIT_SHIM},
                            {"QUILM_TEST_SIGNAL_BEFORE_WAIT", std::to_string(number)},
                            {"ASAN_OPTIONS", SanitizerOptionsWithAShimFirst()}}};
}

TEST(SignalJustBeforeTheKeyWait, AStopEndsTheProgram) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), SignalJustBeforeTheFirstKeyWait(SIGTERM));
    const auto end = quilm.WaitForEnd(milliseconds(5000));
    ASSERT_TRUE(end) << "still running 5 s after a SIGTERM that came as the key wait began";
    EXPECT_TRUE(EndedBy(end->status, SIGTERM)) << "wait status " << end->status;
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

TEST(SignalJustBeforeTheKeyWait, AResizeShowsTheSizeMessage) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), SignalJustBeforeTheFirstKeyWait(SIGWINCH));
    quilm.WaitUntilQuiet(milliseconds(500));
    EXPECT_TRUE(Contains(quilm.Output(), "This one is 60 x 20."))
        << "the resize to 60 x 20 that came as the key wait began is not shown";
    quilm.Send("\x1b");
    ASSERT_TRUE(quilm.WaitForEnd(milliseconds(5000)));
}

// The check itself: a program killed outright gives nothing back, and the check must say so.
TEST(TerminalCheck, SeesATerminalThatWasNotGivenBack) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    quilm.Signal(SIGKILL);
    ASSERT_TRUE(quilm.WaitForEnd(milliseconds(10000)));
    EXPECT_NE(TerminalLeftBroken(quilm), "");
}

// A printer that never takes the printout: the program is stuck in the write, and a signal to
// stop must still end it.
TEST(StuckPrinter, ASignalToStopStillEndsTheProgram) {
    TempDirectory directory;
    ASSERT_EQ(mkfifo((directory.Path() / "LPT1.PRN").c_str(), 0600), 0);
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    quilm.Send("py");
    quilm.WaitUntilQuiet();
    quilm.Signal(SIGTERM);
    const auto end = quilm.WaitForEnd(milliseconds(5000));
    ASSERT_TRUE(end) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(EndedBy(end->status, SIGTERM)) << "wait status " << end->status;
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
    EXPECT_EQ(directory.Read("RESCUE01.QLM").substr(0, 6), "\"milk ");
}

// Keys typed while the program is busy and cannot read them were meant for the editor: when a
// stop ends it, they must not reach the shell, where a line ended by Enter would run.
TEST(StopWhileBusy, KeysTypedMeanwhileDoNotReachTheShell) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(),
                     {.environment = {{"QUILM_PRINT_COMMAND", "touch taken; exec sleep 60"}}});
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    quilm.Send("py");
    for (int waited = 0; waited < 1000 && !directory.Exists("taken"); ++waited) {
        poll(nullptr, 0, 10);
    }
    ASSERT_TRUE(directory.Exists("taken")) << "the print command did not start";
    const std::string typed = "touch typed\r";
    quilm.Send(typed);
    ASSERT_TRUE(quilm.KeysWaiting(static_cast<int>(typed.size())));
    quilm.Signal(SIGTERM);
    const auto end = quilm.WaitForEnd(milliseconds(5000));
    ASSERT_TRUE(end) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(EndedBy(end->status, SIGTERM)) << "wait status " << end->status;
    EXPECT_EQ(quilm.UnreadBytes(), 0) << "typed keys left for the shell";
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

// A printer behind a pipe whose reader goes away in the middle of a printout: the write fails
// (with SIGPIPE, whose default would kill the program), and the program says so and goes on.
TEST(BrokenPrinterPipe, IsAPrinterErrorAndNotTheEnd) {
    TempDirectory directory;
    ListStore list;
    for (int k = 1; k <= 99; ++k) list[k] = std::string(70, 'a' + k % 26);
    directory.Write("LIST1.QLM", ListFileBytes(list));
    const auto printer = directory.Path() / "LPT1.PRN";
    ASSERT_EQ(mkfifo(printer.c_str(), 0600), 0);
    const int reader = open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    fcntl(reader, F_SETPIPE_SZ, 4096);  // the printout is larger, so its write waits for room
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(" o\r");
    quilm.WaitUntilQuiet();
    quilm.Send("py");
    quilm.WaitUntilQuiet();
    close(reader);
    quilm.WaitUntilQuiet();
    EXPECT_TRUE(Contains(quilm.Output(), "Printer error"));
    quilm.Send("xqy");
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end);
    EXPECT_TRUE(WIFEXITED(end->status) && WEXITSTATUS(end->status) == 0)
        << "wait status " << end->status;
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

// Resizes are no stop: a flood of them while a list is saved changes nothing but the screen.
TEST(Resizes, DuringASaveLeaveTheSaveWholeAndTheProgramRunning) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    quilm.Send("s\r");
    for (int i = 0; i < 200; ++i) quilm.Signal(SIGWINCH);
    quilm.WaitUntilQuiet();
    EXPECT_EQ(directory.Read("LIST1.QLM").size(), 99u * 74u);
    EXPECT_EQ(directory.Read("LIST1.QLM").substr(0, 6), "\"milk ");
    quilm.Send("qy");
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "Quit did not end the program after the resizes";
    EXPECT_TRUE(WIFEXITED(end->status) && WEXITSTATUS(end->status) == 0) << end->status;
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

// A stop from outside gives the terminal back while the program is stopped, and the continue
// takes it again with the whole screen drawn anew. (Leading a session of its own, the program
// may not be stopped by the kernel at all; the continue is sent either way.)
TEST(StopFromOutside, GivesTheTerminalBackAndTakesItAgainWithTheWholeScreen) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    const std::size_t before = quilm.Output().size();
    quilm.Signal(SIGTSTP);
    quilm.WaitUntilQuiet();  // a continue sent at once would take the stop away unseen
    quilm.Signal(SIGCONT);
    quilm.WaitUntilQuiet();
    const std::string since = quilm.Output().substr(before);
    const std::size_t left = since.find("\x1b[?1049l");
    ASSERT_NE(left, std::string::npos) << "the alternate screen was not left";
    const std::size_t back = since.find("\x1b[?1049h", left);
    ASSERT_NE(back, std::string::npos) << "the alternate screen was not taken again";
    EXPECT_TRUE(Contains(since.substr(back), "milk")) << "the screen was not drawn again";
    const std::size_t pasteOff = since.find("\x1b[?2004l");
    EXPECT_LT(pasteOff, left) << "pastes were left marked while stopped";
    EXPECT_TRUE(Contains(since.substr(back), "\x1b[?2004h")) << "pastes not marked again";
    EXPECT_EQ(quilm.SettingsNow().c_lflag & (ICANON | ECHO), 0u) << "keys are not raw again";
    quilm.Send("qy");
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "Quit did not end the program after the stop";
    EXPECT_TRUE(WIFEXITED(end->status) && WEXITSTATUS(end->status) == 0) << end->status;
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

// Past the title into the edit box, whose rules inside tmux leave the line-drawing set on.
void OpenTheEditBoxInTheSet(PtyProgram& quilm) {
    quilm.Send(" ");
    quilm.WaitUntilQuiet();
    quilm.Send("e");
    quilm.WaitUntilQuiet();
    ASSERT_TRUE(LineDrawingSetOn(quilm.Output())) << "the edit box came without the set";
}

// Inside tmux the edit box's rules leave the line-drawing set on; the shell must get its
// letters back while the program is stopped, and the box its lines after the continue.
TEST(StopFromOutside, InsideTmuxLeavesTheLineDrawingSetWhileStopped) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), kInsideTmux);
    ASSERT_NO_FATAL_FAILURE(OpenTheEditBoxInTheSet(quilm));
    const std::size_t before = quilm.Output().size();
    quilm.Signal(SIGTSTP);
    quilm.WaitUntilQuiet();
    quilm.Signal(SIGCONT);
    quilm.WaitUntilQuiet();
    const std::string& out = quilm.Output();
    const std::size_t left = out.find("\x1b[?1049l", before);
    ASSERT_NE(left, std::string::npos) << "the alternate screen was not left";
    EXPECT_FALSE(LineDrawingSetOn(out.substr(0, left)))
        << "the line-drawing set was left on while stopped";
    const std::size_t back = out.find("\x1b[?1049h", left);
    ASSERT_NE(back, std::string::npos) << "the alternate screen was not taken again";
    EXPECT_TRUE(Contains(out.substr(back), "\x1b(0l")) << "the box was not drawn again";
    quilm.Send("\x1b");  // out of the edit box
    quilm.WaitUntilQuiet();
    quilm.Send("qy");
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "Quit did not end the program after the stop";
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

// The size message goes out in letters, though the edit box's rules left the set on.
TEST(SizeMessage, InsideTmuxComesAfterTheLineDrawingSetIsLeft) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), kInsideTmux);
    ASSERT_NO_FATAL_FAILURE(OpenTheEditBoxInTheSet(quilm));
    quilm.Resize(70, 20);
    ASSERT_TRUE(quilm.WaitForOutput("Quilmander needs a terminal", milliseconds(10000)));
    const std::string& out = quilm.Output();
    EXPECT_FALSE(LineDrawingSetOn(out.substr(0, out.rfind("Quilmander needs a terminal"))))
        << "the message went out in the line-drawing set";
    quilm.Send("\x1b");  // Esc at the message ends the program
    ASSERT_TRUE(quilm.WaitForEnd(milliseconds(10000)));
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

// The connection goes: our side of the terminal is closed while a changed list is on screen.
TEST(LostTerminal, AHangUpEndsTheProgramAndKeepsTheList) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    quilm.HangUp();
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "still running 10 s after the hang-up";
    EXPECT_EQ(directory.Read("RESCUE01.QLM").substr(0, 6), "\"milk ");
}

// Under nohup no signal comes: the program must see the end of its input and stop, not spin.
TEST(LostTerminal, WithHangUpsIgnoredTheEndOfInputEndsTheProgram) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(),
                     {.ignoreHangup = true, .ordinaryUser = false, .environment = {}});
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    quilm.HangUp();
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "still running 10 s after the terminal went";
    EXPECT_TRUE(WIFEXITED(end->status)) << "wait status " << end->status;
    EXPECT_LT(end->cpuSeconds, 2.0) << "it spun on the lost terminal";
    EXPECT_EQ(directory.Read("RESCUE01.QLM").substr(0, 6), "\"milk ");
}

// A terminal that takes nothing more: the stop must still end the program within seconds,
// keep the list first and give back the terminal's modes, whether the program was waiting for
// a key or had a whole screen still to send.
struct StallCase {
    const char* name;
    void (*stall)(PtyProgram&);
    std::string keysAfter;  // sent once the terminal has stalled
};

const StallCase kStalls[] = {
    {"UnreadWhileWaitingForAKey", [](PtyProgram& p) { p.StopReading(); }, ""},
    {"UnreadWithAScreenToSend", [](PtyProgram& p) { p.StopReading(); }, "\x1bOP"},
    {"PausedWithAScreenToSend", [](PtyProgram& p) { p.PauseOutput(); }, "\x1bOP"},
};

using SignalOnAStall = std::tuple<SignalCase, StallCase>;

class SignalOnAStalledTerminal : public testing::TestWithParam<SignalOnAStall> {};

TEST_P(SignalOnAStalledTerminal, EndsTheProgramWithinSecondsAndKeepsTheList) {
    const auto& [signal, stall] = GetParam();
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    stall.stall(quilm);
    quilm.Send(stall.keysAfter);
    ASSERT_TRUE(quilm.KeysTaken()) << "the program did not read its keys";
    quilm.Signal(signal.number);
    const auto end = quilm.WaitForEnd(milliseconds(8000));
    ASSERT_TRUE(end) << "still running 8 s after " << signal.name << " on a stalled terminal";
    EXPECT_TRUE(EndedBy(end->status, signal.number)) << "wait status " << end->status;
    EXPECT_EQ(directory.Read("RESCUE01.QLM").substr(0, 6), signal.keepsTheList ? "\"milk " : "");
    const termios now = quilm.SettingsNow();
    EXPECT_EQ(now.c_lflag, quilm.SettingsAtStart().c_lflag) << "the modes were not given back";
}

const SignalCase kStopSignals[] = {kSignals[0], kSignals[1], kSignals[2], kSignals[3]};

INSTANTIATE_TEST_SUITE_P(Signals, SignalOnAStalledTerminal,
                         testing::Combine(testing::ValuesIn(kStopSignals),
                                          testing::ValuesIn(kStalls)),
                         [](const testing::TestParamInfo<SignalOnAStall>& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

// The keys that would interrupt or quit a program in a cooked terminal are ordinary keys here,
// on the main screen, at a question and in a field: nothing ends and the list stays as it was.
TEST(SignalKeys, CtrlCAndCtrlBackslashTypedLeaveTheProgramRunningAndTheListWhole) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path());
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    for (const char* keys : {"\x03\x1c", "q\x03\x1cn", "e\x03\x1c\x1b"}) {
        quilm.Send(keys);
        quilm.WaitUntilQuiet();
        ASSERT_FALSE(quilm.WaitForEnd(milliseconds(0))) << "ended by the keys";
    }
    quilm.Send("s\r");
    quilm.WaitUntilQuiet();
    EXPECT_EQ(directory.Read("LIST1.QLM"), ListFileBytes(ListOf({"milk"})));
    quilm.Send("qy");
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end);
    EXPECT_TRUE(WIFEXITED(end->status) && WEXITSTATUS(end->status) == 0) << end->status;
}

// The program as an ordinary user who may write neither the data directory nor the working
// directory: the list goes to the state folder the environment names, and stderr says so.
TEST(RescueOnAStop, GoesToTheStateFolderWhenNoListFolderTakesTheOrdinaryUsersFile) {
    TempDirectory directory;
    const fs::path state = directory.Path() / "state";
    fs::create_directory(state);
    ASSERT_EQ(chown(state.c_str(), OrdinaryUser().uid, OrdinaryUser().gid), 0);
    ASSERT_EQ(chmod(directory.Path().c_str(), 0555), 0);
    PtyProgram quilm(QUILM_BINARY, directory.Path(),
                     {.ignoreHangup = false,
                      .ordinaryUser = true,
                      .environment = {{"XDG_STATE_HOME", state.string()}}});
    quilm.Send(kTypeALine);
    quilm.WaitUntilQuiet();
    quilm.Signal(SIGHUP);
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "still running 10 s after SIGHUP";
    chmod(directory.Path().c_str(), 0700);
    EXPECT_EQ(directory.Read("RESCUE01.QLM"), "");
    EXPECT_EQ(directory.Read("state/quilm/RESCUE01.QLM").substr(0, 6), "\"milk ");
    EXPECT_TRUE(
        Contains(quilm.Output(), "it was saved as " + (state / "quilm" / "RESCUE01.QLM").string()))
        << "stderr does not say where the list went";
}

}  // namespace
}  // namespace quilm::test
