// Date and time of the local clock.
#include "console/clock.h"

#include <ctime>

namespace quilm {
namespace {

std::string FormatNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

std::string SystemClock::DateText() {
    return FormatNow("%m-%d-%Y");
}

std::string SystemClock::TimeText() {
    return FormatNow("%H:%M:%S");
}

}  // namespace quilm
