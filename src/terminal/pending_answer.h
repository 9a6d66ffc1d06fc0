// The question of its name that the terminal is asked once as it is taken over, and how long a
// way out may still wait for the answer, so that the answer never reaches the shell.
#pragma once

#include <atomic>
#include <chrono>

namespace quilm {

// A way out waits no longer than this: an answer comes one round trip after the question, which
// this covers on most links across a continent or an ocean, and a pause this short at Quit is
// not felt.
inline constexpr int kLongestAnswerWaitMilliseconds = 200;
// A terminal that answers does so at once: one that has not answered this long after the
// question is taken to ignore it (many terminals that say they are xterm do), and no way out
// waits for it any more.
inline constexpr int kAnswerAwaitedMilliseconds = 1000;

class PendingAnswer {
  public:
    using Clock = std::chrono::steady_clock;

    void Asked(Clock::time_point at = Clock::now());
    // How long a way out may still wait for the answer at `at`: 0 when nothing was asked.
    int MillisecondsToAwait(Clock::time_point at = Clock::now()) const;

  private:
    static constexpr Clock::rep kNotAsked = Clock::duration::min().count();
    // Set where a frame is sent, on whichever thread sends it, and read by the way out.
    std::atomic<Clock::rep> askedAt_{kNotAsked};
};

}  // namespace quilm
