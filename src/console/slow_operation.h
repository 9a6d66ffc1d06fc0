// Operations that may block (a file on a slow disk, a printer that takes nothing) tell a watch
// when they begin and end, so that a display can show the screen, progress text and all, while
// one is under way. The core only tells; the terminal front end decides what to show.
#pragma once

namespace quilm {

class SlowOperationWatch {
  public:
    virtual ~SlowOperationWatch() = default;
    // Called on the program's own thread. Spans may nest: only the outermost one counts.
    virtual void OperationBegins() noexcept = 0;
    virtual void OperationEnds() noexcept = 0;
    // Whether an operation cut short by a signal should fail instead of waiting on: the program
    // has been asked to stop, and a printer that takes nothing might keep it waiting for ever.
    virtual bool ShouldGiveUp() const noexcept { return false; }
};

// Tells `watch`, when there is one, that an operation runs for the lifetime of this object.
class SlowOperation {
  public:
    explicit SlowOperation(SlowOperationWatch* watch) noexcept : watch_(watch) {
        if (watch_ != nullptr) watch_->OperationBegins();
    }
    ~SlowOperation() {
        if (watch_ != nullptr) watch_->OperationEnds();
    }
    SlowOperation(const SlowOperation&) = delete;
    SlowOperation& operator=(const SlowOperation&) = delete;

  private:
    SlowOperationWatch* watch_;
};

}  // namespace quilm
