// The stop handler: async-signal-safe calls only (the handover's, sigaction, sigprocmask, raise,
// kill). The redraw after a continue is asked for as a resize, through the signal pipe.
#include "terminal/suspend_signal.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "terminal/terminal_handover.h"

namespace quilm {
namespace {

volatile sig_atomic_t gArmed = 0;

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

void DisarmSuspendRestore() {
    if (!gArmed) return;
    gArmed = 0;
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    if (previous.sa_handler == StopAndResume) Install(SIG_DFL);
}

}  // namespace quilm
