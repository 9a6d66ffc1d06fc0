// Preloaded into the real quilm by the signal tests: the first time the program waits on the
// terminal (a read of it, or a poll on it without a time limit), the signal named by
// $QUILM_TEST_SIGNAL_BEFORE_WAIT comes just before the wait begins, after every look the program
// itself could take at its signals. For SIGWINCH the terminal is made 60 x 20 first, as a user
// resizing the window would.
#include <dlfcn.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

bool sent = false;

void SignalBeforeTheFirstWait(int terminal) {
    const char* number = std::getenv("QUILM_TEST_SIGNAL_BEFORE_WAIT");
    if (sent || number == nullptr || !isatty(terminal)) return;
    sent = true;
    const int saved = errno;
    const int signal = std::atoi(number);
    if (signal == SIGWINCH) {
        const winsize smaller{.ws_row = 20, .ws_col = 60, .ws_xpixel = 0, .ws_ypixel = 0};
        ioctl(terminal, TIOCSWINSZ, &smaller);  // the terminal sends the signal itself
    } else {
        kill(getpid(), signal);
    }
    errno = saved;
}

}  // namespace

// The two ways the program can wait for a key; should it use another, no signal comes and the
// test says so.
extern "C" {

ssize_t read(int fd, void* bytes, size_t size) {
    SignalBeforeTheFirstWait(fd);
    using Read = ssize_t (*)(int, void*, size_t);
    static const auto real = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    return real(fd, bytes, size);
}

int poll(pollfd* fds, nfds_t count, int timeout) {
    for (nfds_t i = 0; i < count && timeout < 0; ++i)
        if ((fds[i].events & POLLIN) != 0 && fds[i].fd >= 0) SignalBeforeTheFirstWait(fds[i].fd);
    using Poll = int (*)(pollfd*, nfds_t, int);
    static const auto real = reinterpret_cast<Poll>(::dlsym(RTLD_NEXT, "poll"));
    return real(fds, count, timeout);
}

}  // extern "C"
