// How long a slow line still needs for what was written to it: ten bits a byte at its speed,
// each write behind the ones still on their way, and nothing left once the time has passed.
#include "terminal/slow_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "support/printers.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

struct Written {
    int atMilliseconds;
    std::size_t bytes;
};

struct BacklogCase {
    const char* name;
    int baud;
    std::vector<Written> writes;
    int askedAtMilliseconds;
    int millisecondsToDrain;
};

class BacklogTable : public testing::TestWithParam<BacklogCase> {};

TEST_P(BacklogTable, LeavesTheTimeTheLineStillNeeds) {
    const BacklogCase& c = GetParam();
    const auto start = LineBacklog::Clock::now();
    const auto at = [&](int milliseconds) {
        return start + std::chrono::milliseconds(milliseconds);
    };
    LineBacklog backlog(c.baud);
    for (const Written& w : c.writes) backlog.Wrote(w.bytes, at(w.atMilliseconds));
    EXPECT_EQ(backlog.MillisecondsToDrain(at(c.askedAtMilliseconds)), c.millisecondsToDrain);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, BacklogTable,
    testing::Values(
        BacklogCase{"NothingWritten", 9600, {}, 0, 0},
        BacklogCase{"ASecondOf9600Baud", 9600, {{0, 960}}, 0, 1000},
        BacklogCase{"HalfOfItCarried", 9600, {{0, 960}}, 500, 500},
        BacklogCase{"AllOfItCarried", 9600, {{0, 960}}, 1000, 0},
        BacklogCase{"LongAfter", 9600, {{0, 960}}, 60000, 0},
        BacklogCase{"ASecondOf300Baud", 300, {{0, 30}}, 0, 1000},
        BacklogCase{"PartOfAMillisecondIsAWholeOne", 9600, {{0, 1}}, 0, 2},
        BacklogCase{"WrittenWhileBusyWaitsItsTurn", 9600, {{0, 480}, {100, 480}}, 100, 900},
        BacklogCase{"WrittenOnceIdleStartsThen", 9600, {{0, 96}, {5000, 96}}, 5000, 100}),
    [](const testing::TestParamInfo<BacklogCase>& p) { return std::string(p.param.name); });

TEST(LineBacklog, TimesWhatTheLineSaysItHoldsAtItsSpeed) {
    EXPECT_EQ(LineBacklog(9600).MillisecondsFor(96), 100);
    EXPECT_EQ(LineBacklog(2400).MillisecondsFor(96), 400);
}

TEST(SlowBaudOf, IsTheSpeedBelow38400BaudAndNothingFromThereOn) {
    EXPECT_EQ(SlowBaudOf(B300), 300);
    EXPECT_EQ(SlowBaudOf(B9600), 9600);
    EXPECT_EQ(SlowBaudOf(B19200), 19200);
    EXPECT_EQ(SlowBaudOf(B38400), 0);
    EXPECT_EQ(SlowBaudOf(B115200), 0);
}

}  // namespace
}  // namespace quilm
