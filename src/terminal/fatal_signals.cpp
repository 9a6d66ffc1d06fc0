// The crash handler: async-signal-safe calls only (the handover's, sigaction, raise).
#include "terminal/fatal_signals.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "terminal/terminal_handover.h"

namespace quilm {
namespace {

constexpr std::array<int, 4> kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

volatile sig_atomic_t gArmed = 0;

extern "C" void RestoreAndDie(int number) {
    if (gArmed) {
        gArmed = 0;
        GiveTerminalBack(UnreadKeys::Dropped);
    }
    // SA_RESETHAND has put the default action back; the raised signal takes it on return.
    raise(number);
}

}  // namespace

void ArmFatalSignalRestore() {
    gArmed = 1;
    struct sigaction action {};
    action.sa_handler = RestoreAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int number : kFatalSignals) sigaction(number, &action, nullptr);
}

void DisarmFatalSignalRestore() {
    gArmed = 0;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kFatalSignals) sigaction(number, &action, nullptr);
}

}  // namespace quilm
