// How long a way out may still wait for the terminal's answer to the question of its name: up to
// a fifth of a second, and not at all when nothing was asked or a second has passed since.
#include "terminal/pending_answer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quilm {
namespace {

TEST(PendingAnswer, NothingAskedIsNotWaitedFor) {
    const PendingAnswer answer;
    EXPECT_EQ(answer.MillisecondsToAwait(), 0);
}

TEST(PendingAnswer, IsWaitedForAtMostAFifthOfASecondUntilASecondAfterTheQuestion) {
    const auto asked = PendingAnswer::Clock::now();
    PendingAnswer answer;
    answer.Asked(asked);
    const struct {
        int leftAtMilliseconds;
        int waited;
    } cases[] = {{0, 200}, {500, 200}, {800, 200}, {850, 150}, {999, 1}, {1000, 0}, {60000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftAtMilliseconds);
        EXPECT_EQ(
            answer.MillisecondsToAwait(asked + std::chrono::milliseconds(c.leftAtMilliseconds)),
            c.waited);
    }
}

}  // namespace
}  // namespace quilm
