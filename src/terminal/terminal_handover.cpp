// The handover: static storage only, and in the signal-safe part only write, poll, fcntl,
// clock_gettime, tcsetattr and tcflush.
#include "terminal/terminal_handover.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

namespace quilm {
namespace {

struct Bytes {
    char text[512];
    std::size_t length = 0;
};

Bytes gLeave;
Bytes gEnter;
int gInputFd = -1;
int gOutputFd = -1;
termios gSaved;
termios gRunning;
volatile sig_atomic_t gKept = 0;
bool gOutputNonBlocking = false;

void Copy(Bytes& to, std::string_view from) {
    to.length = std::min(from.size(), sizeof to.text);
    std::memcpy(to.text, from.data(), to.length);
}

long long NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// All is tried at once, so that a frame is one write, and the wait comes only when the terminal
// takes no more; then at most PIPE_BUF at a time: a pipe that polls writable then takes it
// without blocking.
bool WriteNonBlocking(int fd, const char* bytes, std::size_t length, long long deadline) {
    std::size_t done = 0;
    const ssize_t first = write(fd, bytes, length);
    if (first > 0) done = static_cast<std::size_t>(first);
    if (first < 0 && errno != EINTR && errno != EAGAIN) return false;
    while (done < length) {
        const long long left = deadline - NowMilliseconds();
        if (left <= 0) return false;
        pollfd ready{fd, POLLOUT, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno != EINTR) return false;
        if (polled <= 0) continue;  // interrupted, or the time is up: the clock decides
        if (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
        const std::size_t chunk = std::min<std::size_t>(length - done, PIPE_BUF);
        const ssize_t n = write(fd, bytes + done, chunk);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        }
    }
    return true;
}

// A descriptor that blocks is made non-blocking for the write and put back after it: a terminal
// with a little room would otherwise hold the write until it had room for all of it.
bool WriteAllBefore(int fd, const char* bytes, std::size_t length, long long deadline) {
    // The terminal's own descriptor was opened not to block; it is not asked again each frame.
    if (gKept && fd == gOutputFd && gOutputNonBlocking)
        return WriteNonBlocking(fd, bytes, length, deadline);
    const int flags = fcntl(fd, F_GETFL);
    const bool blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
    if (blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const bool whole = WriteNonBlocking(fd, bytes, length, deadline);
    if (blocking) fcntl(fd, F_SETFL, flags);
    return whole;
}

// Linux numbers its pseudo-terminals /dev/pts/N in the device numbers 136 to 143; "" for any
// other device.
std::string PseudoTerminalName(dev_t device) {
    const unsigned kind = major(device);
    if (kind < 136 || kind > 143) return "";
    return "/dev/pts/" + std::to_string((kind - 136) * 256 + minor(device));
}

// `path` opened not to block, where it is the very file of `theirs`: another namespace's
// /dev/pts may hold a terminal of the same number that is not this one.
UniqueFd OpenSameFile(const std::string& path, const struct stat& theirs) {
    if (path.empty()) return {};
    UniqueFd own(open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat ours {};
    const bool same = own && fstat(own.Get(), &ours) == 0 && ours.st_dev == theirs.st_dev &&
                      ours.st_ino == theirs.st_ino && ours.st_rdev == theirs.st_rdev;
    return same ? std::move(own) : UniqueFd();
}

}  // namespace

bool WriteAllSignalSafe(int fd, const char* bytes, std::size_t length) {
    return WriteAllBefore(fd, bytes, length, NowMilliseconds() + kTerminalWriteLimitMilliseconds);
}

UniqueFd OpenOwnOutput(int fd) {
    struct stat theirs {};
    if (isatty(fd) && fstat(fd, &theirs) == 0) {
        // A pseudo-terminal is opened by the name its device number gives, much sooner than by
        // the link /proc keeps for the descriptor, whose first use has /proc look the process
        // up; any other terminal through that link, or where /proc is not there, by its name.
        if (UniqueFd own = OpenSameFile(PseudoTerminalName(theirs.st_rdev), theirs)) return own;
        char path[PATH_MAX];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        if (UniqueFd own = OpenSameFile(path, theirs)) return own;
        if (ttyname_r(fd, path, sizeof path) == 0) {
            if (UniqueFd own = OpenSameFile(path, theirs)) return own;
        }
    }
    return UniqueFd(fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

bool WriteThroughOwnOutput(int fd, std::string_view text) {
    const UniqueFd own = OpenOwnOutput(fd);
    // Out of descriptors, the line that says so would otherwise be lost with the rest.
    return WriteAllSignalSafe(own ? own.Get() : fd, text.data(), text.size());
}

void KeepTerminalHandover(const TerminalHandover& handover) {
    gKept = 0;
    Copy(gLeave, handover.leave);
    Copy(gEnter, handover.enter);
    gInputFd = handover.inputFd;
    gOutputFd = handover.outputFd;
    gOutputNonBlocking = (fcntl(handover.outputFd, F_GETFL) & O_NONBLOCK) != 0;
    gSaved = handover.saved;
    gRunning = handover.running;
    gKept = 1;
}

void ForgetTerminalHandover() {
    gKept = 0;
}

void GiveTerminalBack(UnreadKeys unread, std::string_view before) {
    if (!gKept) return;
    const long long deadline = NowMilliseconds() + kTerminalWriteLimitMilliseconds;
    if (WriteAllBefore(gOutputFd, before.data(), before.size(), deadline)) {
        WriteAllBefore(gOutputFd, gLeave.text, gLeave.length, deadline);
    }
    tcsetattr(gInputFd, TCSANOW, &gSaved);
    if (unread == UnreadKeys::Dropped) tcflush(gInputFd, TCIFLUSH);
}

void TakeTerminal(bool sendEnter) {
    if (!gKept) return;
    tcsetattr(gInputFd, TCSANOW, &gRunning);
    if (sendEnter) WriteAllSignalSafe(gOutputFd, gEnter.text, gEnter.length);
}

}  // namespace quilm
