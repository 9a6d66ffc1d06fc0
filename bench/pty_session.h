// One program in a pseudo-terminal of 80x25: keys written to it, its output counted and timed
// until it settles, its CPU time and peak memory read while it runs.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quilm::bench {

using namespace std::chrono_literals;

struct Measurement {
    std::size_t bytes = 0;
    double milliseconds = 0;  // from the key (or the start) to the last byte written
};

class PtySession {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts argv in `directory` with TERM=xterm-256color, LANG=C.UTF-8 and `environment`, and
    // none of the variables that tell a multiplexer or xterm itself (TMUX, STY, XTERM_VERSION).
    // With `speed` (B9600 ...) the terminal says it is a line of that speed, as a serial line
    // does; otherwise it has a pseudo-terminal's own, 38400 baud.
    PtySession(const std::vector<std::string>& argv, const std::string& directory,
               const std::vector<std::string>& environment = {}, speed_t speed = 0);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // The start-up until the first settled screen.
    Measurement Started();
    // Keys written at once, until the output has been quiet for `quiet`.
    Measurement Send(const std::string& keys, Clock::duration quiet = kQuiet);
    Measurement SendAndWaitForExit(const std::string& keys);
    // Keys written, nothing read.
    void Type(const std::string& keys);
    // Waits for the program's first byte, then reads no faster than `bytesPerSecond` until
    // `shown` says the output so far shows what is wanted; the seconds from the start. Output()
    // then holds what was read.
    double ReadSlowlyUntil(int bytesPerSecond,
                           const std::function<bool(const std::string& output)>& shown,
                           const std::function<void()>& afterFirstByte);
    long PeakRssKilobytes() const;                         // VmHWM of the running program
    double CpuMicroseconds() const;                        // all the CPU time the program has had
    const std::string& Output() const { return output_; }  // the bytes of the last measurement
    std::size_t AllBytes() const { return allBytes_; }     // everything it wrote

    static constexpr Clock::duration kQuiet = 100ms;

  private:
    Measurement Settle(Clock::time_point from, bool untilExit, Clock::duration quiet);

    Clock::time_point start_;
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string output_;
    std::size_t allBytes_ = 0;
};

}  // namespace quilm::bench
