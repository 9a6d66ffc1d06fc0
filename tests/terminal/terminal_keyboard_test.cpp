// The key wait of the real terminal, driven through a pipe: keys come at once, the screen is
// shown only when the user is idle, and signals and the end of input end the wait.
#include "terminal/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/keys.h"
#include "support/printers.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

class FakePresenter final : public Presenter {
  public:
    void Present(const Screen&) override {
        ++presents;
        if (onPresent) onPresent();
    }
    void Resize() override { ++resizes; }
    bool TooSmall() const override { return tooSmall; }
    int OwedFrameFd() const override { return owedFd; }
    bool SlowLine() const override { return slowLine; }
    int MillisecondsToDrain() const override {
        ++drainAsked;
        return drain ? drain() : 0;
    }
    void TerminalNamed(std::string_view nameAndVersion) override {
        names.emplace_back(nameAndVersion);
    }
    int MillisecondsToAwaitAnswer() const override { return answerWait; }

    int presents = 0;
    std::vector<std::string> names;
    int answerWait = 0;
    bool slowLine = false;
    std::function<int()> drain;
    mutable int drainAsked = 0;
    int owedFd = -1;
    int resizes = 0;
    bool tooSmall = false;
    std::function<void()> onPresent;
};

// Every wait here has a deadline: a test still running after it gets SIGQUIT, which the
// keyboard turns into StopSignal(SIGQUIT), so a wait that never ends fails its test instead of
// hanging the suite.
class WaitDeadline {
  public:
    explicit WaitDeadline(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) raise(SIGQUIT);
          }) {}
    ~WaitDeadline() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// The input: a pipe made before the keyboard that reads it.
struct InputPipe {
    InputPipe() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        readFd = fds[0];
        writeFd = fds[1];
    }
    ~InputPipe() {
        close(readFd);
        if (writeFd >= 0) close(writeFd);
    }
    int readFd;
    int writeFd;
};

