// The soak and the fuzz targets are only as good as their watcher: it must see a broken rule,
// and a main loop that waits deeper in the stack than before.
#include "support/watched_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "support/printers.h"
#include "support/state_invariants.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

struct BrokenState {
    const char* name;
    std::function<void(ProgramState&)> breakIt;
    bool onlyAtCommand;  // holds inside a command, broken only where the main loop waits
};

class WatcherSees : public testing::TestWithParam<BrokenState> {};

TEST_P(WatcherSees, TheBrokenRule) {
    ProgramState state;
    EXPECT_EQ(BrokenInvariantAtCommand(state), "");
    GetParam().breakIt(state);
    EXPECT_NE(BrokenInvariantAtCommand(state), "");
    EXPECT_EQ(BrokenInvariant(state) == "", GetParam().onlyAtCommand);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WatcherSees,
    testing::Values(BrokenState{"TopLine0", [](ProgramState& s) { s.TopLine = 0; }, false},
                    BrokenState{"TopLine83", [](ProgramState& s) { s.TopLine = 83; }, false},
                    BrokenState{"CursorRow19", [](ProgramState& s) { s.CursorRow = 19; }, false},
                    BrokenState{"CursorRow0", [](ProgramState& s) { s.CursorRow = 0; }, false},
                    BrokenState{"ShortLine", [](ProgramState& s) { s.Lines[99] = "milk"; }, false},
                    BrokenState{"QuoteInLine", [](ProgramState& s) { s.Lines[5][3] = '"'; }, false},
                    BrokenState{"StaleCurrentLine", [](ProgramState& s) { s.CursorRow = 4; },
                                true}),
    [](const testing::TestParamInfo<BrokenState>& p) { return std::string(p.param.name); });

TEST(WatcherSees, ForeignLinesOnlyByTheirMark) {
    ProgramState state;
    state.Lines[7] = "~from elsewhere, \"quoted\"";
    EXPECT_EQ(BrokenInvariant(state, '~'), "");
    EXPECT_NE(BrokenInvariant(state, '#'), "");
}

// Waits for a command key `depth` frames below the caller.
[[gnu::noinline]] void WaitAt(WatchingKeyboard& keyboard, int depth) {
    if (depth > 0) {
        WaitAt(keyboard, depth - 1);
        asm volatile("" ::: "memory");  // keeps the call a real call
        return;
    }
    keyboard.AwaitingCommand();
    keyboard.PollKey();
}

TEST(WatcherSees, AMainLoopThatWaitsDeeper) {
    WatchingKeyboard keyboard([] { return std::optional<std::string>("x"); }, 0);
    WaitAt(keyboard, 3);
    WaitAt(keyboard, 3);
    EXPECT_THROW(WaitAt(keyboard, 4), StateFault);
}

TEST(WatcherSees, TheEndOfTheKeys) {
    WatchingKeyboard keyboard([] { return std::optional<std::string>(); }, 0);
    EXPECT_THROW(keyboard.PollKey(), InputEnded);
}

}  // namespace
}  // namespace quilm::test
