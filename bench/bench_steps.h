// The steps the benchmark times, and how each program under test is driven through them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pty_session.h"

namespace quilm::bench {

enum class Step { StartUp, DownInside, DownScrolling, PageDown, TypedCharacter, Burst, Quit };
constexpr int kStepCount = 7;
const char* StepName(Step step);

// How one program is brought to each step; keys are the bytes an xterm sends.
struct ProgramScript {
    std::string name;
    std::vector<std::string> argv;
    int windowRows = 0;                   // list lines shown at once
    std::vector<std::string> toFullList;  // after the first screen, until the list shows
    std::string toEditField;              // from the list to typing into the current line
    std::string fromEditField;            // back to the list
    std::vector<std::string> quit;        // the keys that end the program, the last one ends it
};

struct RunResult {
    std::array<std::vector<Measurement>, kStepCount> samples;
    long peakRssKilobytes = 0;
    bool fullListShown = false;
};

// The 99 lines of 70 characters both programs are given.
std::vector<std::string> BenchmarkLines();

// Drives one fresh run of the program in `directory` through every step; with showBytes the
// output of each step's first sample is printed to stderr.
RunResult RunScript(const ProgramScript& script, const std::string& directory, bool showBytes);

}  // namespace quilm::bench
