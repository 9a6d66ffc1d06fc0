// forkpty, a poll loop that waits for a quiet output, and /proc for the memory peak.
#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quilm::bench {
namespace {

using namespace std::chrono_literals;

// The output counts as settled once nothing came for this long after the last byte.
constexpr auto kQuiet = 100ms;
// How long a key may take to bring its first byte.
constexpr auto kFirstByte = 3s;

double MillisecondsBetween(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void RunChild(const std::vector<std::string>& argv, const std::string& directory) {
    if (::chdir(directory.c_str()) != 0) std::_Exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::setenv("HOME", directory.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::_Exit(127);
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory) {
    start_ = Clock::now();
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) RunChild(argv, directory);
}

PtySession::~PtySession() {
    if (!exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
}

Measurement PtySession::Settle(Clock::time_point from, bool untilExit) {
    Measurement measurement;
    output_.clear();
    Clock::time_point lastByte = from;
    bool anyByte = false;
    for (;;) {
        const auto wait = anyByte ? kQuiet - (Clock::now() - lastByte) : kFirstByte;
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
        pollfd fd{master_, POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(waitMs < 0 ? 0 : waitMs));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            if (!untilExit) break;
            if (Clock::now() - lastByte > kFirstByte) break;
            continue;
        }
        char buffer[65536];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) {  // EIO: the program has ended and closed the terminal
            exited_ = ::waitpid(pid_, nullptr, 0) == pid_;
            break;
        }
        lastByte = Clock::now();
        anyByte = true;
        output_.append(buffer, static_cast<std::size_t>(got));
    }
    measurement.bytes = output_.size();
    measurement.milliseconds = MillisecondsBetween(from, lastByte);
    return measurement;
}

Measurement PtySession::Started() {
    return Settle(start_, false);
}

Measurement PtySession::Send(const std::string& keys) {
    const Clock::time_point sent = Clock::now();
    for (std::size_t done = 0; done < keys.size();) {
        const ssize_t wrote = ::write(master_, keys.data() + done, keys.size() - done);
        if (wrote < 0 && errno != EINTR) throw std::runtime_error("write to the terminal failed");
        if (wrote > 0) done += static_cast<std::size_t>(wrote);
    }
    return Settle(sent, false);
}

Measurement PtySession::SendAndWaitForExit(const std::string& keys) {
    const Clock::time_point sent = Clock::now();
    if (::write(master_, keys.data(), keys.size()) < 0) {
        throw std::runtime_error("write to the terminal failed");
    }
    return Settle(sent, true);
}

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

}  // namespace quilm::bench
