// What the benchmark measures, and how each program under test is driven through it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace quilm::bench {

enum class Metric {
    FirstScreenBytes,
    StartUpMs,
    FirstRunStartUpMs,
    MainAfterTitleBytes,
    DownInsideBytes,
    DownInsideMs,
    DownScrollingBytes,
    DownScrollingMs,
    PageDownBytes,
    PageDownMs,
    FirstTypedBytes,
    TypedBytes,
    TypedMs,
    BurstBytes,
    BurstMs,
    EditBoxOpenedBytes,
    EditBoxClosedBytes,
    QuitBytes,
    SessionBytes,
    MultiplexerSessionBytes,
    CpuPerKeyMicroseconds,
    HeldKeyBytes,
    HeldKeyMs,
    SlowLineSeconds,
    MultiplexerSlowLineSeconds,
    PeakRssKilobytes,
};
constexpr int kMetricCount = static_cast<int>(Metric::PeakRssKilobytes) + 1;
const char* MetricName(Metric metric);
int MetricDecimals(Metric metric);

// How one program is brought to each step; keys are the bytes an xterm sends. Every member has
// an initializer, so a table of scripts names only what each program sets.
struct ProgramScript {
    std::string name{};
    std::vector<std::string> argv{};
    std::vector<std::string> environment{};  // NAME=value beside TERM, LANG and HOME
    int windowRows = 0;                      // list lines shown at once
    bool titleFirst = false;                 // the first key of toFullList leaves a title screen
    std::vector<std::string> toFullList{};   // after the first screen, until the list shows
    std::string toEditField{};               // from the list to typing at the start of the line
    std::string fromEditField{};             // back to the list
    bool editBox = false;                    // those two open and close a box
    std::vector<std::string> quit{};         // the keys that end it with the list changed
    std::vector<std::string> edit{};         // one edit of the current line in the session
    std::vector<std::string> saveAndQuit{};
};

struct RunResult {
    std::array<std::vector<double>, kMetricCount> samples;
    bool fullListShown = false;
    void Add(Metric metric, double value) { samples[static_cast<int>(metric)].push_back(value); }
};

// The 99 lines of 70 characters every program is given.
std::vector<std::string> BenchmarkLines();

// The steps of the table, each on a fresh run of the program in `directory`; with showBytes
// the output of each step's first sample is printed to stderr.
void RunSteps(const ProgramScript& script, const std::string& directory, bool showBytes,
              RunResult& result);
// From the start to the first settled screen, as `metric`.
void RunStart(const ProgramScript& script, const std::string& directory, Metric metric,
              RunResult& result);
// Open, 98 Downs with five edits on the way, save, quit: all the bytes from start to end, as
// `metric`.
void RunSession(const ProgramScript& script, const std::string& directory, Metric metric,
                RunResult& result);
// 10,000 Downs and Ups one after another, then a key held at 30 keys a second.
void RunKeys(const ProgramScript& script, const std::string& directory, RunResult& result);
// The list on screen through a line of 9600 baud, as `metric`; with showBytes what came over
// the line goes to stderr.
void RunSlowLine(const ProgramScript& script, const std::string& directory, Metric metric,
                 bool showBytes, RunResult& result);

}  // namespace quilm::bench
