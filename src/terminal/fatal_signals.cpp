// The crash handler: async-signal-safe calls only (write, tcsetattr, sigaction, raise).
#include "terminal/fatal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace quilm {
namespace {

constexpr std::array<int, 4> kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

char gRestore[512];
std::size_t gRestoreLength = 0;
termios gSaved;
volatile sig_atomic_t gArmed = 0;

extern "C" void RestoreAndDie(int number) {
    if (gArmed) {
        gArmed = 0;
        std::size_t done = 0;
        while (done < gRestoreLength) {
            const ssize_t n = write(STDOUT_FILENO, gRestore + done, gRestoreLength - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSaved);
    }
    // SA_RESETHAND has put the default action back; the raised signal takes it on return.
    raise(number);
}

}  // namespace

void ArmFatalSignalRestore(std::string_view restoreBytes, const termios& saved) {
    gRestoreLength = std::min(restoreBytes.size(), sizeof gRestore);
    std::memcpy(gRestore, restoreBytes.data(), gRestoreLength);
    gSaved = saved;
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
