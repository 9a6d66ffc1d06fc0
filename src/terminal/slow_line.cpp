// The speed of a slow line and the time its bytes take.
#include "terminal/slow_line.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quilm {
namespace {

constexpr long long kBitsPerByte = 10;

int RoundedUpMilliseconds(std::chrono::steady_clock::duration time) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(time).count());
}

}  // namespace

int SlowBaudOf(speed_t speed) {
    constexpr std::array<std::pair<speed_t, int>, 8> kSlow = {{
        {B300, 300},
        {B600, 600},
        {B1200, 1200},
        {B1800, 1800},
        {B2400, 2400},
        {B4800, 4800},
        {B9600, 9600},
        {B19200, 19200},
    }};
    for (const auto& [named, baud] : kSlow)
        if (named == speed) return baud;
    return 0;
}

LineBacklog::Clock::duration LineBacklog::TimeFor(std::size_t bytes) const {
    const auto nanoseconds = static_cast<long long>(bytes) * kBitsPerByte * 1'000'000'000 / baud_;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds));
}

void LineBacklog::Wrote(std::size_t bytes, Clock::time_point at) {
    // An idle line starts on them at once; a busy one once it has carried the rest.
    const Clock::time_point start =
        std::max(at, Clock::time_point(Clock::duration(idleAt_.load())));
    idleAt_ = (start + TimeFor(bytes)).time_since_epoch().count();
}

int LineBacklog::MillisecondsToDrain(Clock::time_point at) const {
    const Clock::duration left = Clock::time_point(Clock::duration(idleAt_.load())) - at;
    return left > Clock::duration::zero() ? RoundedUpMilliseconds(left) : 0;
}

int LineBacklog::MillisecondsFor(std::size_t bytes) const {
    return RoundedUpMilliseconds(TimeFor(bytes));
}

}  // namespace quilm
