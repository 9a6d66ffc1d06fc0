// forkpty, a poll loop that waits for a quiet output, and /proc for CPU time and the memory peak.
#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace quilm::bench {
namespace {

// How long a key may take to bring its first byte.
constexpr auto kFirstByte = 3s;

// Fractions of a millisecond are kept.
double MillisecondsBetween(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs in the forked child and never returns: it either becomes the program or exits with 126 for
// the directory or 127 for the program.
[[noreturn]] void RunChild(const std::vector<std::string>& argv, const std::string& directory,
                           const std::vector<std::string>& environment, speed_t speed) {
    if (::chdir(directory.c_str()) != 0) std::_Exit(126);
    termios line{};
    // A speed of 0 leaves the terminal's own setting alone.
    if (speed != 0 && ::tcgetattr(STDIN_FILENO, &line) == 0) {
        ::cfsetispeed(&line, speed);
        ::cfsetospeed(&line, speed);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &line);
    }
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("TMUX");
    ::unsetenv("STY");
    ::unsetenv("XTERM_VERSION");
    ::unsetenv("COLORTERM");
    ::setenv("HOME", directory.c_str(), 1);
    // Comes after the defaults above, so a script's TERM, TMUX or XTERM_VERSION wins over them.
    // putenv keeps the pointer instead of copying, which works because environment lives until the
    // exec.
    for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    // Reached only when execvp fails. _Exit skips the exit handlers and the buffers inherited from
    // the bench, which would otherwise be run or written twice.
    std::_Exit(127);
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory,
                       const std::vector<std::string>& environment, speed_t speed) {
    // Taken before the fork, so start-up times include the cost of spawning.
    start_ = Clock::now();
    winsize size{};
    // The windowRows of the scripts hold for this size of 25 by 80.
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) RunChild(argv, directory, environment, speed);
}

PtySession::~PtySession() {
    // Once Settle has reaped the child its pid may belong to another process, so it must not be
    // signalled again.
    if (!exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
}

// Reads until the output has been quiet for the given time or the terminal closes, and times from
// the start to the last byte, so the quiet wait itself is not counted. With untilExit a quiet
// spell does not end it; three seconds without a byte do. No output at all gives 0 bytes and 0 ms.
Measurement PtySession::Settle(Clock::time_point from, bool untilExit, Clock::duration quiet) {
    Measurement measurement;
    output_.clear();
    Clock::time_point lastByte = from;
    bool anyByte = false;
    for (;;) {
        // The quiet time runs from the last byte: with 40 ms of quiet and 15 ms gone, 25 ms are
        // left. Before the first byte the longer kFirstByte applies, so a slow answer is not taken
        // for none.
        const auto wait = anyByte ? quiet - (Clock::now() - lastByte) : kFirstByte;
        const auto waitUs = std::chrono::duration_cast<std::chrono::microseconds>(wait).count();
        timespec timeout{static_cast<time_t>(std::max<long long>(waitUs, 0) / 1000000),
                         static_cast<long>(std::max<long long>(waitUs, 0) % 1000000 * 1000)};
        pollfd fd{master_, POLLIN, 0};
        const int ready = ::ppoll(&fd, 1, &timeout, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            if (!untilExit) break;
            if (Clock::now() - lastByte > kFirstByte) break;
            continue;
        }
        char buffer[65536];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) {  // EIO: the program has ended and closed the terminal
            // Collects the exit status here and tells the destructor that nothing is left to kill.
            exited_ = ::waitpid(pid_, nullptr, 0) == pid_;
            break;
        }
        lastByte = Clock::now();
        anyByte = true;
        output_.append(buffer, static_cast<std::size_t>(got));
    }
    // output_ holds one step only, while this sum runs over the whole session for AllBytes.
    allBytes_ += output_.size();
    measurement.bytes = output_.size();
    measurement.milliseconds = MillisecondsBetween(from, lastByte);
    return measurement;
}

// Belongs before any key is sent: it counts from the spawn, and the first screen would otherwise
// be added to a key's answer.
Measurement PtySession::Started() {
    return Settle(start_, false, kQuiet);
}

// A write may take only part of the keys or be interrupted, so it goes on from where it stopped.
// It reads nothing back.
void PtySession::Type(const std::string& keys) {
    for (std::size_t done = 0; done < keys.size();) {
        const ssize_t wrote = ::write(master_, keys.data() + done, keys.size() - done);
        if (wrote < 0 && errno != EINTR) throw std::runtime_error("write to the terminal failed");
        if (wrote > 0) done += static_cast<std::size_t>(wrote);
    }
}

Measurement PtySession::Send(const std::string& keys, Clock::duration quiet) {
    // The clock starts before the write, so the time to hand over the keys is included.
    const Clock::time_point sent = Clock::now();
    Type(keys);
    return Settle(sent, false, quiet);
}

Measurement PtySession::SendAndWaitForExit(const std::string& keys) {
    const Clock::time_point sent = Clock::now();
    Type(keys);
    return Settle(sent, true, kQuiet);
}

double PtySession::ReadSlowlyUntil(int bytesPerSecond,
                                   const std::function<bool(const std::string&)>& shown,
                                   const std::function<void()>& afterFirstByte) {
    std::string output;
    bool first = true;
    // Counted from the spawn, not from this call.
    const auto deadline = start_ + 60s;
    while (Clock::now() < deadline) {
        // Bytes leave the terminal line at its speed: what was read so far took that long.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        // At 960 bytes a second, 2 s allow 1,920 bytes; with 1,500 read, 420 more may be taken.
        // The first byte is let through at once, so afterFirstByte runs as soon as the program
        // writes.
        const double allowed =
            first ? 1 : elapsed * bytesPerSecond - static_cast<double>(output.size());
        if (allowed < 1) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        pollfd fd{master_, POLLIN, 0};
        // The short timeout brings the loop back to check the deadline even when the program is
        // silent.
        if (::poll(&fd, 1, 10) <= 0) continue;
        char buffer[4096];
        // What is not read stays in the terminal's buffer; when that is full the program's writes
        // have to wait, as on a real line.
        const auto most = std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(allowed));
        const ssize_t got = ::read(master_, buffer, most);
        if (got <= 0) break;
        output.append(buffer, static_cast<std::size_t>(got));
        if (first) {
            first = false;
            afterFirstByte();
        }
        if (shown(output)) {
            output_ = output;
            const double bytesTime = static_cast<double>(output.size()) / bytesPerSecond;
            const double now = std::chrono::duration<double>(Clock::now() - start_).count();
            // Never less than the time the line needs for these bytes: 1,920 bytes count as at
            // least 2 s.
            return std::max(now, bytesTime);
        }
    }
    return -1;
}

// Searches word by word for the field and reads the number after it. Without the file or the field
// the result is 0.
long PtySession::PeakRssKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

// The scheduler's count in nanoseconds, finer than the clock ticks of /proc/PID/stat.
double PtySession::CpuMicroseconds() const {
    // The first number in the file is the time spent on the CPU; if it cannot be read the result
    // is 0.
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds / 1000;
}

}  // namespace quilm::bench
