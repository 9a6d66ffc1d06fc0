// A line slower than 38400 baud (a serial terminal, a modem): its speed, and how long it still
// needs for the bytes written to it. A pseudo-terminal, or a terminal server at the far end,
// takes every byte at once and can tell nothing of what is still on its way, so the program
// works that out itself from what it wrote.
#pragma once

#include <termios.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace quilm {

// The bits a second of `speed` where it is under 38400 baud; 0 for any other.
int SlowBaudOf(speed_t speed);

// What is still on its way down the line: every byte takes ten bits of the line's time (start
// and stop bits included), and bytes written while the line is busy wait behind the others.
class LineBacklog {
  public:
    using Clock = std::chrono::steady_clock;

    explicit LineBacklog(int baud) : baud_(baud) {}

    void Wrote(std::size_t bytes, Clock::time_point at = Clock::now());
    // Until the line has carried all that was written; 0 once it has.
    int MillisecondsToDrain(Clock::time_point at = Clock::now()) const;
    // How long `bytes` take on the line, rounded up.
    int MillisecondsFor(std::size_t bytes) const;

  private:
    Clock::duration TimeFor(std::size_t bytes) const;

    int baud_;
    // When the line is idle again. Written while a frame is sent, under the presenter's lock,
    // and read by the key wait without it.
    std::atomic<Clock::rep> idleAt_{0};
};

}  // namespace quilm
