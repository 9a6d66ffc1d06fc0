// The self-pipe: a handler only writes the signal's number, the keyboard reads it. A read
// that waits without a poll is broken off by a kick, a timer's signal to the reading thread.
#include "terminal/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace quilm {
namespace {

constexpr std::array<int, 5> kSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH};

// A handler can reach nothing but static storage; only one pipe is live at a time.
volatile sig_atomic_t gWriteFd = -1;
// Raised by the handler, so the keyboard reads the pipe (a system call) only when a signal
// came: it looks before every key, and a burst of typing brings thousands of keys at once.
std::atomic<bool> gArrived{false};
// Raised by a stop signal and never lowered: the program is ending.
std::atomic<bool> gStopArrived{false};
// Counts every resize signal, drained or not, for whoever shows the screen outside a key wait.
std::atomic<unsigned> gResizes{0};
static_assert(std::atomic<unsigned>::is_always_lock_free,
              "a handler may touch only lock-free atomics");
static_assert(std::atomic<bool>::is_always_lock_free, "a handler may touch only lock-free atomics");
std::array<struct sigaction, kSignals.size()> gPrevious;
std::array<bool, kSignals.size()> gInstalled;

// Raised while a thread is inside ReadUntilSignalled: from its look at gArrived until its read
// has returned. A signal that comes meanwhile may find the read not yet begun, or restarted
// after it (a resize restarts it), so it kicks the reader instead, and the kick comes again
// until the read is over.
std::atomic<bool> gReading{false};
// Raised whenever the kick may be armed, so the reader disarms it on its way out.
std::atomic<bool> gKickArmed{false};
volatile sig_atomic_t gKickMade = 0;
timer_t gKick;
// Soon enough to go unnoticed, seldom enough to let the reader reach its read.
constexpr itimerspec kKickIn{.it_interval = {}, .it_value = {.tv_sec = 0, .tv_nsec = 1000000}};
constexpr itimerspec kNoKick{};

void KickTheReader() {
    gKickArmed.store(true);
    if (gKickMade && gReading.load()) timer_settime(gKick, 0, &kKickIn, nullptr);
}

// Installed without SA_RESTART: its coming ends the read with EINTR.
extern "C" void KickAgain(int) {
    const int savedErrno = errno;
    KickTheReader();
    errno = savedErrno;
}

extern "C" void WriteSignalNumber(int number) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    if (gWriteFd >= 0) {
        // A full pipe already holds enough to wake the keyboard, so a failed write is harmless.
        [[maybe_unused]] const ssize_t written = write(gWriteFd, &byte, 1);
    }
    if (number == SIGWINCH)
        gResizes.fetch_add(1);
    else if (number != SIGTSTP)
        gStopArrived.store(true);
    gArrived.store(true);
    KickTheReader();
    errno = savedErrno;
}

}  // namespace

void PassToTheKeyWait(int number) {
    WriteSignalNumber(number);
}

SignalPipe::SignalPipe() {
    int fds[2];
    // Neither end blocks, and neither reaches a print command.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    readEnd_ = UniqueFd(fds[0]);
    writeEnd_ = UniqueFd(fds[1]);
    gWriteFd = fds[1];
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        gInstalled[i] = false;
        sigaction(kSignals[i], nullptr, &gPrevious[i]);
        if (gPrevious[i].sa_handler == SIG_IGN && kSignals[i] != SIGWINCH) continue;
        struct sigaction action {};
        action.sa_handler = WriteSignalNumber;
        sigemptyset(&action.sa_mask);
        // Work on regular files is never interrupted, so a save goes on undisturbed and the
        // stop waits for the next key wait. A stop does break off a wait on a slow device (a
        // printer or a pipe that takes nothing) that might never end: that operation fails, the
        // command takes its failure path, and its key wait ends the program. A resize restarts
        // whatever it interrupts.
        action.sa_flags = kSignals[i] == SIGWINCH ? SA_RESTART : 0;
        sigaction(kSignals[i], &action, nullptr);
        gInstalled[i] = true;
    }
    MakeKick();
}

// The kick goes to this thread alone, whichever thread the signal came to. Without it (no
// real-time signal or timer to spare) the keyboard polls as before.
void SignalPipe::MakeKick() {
    const int kickSignal = SIGRTMIN;
    struct sigaction action {};
    action.sa_handler = KickAgain;
    sigemptyset(&action.sa_mask);
    if (sigaction(kickSignal, &action, &previousKickAction_) != 0) return;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = kickSignal;
    event._sigev_un._tid = gettid();
    if (timer_create(CLOCK_MONOTONIC, &event, &kick_) != 0) {
        sigaction(kickSignal, &previousKickAction_, nullptr);
        return;
    }
    // A mask inherited from the parent may block it, and a blocked kick never breaks off a read.
    sigset_t kick;
    sigemptyset(&kick);
    sigaddset(&kick, kickSignal);
    pthread_sigmask(SIG_UNBLOCK, &kick, nullptr);
    kickedThread_ = pthread_self();
    gKick = kick_;
    gKickMade = 1;
    kickMade_ = true;
}

SignalPipe::~SignalPipe() {
    if (kickMade_) {
        gKickMade = 0;
        timer_delete(kick_);
        sigaction(SIGRTMIN, &previousKickAction_, nullptr);
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (gInstalled[i]) sigaction(kSignals[i], &gPrevious[i], nullptr);
    }
    gWriteFd = -1;
}

bool SignalPipe::StopArrived() const {
    return gStopArrived.load();
}

unsigned SignalPipe::Resizes() const {
    return gResizes.load();
}

bool SignalPipe::CanBreakOffReads() const {
    return kickMade_ && pthread_equal(pthread_self(), kickedThread_) != 0;
}

ssize_t SignalPipe::ReadUntilSignalled(int fd, char* bytes, std::size_t size) {
    // Raised before the look, so a signal after the look finds it raised and kicks.
    gReading.store(true);
    ssize_t n = -1;
    if (gArrived.load())
        errno = EINTR;
    else
        n = read(fd, bytes, size);
    const int readErrno = errno;
    gReading.store(false);
    // No kick may come after this: one would break off whatever the program does next.
    if (gKickArmed.exchange(false)) timer_settime(kick_, 0, &kNoKick, nullptr);
    errno = readErrno;
    return n;
}

SignalPipe::Received SignalPipe::Drain() {
    Received received;
    // Cleared before reading: a signal that comes meanwhile raises it again for the next look.
    if (!gArrived.exchange(false)) return received;
    unsigned char bytes[64];
    for (;;) {
        const ssize_t n = read(readEnd_.Get(), bytes, sizeof bytes);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] == SIGWINCH)
                received.resized = true;
            else if (bytes[i] == SIGTSTP)
                received.suspended = true;
            else if (received.stop == 0)
                received.stop = bytes[i];
        }
    }
    return received;
}

}  // namespace quilm
