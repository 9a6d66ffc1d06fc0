// One program in a pseudo-terminal of 80x25: keys written to it, its output counted and timed
// until it settles, its peak memory read before it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace quilm::bench {

struct Measurement {
    std::size_t bytes = 0;
    double milliseconds = 0;  // from the key (or the start) to the last byte written
};

class PtySession {
  public:
    // Starts argv in `directory` with TERM=xterm-256color and LANG=C.UTF-8.
    PtySession(const std::vector<std::string>& argv, const std::string& directory);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    Measurement Started();                      // the start-up until the first settled screen
    Measurement Send(const std::string& keys);  // keys written at once, until output settles
    Measurement SendAndWaitForExit(const std::string& keys);
    long PeakRssKilobytes() const;                         // VmHWM of the running program
    const std::string& Output() const { return output_; }  // the bytes of the last measurement

  private:
    using Clock = std::chrono::steady_clock;
    Measurement Settle(Clock::time_point from, bool untilExit);

    Clock::time_point start_;
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string output_;
};

}  // namespace quilm::bench
