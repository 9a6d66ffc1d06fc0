// The stop handler: async-signal-safe calls only (write, tcsetattr, sigaction, sigprocmask,
// raise, kill). The redraw after a continue is asked for as a resize, through the signal pipe.
#include "terminal/suspend_signal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace quilm {
namespace {

struct Bytes {
    char text[256];
    std::size_t length = 0;
};

Bytes gLeave;
Bytes gEnter;
termios gSaved;
termios gRunning;
volatile sig_atomic_t gArmed = 0;

void Copy(Bytes& to, std::string_view from) {
    to.length = std::min(from.size(), sizeof to.text);
    std::memcpy(to.text, from.data(), to.length);
}

void WriteAll(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.length) {
        const ssize_t n = write(STDOUT_FILENO, bytes.text + done, bytes.length - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (!(n < 0 && errno == EINTR))
            break;
    }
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
    if (gArmed) {
        WriteAll(gLeave);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &gSaved);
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
        tcsetattr(STDIN_FILENO, TCSADRAIN, &gRunning);
        WriteAll(gEnter);
        kill(getpid(), SIGWINCH);  // the screen may have been used meanwhile: draw it all
    }
    errno = savedErrno;
}

}  // namespace

void ArmSuspendRestore(std::string_view leave, std::string_view enter, const termios& saved,
                       const termios& running) {
    Copy(gLeave, leave);
    Copy(gEnter, enter);
    gSaved = saved;
    gRunning = running;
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