class TerminalKeyboardTest : public testing::Test {
  protected:
    void Type(const std::string& bytes) {
        ASSERT_EQ(write(input.writeFd, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    void CloseInput() {
        close(input.writeFd);
        input.writeFd = -1;
    }
    // Once the keyboard has read everything typed so far, `bytes` come as a read of their own.
    std::jthread TypeOnceRead(const std::string& bytes) {
        return std::jthread([this, bytes] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            int waiting = 1;
            while (ioctl(input.readFd, FIONREAD, &waiting) == 0 && waiting > 0 &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Type(bytes);
        });
    }
    // What the keyboard left unread: what the shell gets once the program has given the
    // terminal back.
    std::string Unread() {
        int waiting = 0;
        if (ioctl(input.readFd, FIONREAD, &waiting) != 0 || waiting <= 0) return "";
        std::string bytes(static_cast<std::size_t>(waiting), '\0');
        return std::string(bytes.data(), static_cast<std::size_t>(std::max<ssize_t>(
                                             0, read(input.readFd, bytes.data(), bytes.size()))));
    }
    // The wait stops at the first frame with a stop signal, as a user would stop it.
    void StopAtFirstFrame() {
        presenter.onPresent = [] { raise(SIGTERM); };
    }

    InputPipe input;
    SignalPipe signals;
    Screen screen;
    FakePresenter presenter;
    TerminalKeyboard keyboard{input.readFd, screen, presenter, signals};
    // Last, so that it ends first, while the signal pipe still takes its signal.
    WaitDeadline deadline{std::chrono::seconds(30)};
};

// The signal of the StopSignal that ends the wait; 0 when the wait ends otherwise.
int StopSignalOfWait(TerminalKeyboard& keyboard) {
    try {
        keyboard.PollKey();
    } catch (const StopSignal& stop) {
        return stop.signal;
    } catch (const InputEnded&) {
    }
    return 0;
}

TEST_F(TerminalKeyboardTest, BurstOfKeysDrawsNoFrameInBetween) {
    Type("ab\x1b[A");
    EXPECT_EQ(keyboard.PollKey(), "a");
    EXPECT_EQ(keyboard.PollKey(), "b");
    EXPECT_EQ(keyboard.PollKey(), key::Up);
    EXPECT_EQ(presenter.presents, 0);
    StopAtFirstFrame();
    EXPECT_EQ(StopSignalOfWait(keyboard), SIGTERM);
    EXPECT_EQ(presenter.presents, 1) << "the screen is shown before the wait";
}

// A key read alone, and the next one typed while it was handled: on a fast line the screen
// between them is shown, on a slow one it could not be seen in time.
TEST_F(TerminalKeyboardTest, AKeyTypedAheadShowsTheScreenBeforeItOnlyOnAFastLine) {
    Type("a");
    EXPECT_EQ(keyboard.PollKey(), "a");
    Type("b");
    EXPECT_EQ(keyboard.PollKey(), "b");
    EXPECT_EQ(presenter.presents, 1);
}

TEST_F(TerminalKeyboardTest, OnASlowLineKeysTypedAheadAreReadBeforeAFrame) {
    presenter.slowLine = true;
    Type("a");
    EXPECT_EQ(keyboard.PollKey(), "a");
    Type("b");
    EXPECT_EQ(keyboard.PollKey(), "b");
    EXPECT_EQ(presenter.presents, 0);
    StopAtFirstFrame();
    EXPECT_EQ(StopSignalOfWait(keyboard), SIGTERM);
    EXPECT_EQ(presenter.presents, 1) << "the newest screen is shown once no key waits";
}

TEST_F(TerminalKeyboardTest, OnASlowLineAFrameWaitsUntilTheLastOneIsThrough) {
    presenter.slowLine = true;
    int drains = 2;  // the terminal takes two looks to get what was sent
    presenter.drain = [&] { return drains-- > 0 ? 20 : 0; };
    StopAtFirstFrame();
    EXPECT_EQ(StopSignalOfWait(keyboard), SIGTERM);
    EXPECT_EQ(presenter.presents, 1);
    EXPECT_EQ(presenter.drainAsked, 3);
}

TEST_F(TerminalKeyboardTest, OnASlowLineAKeyTypedWhileAFrameWaitsComesWithoutThatFrame) {
    presenter.slowLine = true;
    presenter.drain = [&] {
        if (presenter.drainAsked == 1) Type("x");
        return 20;
    };
    EXPECT_EQ(keyboard.PollKey(), "x");
    EXPECT_EQ(presenter.presents, 0);
}

// A line that stays busy for a minute: a resize and a stop that come meanwhile are answered
// at once, and the frame is not sent.
TEST_F(TerminalKeyboardTest, OnASlowLineSignalsAreAnsweredWhileAFrameWaits) {
    presenter.slowLine = true;
    presenter.drain = [&] {
        raise(presenter.drainAsked == 1 ? SIGWINCH : SIGTERM);
        return 60000;
    };
    EXPECT_EQ(StopSignalOfWait(keyboard), SIGTERM);
    EXPECT_EQ(presenter.resizes, 1);
    EXPECT_EQ(presenter.presents, 0);
}

TEST_F(TerminalKeyboardTest, LoneEscComesAfterThePauseWithoutAFrame) {
    Type("\x1b");
    EXPECT_EQ(keyboard.PollKey(), key::Esc);
    EXPECT_EQ(presenter.presents, 0);
}

TEST_F(TerminalKeyboardTest, AltKeyInOneReadIsOneKeyAtOnce) {
    Type("\x1bqn");
    EXPECT_EQ(keyboard.PollKey(), key::Other);
    EXPECT_EQ(keyboard.PollKey(), "n");
    EXPECT_EQ(presenter.presents, 0);
}

// More typed or pasted input than one read takes: an Esc at the end of the first read is not
// alone, since the rest of the burst is still waiting.
TEST_F(TerminalKeyboardTest, EscAtTheEndOfAFullReadIsNotAlone) {
    Type(std::string(4095, 'a') + "\x1bxb");
    for (int i = 0; i < 4095; ++i) ASSERT_EQ(keyboard.PollKey(), "a") << "key " << i;
    EXPECT_EQ(keyboard.PollKey(), key::Other);
    EXPECT_EQ(keyboard.PollKey(), "b");
}

// An Esc that came alone in its read, then a key in a later read long before the Esc timeout:
// two keys, as they were typed.
TEST_F(TerminalKeyboardTest, EscReadAloneIsEscWhateverComesSoonAfter) {
    TerminalKeyboard patient{input.readFd, screen, presenter, signals, 10000};
    Type("\x1b");
    const std::jthread typist = TypeOnceRead("x");
    ASSERT_EQ(patient.PollKey(), key::Esc);
    EXPECT_EQ(patient.PollKey(), "x");
}

// A paste may pause far longer than an Esc waits for the rest of its key (a slow link, a
// large paste): what comes within the paste's own timeout is still pasted, never typed.
TEST_F(TerminalKeyboardTest, APausedPasteWaitsLongerThanAnEsc) {
    TerminalKeyboard quick(input.readFd, screen, presenter, signals, 10);
    Type("\x1b[200~ab");
    std::thread rest([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Type("cd\x1b[201~");
    });
    EXPECT_EQ(quick.PollKey(), key::Pasted("abcd"));
    rest.join();
}

// The terminal's answer to the question of its name, split over two reads among typed keys:
// the presenter hears the name before the next frame, and the keys come as typed.
TEST_F(TerminalKeyboardTest, ATerminalsNameReachesThePresenterBeforeTheNextFrame) {
    Type("a\x1bP>|XTe");
    EXPECT_EQ(keyboard.PollKey(), "a");
    Type("rm(379)\x1b\\b");
    EXPECT_EQ(keyboard.PollKey(), "b");
    EXPECT_EQ(presenter.names, std::vector<std::string>{"XTerm(379)"});
    EXPECT_EQ(presenter.presents, 0);
}

// The rest of a reply may come later than the rest of a key would.
TEST_F(TerminalKeyboardTest, TheRestOfAReplyIsWaitedForLongerThanAnEsc) {
    TerminalKeyboard hasty{input.readFd, screen, presenter, signals, 0};
    Type("\x1bP>|XTe");
    const std::jthread rest = TypeOnceRead("rm(379)\x1b\\q");
    EXPECT_EQ(hasty.PollKey(), "q");
    EXPECT_EQ(presenter.names, std::vector<std::string>{"XTerm(379)"});
}

// A reply whose end never comes eats no key typed after it: it is dropped once the input has
// paused, and the screen is shown as for any wait.
TEST_F(TerminalKeyboardTest, AReplyCutOffIsDroppedAtThePause) {
    Type("\x1bP>|XTerm(3");
    presenter.onPresent = [&] { Type("q"); };
    EXPECT_EQ(keyboard.PollKey(), "q");
    EXPECT_TRUE(presenter.names.empty());
    EXPECT_EQ(presenter.presents, 1);
}

// The terminal is given back right after the start, before the answer to the question of its
// name has come: the answer is read away, and only the keys typed after it reach the shell.
struct AnswerAtLeavingCase {
    const char* name;
    int answerWait;                   // what the presenter allows; 0: no question outstanding
    std::string readBefore;           // the last keys the program read, before leaving
    std::vector<std::string> pieces;  // what the terminal sends after it, 50 ms apart
    std::string leftForTheShell;
};

class AnswerAtLeaving : public TerminalKeyboardTest,
                        public testing::WithParamInterface<AnswerAtLeavingCase> {};

TEST_P(AnswerAtLeaving, ReachesNotTheShell) {
    const AnswerAtLeavingCase& c = GetParam();
    presenter.answerWait = c.answerWait;
    if (!c.readBefore.empty()) {
        Type(c.readBefore);
        EXPECT_EQ(keyboard.PollKey(), "y");
    }
    std::jthread terminal([&] {
        for (const std::string& piece : c.pieces) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Type(piece);
        }
    });
    keyboard.ReadAwayTerminalAnswer();
    terminal.join();
    EXPECT_EQ(Unread(), c.leftForTheShell);
    // After a stop and a continue, no key typed before the stop is acted on.
    Type("z");
    EXPECT_EQ(keyboard.PollKey(), "z");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerAtLeaving,
    testing::Values(
        AnswerAtLeavingCase{"Whole", 200, "", {"\x1bP>|XTerm(379)\x1b\\ls\r"}, "ls\r"},
        AnswerAtLeavingCase{"InTwoPieces", 200, "", {"\x1bP>|XTe", "rm(379)\x1b\\ls\r"}, "ls\r"},
        AnswerAtLeavingCase{
            "BegunBeforeLeaving", 200, "y\x1bP>|XTe", {"rm(379)\x1b\\ls\r"}, "ls\r"},
        AnswerAtLeavingCase{
            "AnotherTerminalsName", 200, "", {"\x1bP>|tmux 3.3a\x1b\\ls\r"}, "ls\r"},
        AnswerAtLeavingCase{"AfterAKey", 200, "", {"x\x1bP>|XTerm(379)\x1b\\ls\r"}, "ls\r"},
        AnswerAtLeavingCase{"CutOff", 200, "", {"\x1bP>|XTerm(3\x1b[Als\r"}, "ls\r"},
        // Nothing more is waited for.
        AnswerAtLeavingCase{"AlreadyCame", 200, "\x1bP>|XTerm(379)\x1b\\y", {"ls\r"}, "ls\r"},
        AnswerAtLeavingCase{
            "NoQuestion", 0, "", {"\x1bP>|XTerm(379)\x1b\\ls\r"}, "\x1bP>|XTerm(379)\x1b\\ls\r"}),
    [](const auto& test) { return std::string(test.param.name); });

// A terminal that never answers holds the way out no longer than the presenter allows.
TEST_F(TerminalKeyboardTest, AnAnswerThatNeverComesIsWaitedForNoLongerThanAllowed) {
    presenter.answerWait = 100;
    const auto start = std::chrono::steady_clock::now();
    keyboard.ReadAwayTerminalAnswer();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::milliseconds(1100));
    presenter.answerWait = 0;
    Type("ls\r");
    keyboard.ReadAwayTerminalAnswer();
    EXPECT_EQ(Unread(), "ls\r");
}

TEST_F(TerminalKeyboardTest, EndOfInputEndsTheWait) {
    Type("x");
    CloseInput();
    EXPECT_EQ(keyboard.PollKey(), "x");
    try {
        keyboard.PollKey();
        FAIL() << "no exception";
    } catch (const StopSignal&) {
        FAIL() << "the end of input is no signal";
    } catch (const InputEnded&) {
    }
}

TEST_F(TerminalKeyboardTest, StopSignalComesBeforeWaitingKeys) {
    Type("abc");
    raise(SIGHUP);
    EXPECT_EQ(StopSignalOfWait(keyboard), SIGHUP);
}

// The key wait reads the terminal with no poll before it: a signal while it reads must end the
// read at once, whichever thread the signal comes to, though a resize restarts what it breaks
// off.
struct SignalInTheReadCase {
    const char* name;
    int signal;
    bool toTheReader;          // else to another thread of the program
    bool kickBlocked = false;  // the signal that breaks off the read blocked by the parent
};

// The reading thread's signal mask as the parent may leave it, from before the signal pipe is
// made until after it is gone.
class InheritedSignalMask {
  public:
    explicit InheritedSignalMask(bool kickBlocked) {
        sigset_t kick;
        sigemptyset(&kick);
        if (kickBlocked) sigaddset(&kick, SIGRTMIN);
        pthread_sigmask(SIG_BLOCK, &kick, &before_);
    }
    ~InheritedSignalMask() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

