// The delayed display: one timer thread that sleeps until an operation is late, then presents
// the screen the operation began with.
#include "terminal/slow_operation_display.h"

#include <csignal>
#include <system_error>

namespace quilm {
namespace {

// The timer takes no signal: a stop must reach the program's own thread, where it breaks off
// the operation that blocks (a write to a printer that takes nothing, say).
std::thread StartWithoutSignals(SlowOperationDisplay* display,
                                void (SlowOperationDisplay::*run)()) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    try {
        std::thread thread(run, display);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return thread;
    } catch (const std::system_error& failure) {
        // Too little memory for its stack, or too many threads: the program cannot start.
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        throw std::system_error(failure.code(), "no thread for the progress display");
    }
}

}  // namespace

SlowOperationDisplay::SlowOperationDisplay(FileServices& files, const Screen& screen,
                                           Presenter& presenter, const SignalPipe& signals,
                                           std::chrono::milliseconds delay)
    : files_(files),
      screen_(screen),
      presenter_(presenter),
      signals_(signals),
      delay_(delay),
      timerWakes_(Clock::now() + delay) {
    timer_ = StartWithoutSignals(this, &SlowOperationDisplay::ShowWhenLate);
    files_.WatchOperations(this);
}

SlowOperationDisplay::~SlowOperationDisplay() {
    files_.WatchOperations(nullptr);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    timer_.join();
}

void SlowOperationDisplay::OperationBegins() noexcept {
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        if (depth_++ > 0) return;
        pending_ = screen_;
        shown_ = false;
        showAt_ = Clock::now() + delay_;
        // A timer that wakes before the operation is late finds it then, unwoken: quick
        // operations (the start's search for its configuration file) leave it asleep.
        wake = timerWakes_ > showAt_;
    }
    if (wake) changed_.notify_one();
}

void SlowOperationDisplay::OperationEnds() noexcept {
    const std::lock_guard lock(mutex_);
    if (--depth_ == 0) pending_.reset();
}

void SlowOperationDisplay::ShowWhenLate() {
    std::unique_lock lock(mutex_);
    unsigned resizesShown = 0;
    while (!stopping_) {
        if (!pending_ && Clock::now() < timerWakes_) {
            changed_.wait_until(lock, timerWakes_);
        } else if (!pending_) {
            timerWakes_ = Clock::time_point::max();
            changed_.wait(lock);
        } else if (Clock::now() < showAt_) {
            timerWakes_ = showAt_;
            changed_.wait_until(lock, showAt_);
        } else {
            // Under the lock, so the operation's end waits until the terminal has the frame.
            const unsigned resizes = signals_.Resizes();
            if (shown_ && resizes != resizesShown) presenter_.Resize();
            if (!shown_ || resizes != resizesShown) presenter_.Present(*pending_);
            shown_ = true;
            resizesShown = resizes;
            timerWakes_ = Clock::now() + kLookAgain;
            changed_.wait_until(lock, timerWakes_);
        }
    }
}

}  // namespace quilm
