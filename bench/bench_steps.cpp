// One run through the steps: start-up, cursor moves, paging, typing, a burst of typing, quit.
#include "bench_steps.h"

namespace quilm::bench {
namespace {

const std::string kDown = "\x1bOB";  // keypad-transmit mode, which both programs switch on
const std::string kPageDown = "\x1b[6~";
constexpr int kSamples = 10;
constexpr int kPages = 4;
constexpr int kTypedSamples = 5;
constexpr int kBurstLength = 2000;

void Record(RunResult& result, Step step, const Measurement& measurement) {
    result.samples[static_cast<int>(step)].push_back(measurement);
}

}  // namespace

const char* StepName(Step step) {
    static const char* const kNames[kStepCount] = {
        "start-up to the first settled screen", "Down inside the window", "Down that scrolls",
        "PgDn on a full list", "one typed character", "2,000 characters at once", "quit"};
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

RunResult RunScript(const ProgramScript& script, const std::string& directory) {
    RunResult result;
    PtySession session(script.argv, directory);
    Record(result, Step::StartUp, session.Started());
    for (const std::string& keys : script.toFullList) {
        session.Send(keys);
        if (session.Output().find(BenchmarkLines().front().substr(3, 30)) != std::string::npos) {
            result.fullListShown = true;
        }
    }
    for (int i = 0; i < kSamples; ++i) Record(result, Step::DownInside, session.Send(kDown));
    for (int row = kSamples + 1; row < script.windowRows; ++row) session.Send(kDown);
    for (int i = 0; i < kSamples; ++i) Record(result, Step::DownScrolling, session.Send(kDown));
    for (int i = 0; i < kPages; ++i) Record(result, Step::PageDown, session.Send(kPageDown));
    if (!script.toEditField.empty()) session.Send(script.toEditField);
    for (int i = 0; i < kTypedSamples; ++i) {
        Record(result, Step::TypedCharacter, session.Send("x"));
    }
    Record(result, Step::Burst, session.Send(std::string(kBurstLength, 'y')));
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
    Record(result, Step::Quit, quit);
    return result;
}

}  // namespace quilm::bench
