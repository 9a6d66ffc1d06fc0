// The headless driver.
#include "support/headless.h"

#include "console/cp437.h"

namespace quilm::test {

// Drives the program from tests, either by direct calls with scripted keys or on a second thread
// that runs in step with the test. In the threaded form Press queues keys and blocks, while the
// program runs until PollKey finds the queue empty, sets waiting_ and wakes Press. The key queue
// and the three flags are shared under mutex_, and changed_ carries the wake-ups both ways. Once
// Press returns, the program thread is blocked in PollKey or finished, so the test can read the
// screen and state without a lock.
std::string RowUtf8(const Screen& screen, int row) {
    return ToUtf8(screen.RowText(row));
}

// Cuts the row before converting it, since one character may take several bytes in UTF-8. Columns
// 3 to 5 become substr(2, 3).
std::string CellsUtf8(const Screen& screen, int row, int first, int last) {
    return ToUtf8(screen.RowText(row).substr(first - 1, last - first + 1));
}

TestProgram::TestProgram(const std::filesystem::path& printerFile)
    : files(directory.Path()),
      printer(files, printerFile),
      program{Console{screen, keyboard, clock, files, printer}, ProgramState{}} {}

// Hands keys from the test thread to the program thread, one Press at a time.
class Headless::HandOverKeyboard final : public Keyboard {
  public:
    explicit HandOverKeyboard(Headless& owner) : owner_(owner) {}

    std::string PollKey() override {
        std::unique_lock lock(owner_.mutex_);
        if (owner_.keys_.empty()) {
            owner_.waiting_ = true;
            owner_.changed_.notify_all();
            owner_.changed_.wait(lock, [&] { return !owner_.keys_.empty() || owner_.closing_; });
            owner_.waiting_ = false;
        }
        // The queue is still empty here only when closing_ ended the wait. The exception unwinds
        // the program so that the destructor's join can return.
        if (owner_.keys_.empty()) throw InputEnded();
        std::string key = owner_.keys_.front();
        owner_.keys_.pop_front();
        return key;
    }

  private:
    Headless& owner_;
};

// Members are initialised in the order the class declares them: keyboard_ must stay declared
// before program_, which takes a reference to what it points to.
Headless::Headless(StartAt start, StartRequest request, const std::filesystem::path& printerFile)
    : start_(start),
      request_(std::move(request)),
      files_(directory_.Path()),
      printer_(files_, printerFile),
      keyboard_(std::make_unique<HandOverKeyboard>(*this)),
      program_{Console{screen_, *keyboard_, clock_, files_, printer_}, ProgramState{}} {}

Headless::~Headless() {
    {
        // Set under the lock so that PollKey cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    // There is no thread to join when Press was never called.
    if (thread_.joinable()) thread_.join();
}

void Headless::Start() {
    thread_ = std::thread([this] {
        try {
            if (start_ == StartAt::TitleScreen) {
                RunProgram(program_, request_);
            } else {
                SetConfigurationDefaults(program_.state.Config);
                EnterMainLoop(program_, request_);
            }
        } catch (const InputEnded&) {
        } catch (...) {
            // Stored before finished_ is set under the lock, so Press finds it once its wait is
            // over. It is never cleared, so later calls to Press throw it again.
            failure_ = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    });
}

void Headless::Press(const std::vector<std::string>& keys) {
    std::unique_lock lock(mutex_);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    // A finished thread stays joinable until it is joined, so the program starts only once.
    if (!thread_.joinable()) {
        lock.unlock();
        Start();
        lock.lock();
    }
    changed_.notify_all();
    // waiting_ stays true until the program thread has woken, so the empty queue is needed to show
    // that the new keys were taken.
    changed_.wait(lock, [&] { return (waiting_ && keys_.empty()) || finished_; });
    if (failure_) std::rethrow_exception(failure_);
}

bool Headless::Ended() {
    std::lock_guard lock(mutex_);
    return finished_;
}

}  // namespace quilm::test
