// Shows the screen on the terminal when an operation that may block (a file, the printer) has
// not ended within a short delay, so that its progress text is seen; quick ones send nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "console/file_services.h"
#include "console/screen.h"
#include "console/slow_operation.h"
#include "terminal/presenter.h"
#include "terminal/stop_signals.h"

namespace quilm {

class SlowOperationDisplay final : public SlowOperationWatch {
  public:
    static constexpr std::chrono::milliseconds kDelay{40};

    // While a late operation goes on, a resize (or a continue after a stop) draws it again.
    static constexpr std::chrono::milliseconds kLookAgain{200};

    // Watches the operations of `files` (the printer port's included) until destroyed; an
    // operation cut short gives up once a stop signal has come.
    SlowOperationDisplay(FileServices& files, const Screen& screen, Presenter& presenter,
                         const SignalPipe& signals, std::chrono::milliseconds delay = kDelay);
    ~SlowOperationDisplay() override;
    SlowOperationDisplay(const SlowOperationDisplay&) = delete;
    SlowOperationDisplay& operator=(const SlowOperationDisplay&) = delete;

    void OperationBegins() noexcept override;
    // Waits while the screen is being shown, so that no frame of an operation that has ended
    // comes after the program's own.
    void OperationEnds() noexcept override;
    bool ShouldGiveUp() const noexcept override { return signals_.StopArrived(); }

  private:
    void ShowWhenLate();

    FileServices& files_;
    const Screen& screen_;
    Presenter& presenter_;
    const SignalPipe& signals_;
    const std::chrono::milliseconds delay_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int depth_ = 0;
    // The screen as the outermost operation found it, until the operation ends.
    std::optional<Screen> pending_;
    bool shown_ = false;
    using Clock = std::chrono::steady_clock;
    Clock::time_point showAt_;
    // Where the timer's wait ends of itself: first a delay after the start, when an operation
    // begun at the start would be late; the end of time while it waits for an operation.
    Clock::time_point timerWakes_;
    bool stopping_ = false;
    std::thread timer_;  // last, so that it starts once everything above is set
};

}  // namespace quilm
