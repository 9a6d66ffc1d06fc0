// One run through the steps: start-up, cursor moves, paging, typing, a burst of typing, quit.
#include "bench_steps.h"

#include <iostream>

namespace quilm::bench {
namespace {

const std::string kDown = "\x1bOB";  // keypad-transmit mode, which both programs switch on
const std::string kPageDown = "\x1b[6~";
constexpr int kSamples = 10;
constexpr int kPages = 3;  // both programs then stand on a full line, not past the end
constexpr int kTypedSamples = 5;
constexpr int kBurstLength = 2000;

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

// With showBytes, what the program wrote for the first sample of each step goes to stderr,
// escaped, so a reader can see where the bytes go.
void Record(RunResult& result, Step step, const Measurement& measurement, const PtySession& session,
            bool showBytes) {
    auto& samples = result.samples[static_cast<int>(step)];
    if (showBytes && samples.empty()) {
        std::cerr << StepName(step) << " (" << measurement.bytes
                  << " bytes): " << Escaped(session.Output()) << "\n\n";
    }
    samples.push_back(measurement);
}

}  // namespace

const char* StepName(Step step) {
    static const char* const kNames[kStepCount] = {"start-up to the first settled screen",
                                                   "Down inside the window",
                                                   "Down that scrolls",
                                                   "PgDn on a full list",
                                                   "one typed character",
                                                   "2,000 characters at once",
                                                   "quit"};
    return kNames[static_cast<int>(step)];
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
        line += (words.substr(start) + words).substr(0, 67);
        if (line.back() == ' ') line.back() = '.';
        lines.push_back(line);
    }
    return lines;
}

RunResult RunScript(const ProgramScript& script, const std::string& directory, bool showBytes) {
    RunResult result;
    PtySession session(script.argv, directory);
    const auto record = [&](Step step, const Measurement& measurement) {
        Record(result, step, measurement, session, showBytes);
    };
    record(Step::StartUp, session.Started());
    for (const std::string& keys : script.toFullList) {
        session.Send(keys);
        if (session.Output().find(BenchmarkLines().front().substr(3, 30)) != std::string::npos) {
            result.fullListShown = true;
        }
    }
    for (int i = 0; i < kSamples; ++i) record(Step::DownInside, session.Send(kDown));
    for (int row = kSamples + 1; row < script.windowRows; ++row) session.Send(kDown);
    for (int i = 0; i < kSamples; ++i) record(Step::DownScrolling, session.Send(kDown));
    for (int i = 0; i < kPages; ++i) record(Step::PageDown, session.Send(kPageDown));
    if (!script.toEditField.empty()) session.Send(script.toEditField);
    for (int i = 0; i < kTypedSamples; ++i) {
        record(Step::TypedCharacter, session.Send("x"));
    }
    record(Step::Burst, session.Send(std::string(kBurstLength, 'y')));
    if (!script.fromEditField.empty()) session.Send(script.fromEditField);
    result.peakRssKilobytes = session.PeakRssKilobytes();
    Measurement quit;
    for (std::size_t i = 0; i < script.quit.size(); ++i) {
        const bool last = i + 1 == script.quit.size();
        const Measurement m =
            last ? session.SendAndWaitForExit(script.quit[i]) : session.Send(script.quit[i]);
        quit.bytes += m.bytes;
        quit.milliseconds += m.milliseconds;
    }
    record(Step::Quit, quit);
    return result;
}

}  // namespace quilm::bench
