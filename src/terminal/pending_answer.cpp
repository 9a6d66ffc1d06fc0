// The time kept in one atomic, as frames go out on the slow-operation thread too.
#include "terminal/pending_answer.h"

#include <algorithm>

namespace quilm {

void PendingAnswer::Asked(Clock::time_point at) {
    askedAt_ = at.time_since_epoch().count();
}

int PendingAnswer::MillisecondsToAwait(Clock::time_point at) const {
    const Clock::rep askedAt = askedAt_;
    if (askedAt == kNotAsked) return 0;
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
                           at - Clock::time_point(Clock::duration(askedAt)))
                           .count();
    return static_cast<int>(std::clamp<long long>(kAnswerAwaitedMilliseconds - since, 0,
                                                  kLongestAnswerWaitMilliseconds));
}

}  // namespace quilm
