// The console's close, logoff and shutdown events stop the key wait and hold the handler until
// the rescue is over; Ctrl+C and Ctrl+Break end nothing.
#include "windows/close_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace quilm {
namespace {

using namespace std::chrono_literals;

class CloseEventTest : public testing::TestWithParam<DWORD> {};

TEST_P(CloseEventTest, StopsTheWaitAndHoldsTheHandlerUntilTheRescueIsOver) {
    ConsoleCloseWatch watch;
    auto handler = std::async(std::launch::async, [&] { return watch.OnControlEvent(GetParam()); });
    ASSERT_EQ(::WaitForSingleObject(watch.ClosingEvent(), 5000), WAIT_OBJECT_0);
    EXPECT_THROW(watch.ThrowIfClosing(), ConsoleClosing);
    EXPECT_EQ(handler.wait_for(200ms), std::future_status::timeout)
        << "the handler returned before the rescue, so Windows would end the process";
    watch.Finished();
    ASSERT_EQ(handler.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(handler.get(), TRUE);
}

INSTANTIATE_TEST_SUITE_P(Events, CloseEventTest,
                         testing::Values(CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT));

TEST(ConsoleCloseWatch, CtrlCAndCtrlBreakAreTakenAndEndNothing) {
    ConsoleCloseWatch watch;
    EXPECT_EQ(watch.OnControlEvent(CTRL_C_EVENT), TRUE);
    EXPECT_EQ(watch.OnControlEvent(CTRL_BREAK_EVENT), TRUE);
    EXPECT_FALSE(watch.Closing());
    EXPECT_NO_THROW(watch.ThrowIfClosing());
}

}  // namespace
}  // namespace quilm
