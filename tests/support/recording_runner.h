// A command runner for headless tests: runs nothing, records each command with its input, calls
// `during` (when set) as the command would run, and ends every run with the outcome it is given.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_runner.h"

namespace quilm {

// Found by gtest beside CommandOutcome, so a failure names the outcome.
inline void PrintTo(CommandOutcome outcome, std::ostream* out) {
    switch (outcome) {
        case CommandOutcome::Done:
            *out << "Done";
            return;
        case CommandOutcome::NotStarted:
            *out << "NotStarted";
            return;
        case CommandOutcome::Failed:
            *out << "Failed";
            return;
        case CommandOutcome::InputNotTaken:
            *out << "InputNotTaken";
            return;
        case CommandOutcome::TimedOut:
            *out << "TimedOut";
            return;
    }
    *out << static_cast<int>(outcome);
}

namespace test {

class RecordingRunner final : public CommandRunner {
  public:
    struct Run {
        std::string command;
        std::string input;
    };

    CommandResult RunWithInput(const std::string& command, std::string_view input) override {
        runs.push_back({command, std::string(input)});
        if (during) during();
        return {outcome, outcome == CommandOutcome::Done ? "" : reason};
    }

    std::vector<Run> runs;
    std::function<void()> during;
    CommandOutcome outcome = CommandOutcome::Done;
    std::string reason = "exited with status 1";
};

}  // namespace test
}  // namespace quilm