  private:
    sigset_t before_;
};

class SignalWhileTheKeyWaitReads : public testing::WithParamInterface<SignalInTheReadCase>,
                                   public InheritedSignalMask,
                                   public TerminalKeyboardTest {
  protected:
    SignalWhileTheKeyWaitReads() : InheritedSignalMask(GetParam().kickBlocked) {}
};

TEST_P(SignalWhileTheKeyWaitReads, EndsTheReadAtOnce) {
    const SignalInTheReadCase& c = GetParam();
    const pthread_t reader = pthread_self();
    std::atomic<bool> answered{false};
    std::thread sender;
    presenter.onPresent = [&] {
        if (presenter.presents > 1) {
            answered = true;
            Type("k");  // the screen after the resize is shown: the user goes on
            return;
        }
        sender = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the read has begun
            if (c.toTheReader)
                pthread_kill(reader, c.signal);
            else
                raise(c.signal);
            // A read the signal did not end gets a key, so that the test fails instead of
            // waiting for its deadline.
            for (int waited = 0; waited < 500 && !answered; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!answered) Type("late");
        });
    };
    if (c.signal == SIGWINCH) {
        EXPECT_EQ(keyboard.PollKey(), "k") << "the resize waited for a key";
        EXPECT_EQ(presenter.resizes, 1);
    } else {
        EXPECT_EQ(StopSignalOfWait(keyboard), c.signal) << "the stop waited for a key";
    }
    answered = true;
    sender.join();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalWhileTheKeyWaitReads,
    testing::Values(SignalInTheReadCase{"ResizeToTheReader", SIGWINCH, true},
                    SignalInTheReadCase{"ResizeToAnotherThread", SIGWINCH, false},
                    SignalInTheReadCase{"StopToTheReader", SIGTERM, true},
                    SignalInTheReadCase{"StopToAnotherThread", SIGTERM, false},
                    SignalInTheReadCase{"ResizeWithTheKickBlockedAtStart", SIGWINCH, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

// A terminal left not to block (by another program that shares it) makes a read return at
// once: the wait must still wait, not spin showing the screen again and again.
TEST_F(TerminalKeyboardTest, AnInputThatDoesNotBlockIsWaitedForWithoutSpinning) {
    fcntl(input.readFd, F_SETFL, fcntl(input.readFd, F_GETFL) | O_NONBLOCK);
    std::thread typist([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Type("k");
    });
    EXPECT_EQ(keyboard.PollKey(), "k");
    typist.join();
    EXPECT_LE(presenter.presents, 2);
}

TEST_F(TerminalKeyboardTest, KeysTypedWhileTooSmallAreDropped) {
    presenter.tooSmall = true;
    Type("dy");
    raise(SIGWINCH);
    // The user makes the terminal larger while the message shows, then presses a key.
    presenter.onPresent = [&] {
        if (!presenter.tooSmall) return;
        presenter.tooSmall = false;
        Type("k");
    };
    EXPECT_EQ(keyboard.PollKey(), "k");
    EXPECT_EQ(presenter.resizes, 1);
}

// At the size message the keys before the way out are dropped, and the way out ends the wait.
TEST_F(TerminalKeyboardTest, AtTheSizeMessageOnlyEscCtrlCOrQLeave) {
    for (const char* wayOut : {"\x1b", "\x03", "q", "Q"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(wayOut)));
        presenter.tooSmall = true;
        Type(std::string("dy\r") + wayOut);
        try {
            keyboard.PollKey();
            ADD_FAILURE() << "a key came through";
        } catch (const LeftAtSizeMessage&) {
        }
    }
    presenter.tooSmall = false;
    Type("q");
    EXPECT_EQ(keyboard.PollKey(), "q") << "q is a command letter again";
}

// The terminal that a frame is owed to: a pipe nobody reads, with room or full.
struct OutputPipe {
    explicit OutputPipe(bool full) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        readFd = fds[0];
        writeFd = fds[1];
        fcntl(writeFd, F_SETFL, O_NONBLOCK);
        const std::string block(4096, 'x');
        while (full && write(writeFd, block.data(), block.size()) > 0) {
        }
    }
    ~OutputPipe() {
        close(readFd);
        close(writeFd);
    }
    int readFd;
    int writeFd;
};

TEST_F(TerminalKeyboardTest, AFrameOwedToAStalledTerminalIsSentOnceItHasRoomWithoutAKey) {
    OutputPipe output(false);
    presenter.owedFd = output.writeFd;
    presenter.onPresent = [&] {
        if (presenter.presents < 2) return;
        presenter.owedFd = -1;  // this one went whole
        Type("k");
    };
    EXPECT_EQ(keyboard.PollKey(), "k");
    EXPECT_EQ(presenter.presents, 2);
}

TEST_F(TerminalKeyboardTest, ATerminalWithoutRoomIsNotAskedAgainUntilAKeyComes) {
    OutputPipe output(true);
    presenter.owedFd = output.writeFd;
    presenter.onPresent = [&] { Type("k"); };
    EXPECT_EQ(keyboard.PollKey(), "k");
    EXPECT_EQ(presenter.presents, 1);
}

}  // namespace
}  // namespace quilm
