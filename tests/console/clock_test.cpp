// The system clock's date and time texts.
#include "console/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace quilm {
namespace {

// The number at `position` of `text`, two digits wide.
int TwoDigits(const std::string& text, std::size_t position) {
    // std::stoi stops at the first non-digit, so "1-" would pass as 1; the tests check the digits
    // separately with DigitsAt.
    return std::stoi(text.substr(position, 2));
}

// Indexes `text` unchecked, so callers first assert its length.
bool DigitsAt(const std::string& text, std::initializer_list<std::size_t> positions) {
    for (std::size_t p : positions)
        if (text[p] < '0' || text[p] > '9') return false;
    return true;
}

TEST(SystemClock, DateIsMonthDayYear) {
    SystemClock clock;
    const std::string date = clock.DateText();
    // Fatal on a mismatch, because the fixed positions below need all ten characters.
    ASSERT_EQ(date.size(), 10u) << date;
    EXPECT_TRUE(DigitsAt(date, {0, 1, 3, 4, 6, 7, 8, 9})) << date;
    EXPECT_EQ(date[2], '-');
    EXPECT_EQ(date[5], '-');
    EXPECT_GE(TwoDigits(date, 0), 1);
    EXPECT_LE(TwoDigits(date, 0), 12);
    EXPECT_GE(TwoDigits(date, 3), 1);
    EXPECT_LE(TwoDigits(date, 3), 31);
    // Read after DateText, so New Year may fall between the two; the tolerance of 1 below allows
    // for it. tm_year counts from 1900, so 2024 is held as 124.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_NEAR(std::stoi(date.substr(6)), local.tm_year + 1900, 1)
        << "the year comes last, in full";
}

TEST(SystemClock, TimeIsHoursMinutesSeconds) {
    SystemClock clock;
    const std::string time = clock.TimeText();
    ASSERT_EQ(time.size(), 8u) << time;
    EXPECT_TRUE(DigitsAt(time, {0, 1, 3, 4, 6, 7})) << time;
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
    EXPECT_LE(TwoDigits(time, 0), 23) << "a 24-hour clock";
    EXPECT_LE(TwoDigits(time, 3), 59);
    // 60 rather than 59, since tm_sec leaves room for a leap second.
    EXPECT_LE(TwoDigits(time, 6), 60);
}

}  // namespace
}  // namespace quilm
