// The runs: the steps of the table, a whole session, many keys for the CPU they take, a key
// held down, and a slow line.
#include "bench_steps.h"

#include <iostream>
#include <thread>

#include "pty_session.h"
#include "screen_reader.h"

namespace quilm::bench {
namespace {

const std::string kDown = "\x1bOB";  // keypad-transmit mode, which every program switches on
const std::string kUp = "\x1bOA";
const std::string kPageDown = "\x1b[6~";
constexpr int kSamples = 10;
constexpr int kPages = 3;  // every program then stands on a full line, not past the end
// The first typed character has a metric of its own, so four of these five count as TypedBytes and
// TypedMs.
constexpr int kTypedSamples = 5;
constexpr int kBurstLength = 2000;
constexpr int kCpuKeys = 10000;
constexpr int kHeldKeys = 60;
constexpr auto kHeldInterval = std::chrono::microseconds(1000000 / 30);
constexpr int kSlowLineBytesPerSecond = 960;  // 9600 baud, ten bits a byte
// Session keys settle sooner: each program answers a key within a few milliseconds.
constexpr auto kSessionQuiet = 40ms;

// Only control bytes and DEL are rewritten: a carriage return becomes \x0d. Bytes from 0x80 up
// pass unchanged, which keeps UTF-8 text readable; reading them as unsigned char stops them from
// comparing as negative and below 0x20.
std::string Escaped(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c == 0x1b) {
            text += "\\e";
        } else if (c < 0x20 || c == 0x7f) {
            text += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

// Fills `result` for one metric, and with showBytes what the program wrote for its first
// sample goes to stderr, escaped, so a reader can see where the bytes go.
class Recorder {
  public:
    // Keeps references to the result and the session, so both must outlive the recorder.
    Recorder(RunResult& result, const PtySession& session, const std::string& name, bool show)
        : result_(result), session_(session), name_(name), show_(show) {}

    // PeakRssKilobytes as timeMetric stands for no time wanted. Record must follow its Send
    // directly, because the next Send replaces the output that is printed here.
    void Record(Metric metric, const Measurement& m, Metric timeMetric = Metric::PeakRssKilobytes) {
        // Tested before the Add below; afterwards the metric would no longer be empty and its
        // first sample would never be printed.
        if (show_ && result_.samples[static_cast<int>(metric)].empty()) {
            std::cerr << name_ << ": " << MetricName(metric) << " (" << m.bytes
                      << "): " << Escaped(session_.Output()) << "\n\n";
        }
        result_.Add(metric, static_cast<double>(m.bytes));
        if (timeMetric != Metric::PeakRssKilobytes) result_.Add(timeMetric, m.milliseconds);
    }

  private:
    RunResult& result_;
    const PtySession& session_;
    std::string name_;
    bool show_;
};

// Sends the opening keys one by one and lets each settle. The recorder may be null, as in RunKeys,
// where the main screen is not to be recorded again. With no opening keys nothing is sent and
// fullListShown stays as it was.
void ToFullList(const ProgramScript& script, PtySession& session, Recorder* recorder,
                RunResult& result) {
    for (std::size_t i = 0; i < script.toFullList.size(); ++i) {
        const Measurement m = session.Send(script.toFullList[i]);
        if (recorder && i == 0 && script.titleFirst)
            recorder->Record(Metric::MainAfterTitleBytes, m);
        // Looks for 30 characters of the first line's text, past its number and blank, after every
        // key; once found, the flag stays set.
        if (session.Output().find(BenchmarkLines().front().substr(3, 30)) != std::string::npos)
            result.fullListShown = true;
    }
}

// Sends all but the last key with the given quiet time, then waits for the program to end after
// the last: for q and y, only y waits for the exit. The times are summed key by key. Without keys
// it returns zeros at once.
Measurement SendAll(PtySession& session, const std::vector<std::string>& keys,
                    PtySession::Clock::duration quiet = PtySession::kQuiet) {
    Measurement total;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Measurement m = i + 1 == keys.size() ? session.SendAndWaitForExit(keys[i])
                                                   : session.Send(keys[i], quiet);
        total.bytes += m.bytes;
        total.milliseconds += m.milliseconds;
    }
    return total;
}

}  // namespace

// The names stand in the order of the enum and are found by position, so a new metric needs its
// name at the same place here. PeakRssKilobytes has to stay last, since kMetricCount is worked out
// from it.
const char* MetricName(Metric metric) {
    static const char* const kNames[kMetricCount] = {
        "first screen, bytes",
        "start-up, spawn to settled screen, ms",
        "start-up on a first run (no QUILM.CFG), ms",
        "main screen after the title, bytes",
        "Down inside the window, bytes",
        "Down inside the window, ms",
        "Down that scrolls, bytes",
        "Down that scrolls, ms",
        "PgDn on a full list, bytes",
        "PgDn on a full list, ms",
        "first typed character, bytes",
        "typed character, bytes",
        "typed character, ms",
        "2,000 characters at once, bytes",
        "2,000 characters at once, ms",
        "edit box opened, bytes",
        "edit box closed, bytes",
        "quit, bytes",
        "whole session (open, 98 Downs, 5 edits, save, quit), bytes",
        "whole session inside tmux (TMUX set), bytes",
        "CPU per key (10,000 Downs and Ups), us",
        "key held at 30 keys/s, bytes per key",
        "key held at 30 keys/s, ms to the last byte",
        "at 9600 baud: the list on screen after start, s",
        "at 9600 baud inside tmux (TMUX set), s",
        "peak RSS (VmHWM), kB",
    };
    return kNames[static_cast<int>(metric)];
}

// The decimals follow from how the name ends, so rewording a name in MetricName can change how its
// row is printed. Names with none of these endings, such as the byte counts, print as whole
// numbers.
int MetricDecimals(Metric metric) {
    const std::string name = MetricName(metric);
    // Seconds in hundredths: the slow line's rows lie a tenth apart.
    if (name.ends_with(", ms") || name.ends_with("last byte") || name.ends_with(", s")) return 2;
    if (name.ends_with(", us")) return 1;
    return 0;
}

std::vector<std::string> BenchmarkLines() {
    const std::string words =
        "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt "
        "ut labore et dolore magna aliqua ";
    std::vector<std::string> lines;
    for (int n = 1; n <= 99; ++n) {
        std::string line = n < 10 ? "0" : "";
        line += std::to_string(n);
        line += ' ';
        const std::size_t start = static_cast<std::size_t>(n * 7) % (words.size() / 2);
        // Appending words again lets a late start wrap round, so 67 characters are always there;
        // with two digits and a blank that makes 70.
        line += (words.substr(start) + words).substr(0, 67);
        // Replaces a blank at the end without changing the length, so no line ends in white space.
        if (line.back() == ' ') line.back() = '.';
        lines.push_back(line);
    }
    return lines;
}

// The order matters: each step starts from the cursor position and the mode the one before it
// left. All samples come from one session of the program.
void RunSteps(const ProgramScript& script, const std::string& directory, bool showBytes,
              RunResult& result) {
    PtySession session(script.argv, directory, script.environment);
    Recorder recorder(result, session, script.name, showBytes);
    recorder.Record(Metric::FirstScreenBytes, session.Started(), Metric::StartUpMs);
    ToFullList(script, session, &recorder, result);
    for (int i = 0; i < kSamples; ++i)
        recorder.Record(Metric::DownInsideBytes, session.Send(kDown), Metric::DownInsideMs);
    for (int row = kSamples + 1; row < script.windowRows; ++row) session.Send(kDown);
    for (int i = 0; i < kSamples; ++i)
        recorder.Record(Metric::DownScrollingBytes, session.Send(kDown), Metric::DownScrollingMs);
    for (int i = 0; i < kPages; ++i)
        recorder.Record(Metric::PageDownBytes, session.Send(kPageDown), Metric::PageDownMs);
    // Empty for programs that take text straight away. A key that only changes the mode, as in
    // vim, is sent but not recorded, since no box opens.
    if (!script.toEditField.empty()) {
        const Measurement opened = session.Send(script.toEditField);
        if (script.editBox) recorder.Record(Metric::EditBoxOpenedBytes, opened);
    }
    recorder.Record(Metric::FirstTypedBytes, session.Send("x"));
    for (int i = 1; i < kTypedSamples; ++i)
        recorder.Record(Metric::TypedBytes, session.Send("x"), Metric::TypedMs);
    // All 2,000 characters go out as one Send, so the sample is the answer to the whole burst, not
    // to one character.
    recorder.Record(Metric::BurstBytes, session.Send(std::string(kBurstLength, 'y')),
                    Metric::BurstMs);
    if (!script.fromEditField.empty()) {
        const Measurement closed = session.Send(script.fromEditField);
        if (script.editBox) recorder.Record(Metric::EditBoxClosedBytes, closed);
    }
    // Read while the program still runs, because its /proc entry is gone after the quit below.
    // VmHWM is a high-water mark, so it covers all the steps above.
    result.Add(Metric::PeakRssKilobytes, static_cast<double>(session.PeakRssKilobytes()));
    Measurement quit = SendAll(session, script.quit);
    result.Add(Metric::QuitBytes, static_cast<double>(quit.bytes));
}

void RunStart(const ProgramScript& script, const std::string& directory, Metric metric,
              RunResult& result) {
    // No quit keys are sent: the session's destructor ends the program when this returns.
    PtySession session(script.argv, directory, script.environment);
    result.Add(metric, session.Started().milliseconds);
}

void RunSession(const ProgramScript& script, const std::string& directory, Metric metric,
                RunResult& result) {
    PtySession session(script.argv, directory, script.environment);
    session.Started();
    for (const std::string& key : script.toFullList) session.Send(key, kSessionQuiet);
    for (int down = 1; down <= 98; ++down) {
        session.Send(kDown, kSessionQuiet);
        // Edits after Downs 20, 40, 60, 80 and 98, which makes five.
        if (down % 20 == 0 || down == 98)
            for (const std::string& key : script.edit) session.Send(key, kSessionQuiet);
    }
    SendAll(session, script.saveAndQuit, kSessionQuiet);
    // Taken after SendAll, so that what the program writes while saving and leaving is counted
    // too.
    result.Add(metric, static_cast<double>(session.AllBytes()));
}

void RunKeys(const ProgramScript& script, const std::string& directory, RunResult& result) {
    PtySession session(script.argv, directory, script.environment);
    session.Started();
    ToFullList(script, session, nullptr, result);
    // Down to the last line and back up, again and again; each key answered before the next.
    const double before = session.CpuMicroseconds();
    for (int i = 0; i < kCpuKeys; ++i) session.Send(i % 196 < 98 ? kDown : kUp, 2ms);
    // The difference leaves out the CPU time of start-up and of opening the list.
    result.Add(Metric::CpuPerKeyMicroseconds, (session.CpuMicroseconds() - before) / kCpuKeys);
    // A key held down: the terminal repeats it at 30 a second, whether or not it has been drawn.
    std::size_t bytes = 0;
    for (int i = 0; i < kHeldKeys; ++i) {
        // Fixed before the key is sent, so the time the answer takes is part of the interval. An
        // answer slower than 33 ms makes the sleep return at once.
        const auto next = PtySession::Clock::now() + kHeldInterval;
        const Measurement m = session.Send(kDown, 5ms);
        bytes += m.bytes;
        result.Add(Metric::HeldKeyMs, m.milliseconds);
        std::this_thread::sleep_until(next);
    }
    // One average a run, whereas HeldKeyMs gets a sample for each of the 60 keys.
    result.Add(Metric::HeldKeyBytes, static_cast<double>(bytes) / kHeldKeys);
}

void RunSlowLine(const ProgramScript& script, const std::string& directory, Metric metric,
                 bool showBytes, RunResult& result) {
    // The terminal says what speed it has, as a serial line does, so a program can tell.
    PtySession session(script.argv, directory, script.environment, B9600);
    std::vector<std::string> window = BenchmarkLines();
    window.resize(static_cast<std::size_t>(script.windowRows));
    ScreenReader reader;
    // The callback gets the whole output so far each time; fed marks how much the reader has
    // already had, so no byte is fed twice.
    std::size_t fed = 0;
    const double seconds = session.ReadSlowlyUntil(
        kSlowLineBytesPerSecond,
        [&](const std::string& output) {
            reader.Feed(std::string_view(output).substr(fed));
            fed = output.size();
            return reader.ShowsAll(window);
        },
        [&] {
            // The user types ahead once the program has taken the terminal.
            std::string keys;
            for (const std::string& key : script.toFullList) keys += key;
            // Type and not Send, because Send would read the answer at full speed and bypass the
            // slow line.
            session.Type(keys);
        });
    if (showBytes) {
        std::cerr << script.name << ": " << MetricName(metric) << " (" << session.Output().size()
                  << "): " << Escaped(session.Output()) << "\n\n";
    }
    // A list that never appeared comes back as -1 and leaves no sample, so it cannot distort the
    // median.
    if (seconds > 0) result.Add(metric, seconds);
}

}  // namespace quilm::bench
