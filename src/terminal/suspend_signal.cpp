// The stop handler: async-signal-safe calls only (the handover's, sigaction, sigprocmask, raise,
// kill, clock_gettime, the signal pipe's write). The redraw after a continue is asked for as a
// resize, through the signal pipe.
#include "terminal/suspend_signal.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "terminal/stop_signals.h"
#include "terminal/terminal_handover.h"

namespace quilm {
namespace {

volatile sig_atomic_t gArmed = 0;
// The monotonic clock's milliseconds until which a stop is passed on to the key wait.
std::atomic<long long> gDeferredUntil{0};
static_assert(std::atomic<long long>::is_always_lock_free,
              "a handler may touch only lock-free atomics");

long long NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

extern "C" void StopAndResume(int);

void Install(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

extern "C" void StopAndResume(int) {
    const int savedErrno = errno;
    if (gArmed && NowMilliseconds() < gDeferredUntil.load()) {
        PassToTheKeyWait(SIGTSTP);
        errno = savedErrno;
        return;
    }
    if (gArmed) {
        GiveTerminalBack(UnreadKeys::Dropped);
    }
    // Stopped here by the default action, once the signal is no longer blocked.
    Install(SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    Install(StopAndResume);
    if (gArmed) {
        TakeTerminal();
        kill(getpid(), SIGWINCH);  // the screen may have been used meanwhile: draw it all
    }
    errno = savedErrno;
}

}  // namespace

void ArmSuspendRestore() {
    gArmed = 1;
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    // A stop ignored at the start (as under a shell without job control) stays ignored.
    if (previous.sa_handler != SIG_IGN) Install(StopAndResume);
}

void DeferSuspendsFor(int milliseconds) {
    gDeferredUntil.store(NowMilliseconds() + milliseconds);
}

void SuspendNow() {
    gDeferredUntil.store(0);
    raise(SIGTSTP);
}

void DisarmSuspendRestore() {
    if (!gArmed) return;
    gArmed = 0;
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    if (previous.sa_handler == StopAndResume) Install(SIG_DFL);
}

}  // namespace quilm
