// The real program on a terminal that says it is xterm only by its TERM, as xterm reached over
// ssh does: the terminal is asked its name once as the program starts, the answer is no key,
// and once xterm has answered the screens after it repeat their box rules.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pty_program.h"
#include "support/printers.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

constexpr std::string_view kQuestion = "\x1b[>0q";
// A rule of the main screen's frame: ─ and a repeat, ─ written out again, or inside tmux from
// the line-drawing set, its letter repeated.
constexpr std::string_view kRepeatedRule = "\xe2\x94\x80\x1b[";
constexpr std::string_view kLeaveTheScreen = "\x1b[?1049l";
constexpr std::string_view kRuleWrittenOut = "\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80";
constexpr std::string_view kRuleFromTheSet = "\x1b(0lq\x1b[";

struct AnswerCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> environment;
    bool asked;
    std::optional<std::string> answer;  // what the terminal sends back; nullopt: nothing
    std::string_view rule;              // how the frame's rules go out
};

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++count;
    return count;
}

class TerminalAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(TerminalAnswer, SwitchesOnRepeatsOfAnyGlyphOnlyForXterm) {
    const AnswerCase& c = GetParam();
    TempDirectory directory;
    std::vector<std::pair<std::string, std::string>> environment = {{"LANG", "C.UTF-8"}};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    PtyProgram quilm(QUILM_BINARY, directory.Path(), {.environment = environment});
    EXPECT_EQ(Occurrences(quilm.Output(), kQuestion), c.asked ? 1u : 0u);
    const std::size_t titleShown = quilm.Output().size();
    if (c.answer) quilm.Send("\x1bP>|" + *c.answer + "\x1b\\");
    quilm.WaitUntilQuiet();
    // As a key, the answer would have ended the title screen.
    EXPECT_EQ(quilm.Output().size(), titleShown) << "the answer changed the screen";
    quilm.Send(" ");
    quilm.WaitUntilQuiet();
    const std::string mainScreen = quilm.Output().substr(titleShown);
    EXPECT_TRUE(Contains(mainScreen, c.rule));
    EXPECT_EQ(Contains(mainScreen, kRepeatedRule), c.rule == kRepeatedRule);
    quilm.Send("qy");
    ASSERT_TRUE(quilm.WaitForEnd(std::chrono::milliseconds(10000)));
    EXPECT_EQ(Occurrences(quilm.Output(), kQuestion), c.asked ? 1u : 0u) << "asked again";
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalAnswer,
    testing::Values(AnswerCase{"XtermAnswers", {}, true, "XTerm(379)", kRepeatedRule},
                    AnswerCase{"TmuxAnswersForItself", {}, true, "tmux 3.3a", kRuleWrittenOut},
                    AnswerCase{"NoAnswer", {}, true, std::nullopt, kRuleWrittenOut},
                    AnswerCase{"XtermSaysSoItself",
                               {{"XTERM_VERSION", "XTerm(379)"}},
                               false,
                               std::nullopt,
                               kRepeatedRule},
                    AnswerCase{"InsideTmux",
                               {{"TMUX", "/tmp/tmux-0/default,1,0"}},
                               false,
                               "XTerm(379)",
                               kRuleFromTheSet}),
    [](const testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

// Given back right after the start, over a link slow enough that the answer comes 50 ms later:
// the shell gets none of it. At Quit it gets the keys typed after it; a stop drops those, as
// it drops every key meant for the program.
struct LeavingCase {
    const char* name;
    std::string keys;  // the way out, typed ahead
    int signal;        // or sent; 0: none
    int unreadAtEnd;   // the bytes left for the shell
};

class LeavingBeforeTheAnswer : public testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingBeforeTheAnswer, KeepsItFromTheShell) {
    const LeavingCase& c = GetParam();
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), {.environment = {{"LANG", "C.UTF-8"}}});
    ASSERT_EQ(Occurrences(quilm.Output(), kQuestion), 1u);
    quilm.Send(c.keys);
    ASSERT_TRUE(quilm.KeysTaken());
    if (c.signal != 0) quilm.Signal(c.signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    quilm.Send("\x1bP>|XTerm(379)\x1b\\ls\r");
    ASSERT_TRUE(quilm.WaitForEnd(std::chrono::milliseconds(10000)));
    // The shell's Enter comes behind whatever reached it: once it is there, the rest is too.
    quilm.Send("\r");
    ASSERT_TRUE(quilm.KeysWaiting(c.unreadAtEnd + 1));
    EXPECT_EQ(quilm.UnreadBytes(), c.unreadAtEnd + 1);
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

INSTANTIATE_TEST_SUITE_P(WaysOut, LeavingBeforeTheAnswer,
                         testing::Values(LeavingCase{"Quit", " qy", 0, 3},
                                         LeavingCase{"StopSignal", "", SIGTERM, 0}),
                         [](const testing::TestParamInfo<LeavingCase>& param) {
                             return std::string(param.param.name);
                         });

// A stop from outside right after the start: the terminal is given back for the stop only once
// the answer has come, which then never reaches the shell of the stopped program. (Leading a
// session of its own, the program is not stopped by the kernel here: it takes the terminal
// again at once.)
TEST(StopFromOutsideBeforeTheAnswer, GivesTheTerminalBackOnceTheAnswerHasCome) {
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), {.environment = {{"LANG", "C.UTF-8"}}});
    ASSERT_EQ(Occurrences(quilm.Output(), kQuestion), 1u);
    quilm.Signal(SIGTSTP);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    quilm.WaitUntilQuiet(std::chrono::milliseconds(10));
    EXPECT_FALSE(Contains(quilm.Output(), kLeaveTheScreen)) << "given back before the answer";
    quilm.Send("\x1bP>|XTerm(379)\x1b\\");
    EXPECT_TRUE(quilm.WaitForOutput(std::string(kLeaveTheScreen), std::chrono::milliseconds(2000)));
    quilm.Signal(SIGCONT);
    quilm.WaitUntilQuiet();
    quilm.Send(" qy");
    ASSERT_TRUE(quilm.WaitForEnd(std::chrono::milliseconds(10000)));
    EXPECT_EQ(TerminalLeftBroken(quilm), "");
}

}  // namespace
}  // namespace quilm::test
