// The signals that stop the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and the resize signal,
// turned into bytes on a pipe that the keyboard waits on beside the terminal.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <ctime>

#include "console/keyboard.h"
#include "console/unique_fd.h"

namespace quilm {

// Thrown by the keyboard at its next wait after a stop signal; main gives the terminal back
// and ends the way the signal asks.
struct StopSignal : InputEnded {
    explicit StopSignal(int number) : signal(number) {}
    int signal;
};

// Async-signal-safe: wakes the key wait with `number` as if its own handler had caught it, for
// the stop from outside, which is no signal that ends the program.
void PassToTheKeyWait(int number);

class SignalPipe {
  public:
    // Installs the handlers (a signal ignored at start stays ignored).
    SignalPipe();
    // Puts the earlier handlers back.
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    int ReadFd() const { return readEnd_.Get(); }

    struct Received {
        bool resized = false;
        bool suspended = false;  // a stop from outside, passed on by its handler
        int stop = 0;            // the first stop signal, 0 when none came
    };
    // Everything that arrived since the last call; never blocks.
    Received Drain();
    // Whether a stop signal has come, drained or not.
    bool StopArrived() const;
    // How many resizes (a continue after a stop among them) have come, drained or not.
    unsigned Resizes() const;

    // Whether ReadUntilSignalled may be used on this thread: the kick that breaks off its read
    // goes to the thread that made the pipe, and may not have been made at all.
    bool CanBreakOffReads() const;
    // Reads `fd`, which blocks, with no poll before it. A signal that comes before the read or
    // while it waits ends it as EINTR, so the caller takes the signal at once.
    ssize_t ReadUntilSignalled(int fd, char* bytes, std::size_t size);

  private:
    void MakeKick();

    UniqueFd readEnd_;
    UniqueFd writeEnd_;
    bool kickMade_ = false;
    pthread_t kickedThread_;
    timer_t kick_{};
    struct sigaction previousKickAction_ {};
};

}  // namespace quilm
