// The delayed display: a late operation gets the screen it began with shown once, a quick one
// nothing, and the timer never takes a signal meant for the program's own thread.
#include "terminal/slow_operation_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/record_file.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

using namespace std::chrono_literals;

// The signals the calling thread blocks, from the SigBlk line of its status.
std::uint64_t BlockedHere() {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

class RecordingPresenter final : public Presenter {
  public:
    void Present(const Screen& screen) override {
        const std::lock_guard lock(mutex_);
        shown_.push_back(screen.RowText(16));
        blockedWhenShown_ = BlockedHere();
        changed_.notify_all();
    }
    // The signals blocked by the thread that showed the last screen.
    std::uint64_t BlockedWhenShown() {
        const std::lock_guard lock(mutex_);
        return blockedWhenShown_;
    }
    void Resize() override {
        const std::lock_guard lock(mutex_);
        ++resized_;
    }
    int Resized() {
        const std::lock_guard lock(mutex_);
        return resized_;
    }
    bool TooSmall() const override { return false; }

    // Waits, up to ten seconds, until `count` screens were shown.
    bool WaitForShown(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return shown_.size() >= count; });
    }
    std::vector<Text> Shown() {
        const std::lock_guard lock(mutex_);
        return shown_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Text> shown_;  // row 16 of each screen shown
    std::uint64_t blockedWhenShown_ = 0;
    int resized_ = 0;
};

struct Rig {
    test::TempDirectory directory;
    FileServices files{directory.Path()};
    Screen screen;
    RecordingPresenter presenter;
    SignalPipe signals;
};

TEST(SlowOperationDisplay, ALateOperationShowsTheScreenItBeganWithOnce) {
    Rig rig;
    rig.screen.PrintLineAt(16, 1, "Printing ...");
    {
        SlowOperationDisplay display(rig.files, rig.screen, rig.presenter, rig.signals, 0ms);
        EXPECT_EQ(rig.files.Watch(), &display);
        display.OperationBegins();
        rig.screen.PrintLineAt(16, 1, "changed     ");
        display.OperationBegins();  // an inner one takes no new screen
        ASSERT_TRUE(rig.presenter.WaitForShown(1)) << "nothing shown";
        display.OperationEnds();
        display.OperationEnds();
    }
    const std::vector<Text> shown = rig.presenter.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 12), "Printing ...");
    EXPECT_EQ(rig.files.Watch(), nullptr) << "still watching after it is gone";
}

// The display starts afresh with each operation: a second late one is shown as it began too.
TEST(SlowOperationDisplay, EachLateOperationShowsTheScreenItBeganWith) {
    Rig rig;
    SlowOperationDisplay display(rig.files, rig.screen, rig.presenter, rig.signals, 0ms);
    for (const char* progress : {"Reading ...", "Writing ..."}) {
        rig.screen.PrintLineAt(16, 1, progress);
        const std::size_t before = rig.presenter.Shown().size();
        display.OperationBegins();
        ASSERT_TRUE(rig.presenter.WaitForShown(before + 1)) << progress << " was not shown";
        display.OperationEnds();
    }
    const std::vector<Text> shown = rig.presenter.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].substr(0, 11), "Writing ...");
}

// Quick operations one after another (the start's search for its configuration file) wake the
// timer once; a late one among them is still shown as it began, once it is late itself.
TEST(SlowOperationDisplay, ALateOperationAfterAQuickOneIsShownOnceLate) {
    Rig rig;
    SlowOperationDisplay display(rig.files, rig.screen, rig.presenter, rig.signals, 100ms);
    rig.screen.PrintLineAt(16, 1, "Searching ...");
    display.OperationBegins();
    display.OperationEnds();
    std::this_thread::sleep_for(30ms);
    rig.screen.PrintLineAt(16, 1, "Reading ...  ");
    const auto began = std::chrono::steady_clock::now();
    display.OperationBegins();
    ASSERT_TRUE(rig.presenter.WaitForShown(1)) << "the late operation was not shown";
    EXPECT_GE(std::chrono::steady_clock::now() - began, 100ms) << "shown before it was late";
    display.OperationEnds();
    const std::vector<Text> shown = rig.presenter.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 13), "Reading ...  ");
}

// After a resize, or a continue after a stop, the terminal may show something else entirely.
TEST(SlowOperationDisplay, AResizeWhileItGoesOnDrawsItAgain) {
    Rig rig;
    SlowOperationDisplay display(rig.files, rig.screen, rig.presenter, rig.signals, 0ms);
    display.OperationBegins();
    ASSERT_TRUE(rig.presenter.WaitForShown(1));
    raise(SIGWINCH);
    ASSERT_TRUE(rig.presenter.WaitForShown(2)) << "not drawn again";
    display.OperationEnds();
    EXPECT_EQ(rig.presenter.Resized(), 1) << "the presenter was not told";
}

TEST(SlowOperationDisplay, AQuickOperationShowsNothing) {
    Rig rig;
    {
        SlowOperationDisplay display(rig.files, rig.screen, rig.presenter, rig.signals, 1h);
        RecordFile file(rig.files);
        rig.directory.Write("LIST1.QLM", "\"apples\"\r\n");
        file.OpenInput("LIST1.QLM");
        file.ReadStringField();
        file.CloseFile();
    }
    EXPECT_TRUE(rig.presenter.Shown().empty());
}

std::set<std::string> ThreadsOfThisProcess() {
    std::set<std::string> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        threads.insert(entry.path().filename());
    return threads;
}

// A stop must interrupt the operation that blocks on the program's thread, so the timer's
// thread may never be the one that takes it. Its mask is read as it shows a screen: a thread
// just made blocks every signal until it has started, whatever it is to block afterwards.
TEST(SlowOperationDisplay, TheTimerTakesNoSignal) {
    Rig rig;
    const std::set<std::string> before = ThreadsOfThisProcess();
    SlowOperationDisplay display(rig.files, rig.screen, rig.presenter, rig.signals, 0ms);
    std::size_t started = 0;
    for (const std::string& thread : ThreadsOfThisProcess())
        started += before.contains(thread) ? 0 : 1;
    EXPECT_EQ(started, 1u) << "one timer thread";
    display.OperationBegins();
    ASSERT_TRUE(rig.presenter.WaitForShown(1));
    display.OperationEnds();
    const std::uint64_t blocked = rig.presenter.BlockedWhenShown();
    for (int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT, SIGUSR1})
        EXPECT_NE(blocked & (std::uint64_t{1} << (number - 1)), 0u) << "signal " << number;
}

}  // namespace
}  // namespace quilm
